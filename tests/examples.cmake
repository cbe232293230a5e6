# Every example runs headless for a few frames and must write its PNG.
file(GLOB _example_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PRAXI_ROOT}/examples/*)
foreach(_dir IN LISTS _example_dirs)
  get_filename_component(_name ${_dir} NAME)
  if(TARGET example-${_name})
    set(_png ${CMAKE_CURRENT_BINARY_DIR}/example-${_name}.png)
    add_test(NAME example.${_name}
      COMMAND sh -c "rm -f \"$1\" && \"$0\" --frames 5 --out \"$1\" && test -s \"$1\""
              $<TARGET_FILE:example-${_name}> ${_png})
    set_tests_properties(example.${_name} PROPERTIES LABELS examples TIMEOUT 60
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/sdl-leaks.supp")
  endif()
endforeach()
