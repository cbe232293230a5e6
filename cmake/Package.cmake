# Debian packages through CPack's DEB generator, one per install component:
#   praxi912        (viewer) the two programs, their menu entries, icons, manual
#                   page and AppStream data
#   praxi912-dev    (dev)    the library, its headers, pkg-config file, CMake package
#   praxi912-tools  (tools)  the headless runner and its film module
# scripts/package.sh configures for them and runs cpack. The dependency lines of
# the programs come from dpkg-shlibdeps; only the -dev package's, which no
# binary can tell, are written here.

set(PRAXI_PACKAGING ${PRAXI_ROOT}/packaging)
set(PRAXI_APP_ID org.example.praxi912)
set(_praxi_pkg ${CMAKE_CURRENT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${_praxi_pkg})

# The changelog's newest entry must name the version being packaged.
file(STRINGS ${PRAXI_PACKAGING}/changelog _praxi_changelog_top LIMIT_COUNT 1)
if(NOT _praxi_changelog_top MATCHES "^praxi912 \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog does not open with version ${PROJECT_VERSION}")
endif()

# The copyright file in the machine-readable form, its licence text taken from
# LICENSE (a description line each, an empty line as " .").
file(READ ${PRAXI_ROOT}/LICENSE _praxi_license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _praxi_holder "${_praxi_license}")
set(_praxi_holder ${CMAKE_MATCH_1})
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n+" "" _praxi_license_text "${_praxi_license}")
string(REGEX REPLACE "\n+$" "" _praxi_license_text "${_praxi_license_text}")
string(REPLACE "\n" "\n " _praxi_license_text " ${_praxi_license_text}")
string(REGEX REPLACE "\n \n" "\n .\n" _praxi_license_text "${_praxi_license_text}")
string(REGEX REPLACE "\n \n" "\n .\n" _praxi_license_text "${_praxi_license_text}")
file(WRITE ${_praxi_pkg}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: PRAXI912
Source: https://example.org/praxi912

Files: *
Copyright: ${_praxi_holder}
License: Expat

License: Expat
${_praxi_license_text}
")

# Manual pages and the changelog go in compressed, without a time stamp; an
# edit of one configures again.
foreach(source PRAXI912.6 praxi912-runner.1 changelog)
  execute_process(COMMAND gzip -9n -c ${PRAXI_PACKAGING}/${source}
    OUTPUT_FILE ${_praxi_pkg}/${source}.gz COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PRAXI_PACKAGING}/${source})
endforeach()
# PRAXI912-FS shares the manual page.
file(CREATE_LINK PRAXI912.6.gz ${_praxi_pkg}/PRAXI912-FS.6.gz SYMBOLIC)

# Each package carries the copyright file and the changelog in its doc folder.
function(praxi_package_doc component package)
  install(FILES ${_praxi_pkg}/copyright ${_praxi_pkg}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endfunction()

# praxi912: the programs (Install.cmake) and what puts them in the menu.
install(FILES ${PRAXI_PACKAGING}/${PRAXI_APP_ID}.desktop ${PRAXI_PACKAGING}/${PRAXI_APP_ID}.fullscreen.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT viewer)
install(FILES ${PRAXI_PACKAGING}/${PRAXI_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT viewer)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PRAXI_PACKAGING}/icons/${size}x${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${PRAXI_APP_ID}.png COMPONENT viewer)
endforeach()
install(FILES ${_praxi_pkg}/PRAXI912.6.gz ${_praxi_pkg}/PRAXI912-FS.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT viewer)
praxi_package_doc(viewer praxi912)
praxi_package_doc(dev praxi912-dev)

set(PRAXI_PACKAGE_COMPONENTS viewer dev)
# The runner finds its film module where PRAXI_VIDEO_MODULE_DIR says.
if(TARGET praxi912-runner AND PRAXI_VIDEO_MODULE_DIR)
  install(TARGETS praxi912-runner RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
  install(TARGETS praxi_video_codec LIBRARY DESTINATION ${PRAXI_VIDEO_MODULE_DIR} COMPONENT tools)
  install(FILES ${_praxi_pkg}/praxi912-runner.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tools)
  praxi_package_doc(tools praxi912-tools)
  list(APPEND PRAXI_PACKAGE_COMPONENTS tools)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME praxi912)
set(CPACK_PACKAGE_VENDOR MOXA)
set(CPACK_PACKAGE_CONTACT "MOXA <praxi912@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/cpack)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${PRAXI_PACKAGE_COMPONENTS})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/praxi912)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_VIEWER_PACKAGE_NAME praxi912)
set(CPACK_DEBIAN_VIEWER_PACKAGE_SECTION games)
# dpkg-shlibdeps names SDL 1.2's library by the classic package, which apt then
# takes; the programs are built and tested on the maintained SDL 1.2 over SDL2,
# so that comes first where neither is installed yet. A system with the classic
# library keeps it.
set(CPACK_DEBIAN_VIEWER_PACKAGE_DEPENDS "libsdl1.2-compat-shim | libsdl1.2debian")
set(CPACK_DEBIAN_VIEWER_DESCRIPTION "self-running audiovisual presentation
PRAXI912 opens a 256 x 256 window and shows vector and raster effects in a
fixed, endless sequence of parts: word interludes, a warp grid, waves of sine
lines, a vector scroller over raster bars, a lines benchmark and a curtain,
with music it synthesises itself at start-up. One cycle lasts about two and a
half minutes. Single keys steer it. PRAXI912-FS is the same on the whole
screen.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME praxi912-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libsdl1.2-compat-dev | libsdl1.2-dev, pkg-config")
set(CPACK_DEBIAN_DEV_DESCRIPTION "PRAXI912 module library - development files
The static library behind PRAXI912, on SDL 1.2: 32-bit images and their
effects, raster bars, a particle grid, vector shapes, fonts and scrollers,
sample buffers, tone synthesis and a music sequencer. With its public
headers, a pkg-config file (praxi912) and a CMake package
(find_package(praxi912), target praxi912::praxi912).")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME praxi912-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION video)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "PRAXI912 headless runner: pictures, sound and films
praxi912-runner runs the PRAXI912 presentation without a window or a sound
device, on a virtual clock, so every run is the same bit for bit. It writes
chosen frames as PNG files, the sound as WAV, per-frame hashes, and films of
a run with their sound through FFmpeg's libraries.")

include(CPack)
