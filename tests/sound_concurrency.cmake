# The audio thread against the frame pipeline's sound step for over a minute
# of real-time sound (the dummy device plays in real time), so it is its own
# entry with the label "concurrency"; scripts/test.d/tsan.sh runs it under
# ThreadSanitizer.
add_executable(test_sound_concurrency ${CMAKE_CURRENT_SOURCE_DIR}/sound/concurrency/SDLSND_concurrency_test.cpp)
target_link_libraries(test_sound_concurrency PRIVATE praxi912_presentation praxi_tools_common GTest::gtest
                      GTest::gtest_main)
praxi_warnings(test_sound_concurrency)
add_test(NAME sound.concurrency COMMAND test_sound_concurrency)
# The highest cost: ctest starts it first, so its minute of waiting overlaps
# the rest instead of ending the run.
set_tests_properties(sound.concurrency PROPERTIES
  ENVIRONMENT "${PRAXI_TEST_ENV}"
  LABELS concurrency
  COST 1000
  TIMEOUT 300)
