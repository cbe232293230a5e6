# The soak tools' own logic (tools/soak), beside the subsystem tests.
if(TARGET praxi_soak)
  add_executable(test_soak ${CMAKE_CURRENT_SOURCE_DIR}/soak/Silence_test.cpp)
  target_link_libraries(test_soak PRIVATE praxi_soak GTest::gtest GTest::gtest_main)
  praxi_warnings(test_soak)
  gtest_discover_tests(test_soak DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30)
endif()
