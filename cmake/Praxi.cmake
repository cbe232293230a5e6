# Build helpers shared by every target of the project.

if(PRAXI_SANITIZE)
  string(REPLACE "," ";" _praxi_sans "${PRAXI_SANITIZE}")
  set(_praxi_flags -fno-omit-frame-pointer -g)
  foreach(_s IN LISTS _praxi_sans)
    list(APPEND _praxi_flags -fsanitize=${_s})
  endforeach()
  if("undefined" IN_LIST _praxi_sans)
    list(APPEND _praxi_flags -fno-sanitize-recover=all)
  endif()
  add_compile_options(${_praxi_flags})
  add_link_options(${_praxi_flags})
endif()

function(praxi_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# On Windows the deliverables are window programs entered through SDL's
# SDLmain, which sends standard output and error to stdout.txt and
# stderr.txt beside the program; the tools are console programs whose main
# SDL's header renames, entered through praxi_console_entry (no redirect,
# binary standard streams). Elsewhere both do nothing.
function(praxi_window_program target)
  if(WIN32)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    target_link_libraries(${target} PRIVATE mingw32 ${PRAXI_SDLMAIN_LIBRARY})
  endif()
endfunction()

function(praxi_console_program target)
  if(WIN32)
    target_link_libraries(${target} PRIVATE praxi_console_entry)
  endif()
endfunction()

# Turns each text file into a C++ source holding it as a byte array, so bytes
# above 127 survive untouched. A file NAME.obj becomes
#   extern const char NAME_TEXT[];   (NUL-terminated)
# declared by the module that uses it.
function(praxi_embed_texts target)
  foreach(file IN LISTS ARGN)
    get_filename_component(name ${file} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${name}_text.cpp)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DNAME=${name}
              -P ${PRAXI_ROOT}/cmake/EmbedText.cmake
      DEPENDS ${file} ${PRAXI_ROOT}/cmake/EmbedText.cmake
      COMMENT "Embedding ${name}"
      VERBATIM)
    target_sources(${target} PRIVATE ${out})
  endforeach()
endfunction()

# Coverage instrumentation for libFuzzer over the whole library.
if(PRAXI_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
