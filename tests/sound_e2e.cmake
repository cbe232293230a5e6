# The music end to end: the deliverable's device stream on SDL's disk driver
# is not silent, and the runner's sound of the first interlude and warp grid
# is the same on every run.
if(TARGET praxi912-runner)
  add_test(NAME sound.end_to_end
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sound/sound_e2e.sh
            $<TARGET_FILE:PRAXI912> $<TARGET_FILE:praxi912-runner> ${CMAKE_CURRENT_BINARY_DIR}/sound-e2e)
  set_tests_properties(sound.end_to_end PROPERTIES LABELS sound TIMEOUT 120
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/sdl-leaks.supp")
endif()
