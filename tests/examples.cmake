# Every example runs headless for a few frames and must write its PNG, and
# without a display must refuse to run unseen; all of them together run once
# more in a real window (label "window").
file(GLOB _example_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PRAXI_ROOT}/examples/*)
set(_example_programs)
foreach(_dir IN LISTS _example_dirs)
  get_filename_component(_name ${_dir} NAME)
  if(TARGET example-${_name})
    list(APPEND _example_programs $<TARGET_FILE:example-${_name}>)
    set(_png ${CMAKE_CURRENT_BINARY_DIR}/example-${_name}.png)
    add_test(NAME example.${_name}
      COMMAND sh -c "rm -f \"$1\" && \"$0\" --frames 5 --out \"$1\" && test -s \"$1\""
              $<TARGET_FILE:example-${_name}> ${_png})
    set_tests_properties(example.${_name} PROPERTIES LABELS examples TIMEOUT 60
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/sdl-leaks.supp")
  endif()
endforeach()
if(_example_programs)
  add_test(NAME example.without-display
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/examples/without_display.sh ${_example_programs})
  set_tests_properties(example.without-display PROPERTIES LABELS examples TIMEOUT 120)
  add_test(NAME window.examples
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/examples/window_session.sh
            ${CMAKE_CURRENT_BINARY_DIR}/examples-window ${_example_programs})
  set_tests_properties(window.examples PROPERTIES LABELS window TIMEOUT 180)
endif()
