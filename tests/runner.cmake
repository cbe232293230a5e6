# The presentation's end-to-end tests: test_presentation starts the headless
# runner and the deliverables as child processes (the quit key ends a process,
# so they cannot run inside the test program).
if(TARGET test_presentation AND TARGET praxi912-runner)
  target_compile_definitions(test_presentation PRIVATE
    PRAXI_RUNNER="$<TARGET_FILE:praxi912-runner>"
    PRAXI_PROGRAM="$<TARGET_FILE:PRAXI912>"
    PRAXI_LEAK_SUPPRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/sdl-leaks.supp")
  target_link_libraries(test_presentation PRIVATE praxi_soak)
  add_dependencies(test_presentation praxi912-runner PRAXI912)
endif()
