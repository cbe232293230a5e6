# Whole-sequence checks through the headless runner: cycle order and frame
# counts, reproducibility frame for frame, and recorded picture hashes.
# The test exists once the hashes are recorded (SequenceCheck.cmake, UPDATE=1).
if(TARGET praxi912-runner AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/presentation/sequence_expected.txt)
  add_test(NAME Sequence.OneCycleWithoutKeys
           COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:praxi912-runner>
                   -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/presentation/sequence_expected.txt
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sequence
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/presentation/SequenceCheck.cmake)
  set_tests_properties(Sequence.OneCycleWithoutKeys PROPERTIES
                       ENVIRONMENT "${PRAXI_TEST_ENV}" TIMEOUT 900 LABELS sequence)
endif()
