# Installation: the two deliverables, the praxi912 library, its public headers
# under include/praxi912/ (keeping the subsystem folders, so "imaging/IMG.h" works
# with -I<prefix>/include/praxi912), a pkg-config file and a CMake package.
# The presentation (praxi912_presentation and its headers) is not installed:
# it is the deliverables' own program, process-wide state and a sequence that
# never returns, with nothing a library user could call.
option(PRAXI_INSTALL "Add the install rules" ${PRAXI_TOP_LEVEL})
if(NOT PRAXI_INSTALL)
  return()
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PRAXI_INCLUDE_DIR include/praxi912)
set(PRAXI_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/praxi912)
# The two programs go to bin, or to games where a distribution keeps games
# apart (the Debian package); they form the component "viewer", everything
# else installed here the component "dev".
set(PRAXI_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where PRAXI912 and PRAXI912-FS install, under the prefix")
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME dev)

install(TARGETS PRAXI912 PRAXI912-FS RUNTIME DESTINATION ${PRAXI_PROGRAM_DIR} COMPONENT viewer)
install(TARGETS praxi912 EXPORT praxi912Targets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The public headers: each module's manual and what they include, from the
# module library's folders. The ones below serve only the library's own
# sources and stay out.
set(PRAXI_INTERNAL_HEADERS
  base/FIXED.h base/IDENT.h base/TRACE.h base/WRAP.h  # arithmetic and records of the sources
  imaging/IMGCompose.h imaging/IMGKernels.h           # kernels IMG and IMGFX share
  imaging/IMGFXPixels.h                               # IMGFX's per-pixel glow and glare, for its tests
  imaging/IMGFXBlocks.h                               # IMGFX's row kernels, included once per register width
  sound/SAMPLEStorage.h                               # how SAMPLE and its text form make a record
  vector/SLOTS.h)                                     # the slot array behind LIST and ARRAY
set(PRAXI_HEADERS "")
foreach(folder IN LISTS PRAXI_MODULE_FOLDERS)
  file(GLOB_RECURSE headers RELATIVE ${PRAXI_ROOT}/src CONFIGURE_DEPENDS ${PRAXI_ROOT}/src/${folder}/*.h)
  list(APPEND PRAXI_HEADERS ${headers})
endforeach()
list(REMOVE_ITEM PRAXI_HEADERS ${PRAXI_INTERNAL_HEADERS})
foreach(header IN LISTS PRAXI_HEADERS)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PRAXI_ROOT}/src/${header} DESTINATION ${PRAXI_INCLUDE_DIR}/${folder})
endforeach()

# pkg-config: the prefix is found from the file's own place, so the file stays
# right whatever prefix `cmake --install --prefix` is given.
file(RELATIVE_PATH _praxi_pc_to_prefix
  ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" _praxi_pc_to_prefix "${_praxi_pc_to_prefix}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/praxi912.pc
"prefix=\${pcfiledir}/${_praxi_pc_to_prefix}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${PRAXI_INCLUDE_DIR}

Name: praxi912
Description: PRAXI912 module library: images, vector graphics, effects and sound on SDL 1.2
Version: ${PROJECT_VERSION}
Requires: sdl
Libs: -L\${libdir} -lpraxi912
Cflags: -I\${includedir}
")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/praxi912.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# CMake package: find_package(praxi912) gives the target praxi912::praxi912.
install(EXPORT praxi912Targets NAMESPACE praxi912:: DESTINATION ${PRAXI_CMAKE_DIR})
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/praxi912Config.cmake
"include(CMakeFindDependencyMacro)
find_dependency(PkgConfig)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl)
include(\${CMAKE_CURRENT_LIST_DIR}/praxi912Targets.cmake)
")
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/praxi912ConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/praxi912Config.cmake ${CMAKE_CURRENT_BINARY_DIR}/praxi912ConfigVersion.cmake
  DESTINATION ${PRAXI_CMAKE_DIR})

include(${PRAXI_ROOT}/cmake/Package.cmake)
