# The real-window tests: each deliverable in its own Xvfb server (label
# "window"; the sanitizer stage of the test script leaves them out).
add_executable(present-probe ${CMAKE_CURRENT_SOURCE_DIR}/window/PresentProbe.cpp)
target_link_libraries(present-probe PRIVATE praxi912)
praxi_warnings(present-probe)

# The runner lists the cycle, from which the windowed session counts its spaces.
set(cycleLister "")
if(TARGET praxi912-runner)
  set(cycleLister $<TARGET_FILE:praxi912-runner>)
endif()
foreach(variant IN ITEMS PRAXI912:windowed PRAXI912-FS:fullscreen present-probe:present)
  string(REPLACE ":" ";" parts ${variant})
  list(GET parts 0 program)
  list(GET parts 1 mode)
  add_test(NAME window.${program}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window/window_test.sh
            $<TARGET_FILE:${program}> ${mode} ${CMAKE_CURRENT_BINARY_DIR}/window
            ${cycleLister})
  # Each session's X server picks a free display itself, so they run side by side.
  set_tests_properties(window.${program} PROPERTIES LABELS window TIMEOUT 90)
endforeach()
