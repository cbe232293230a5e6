# Filming: test_video runs the runner with --video and decodes what it wrote
# with the same libraries; a preloaded library hides an encoder from it.
if(TARGET praxi912-runner AND TARGET praxi_video_codec)
  pkg_check_modules(TEST_SNDFILE REQUIRED IMPORTED_TARGET sndfile)
  add_library(praxi_hide_encoder MODULE ${CMAKE_CURRENT_SOURCE_DIR}/video/HideEncoder.c)
  target_link_libraries(praxi_hide_encoder PRIVATE ${CMAKE_DL_LIBS})
  add_executable(test_video ${CMAKE_CURRENT_SOURCE_DIR}/video/Film_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/video/Decoded.cpp)
  target_link_libraries(test_video PRIVATE praxi_tools_common praxi_video PkgConfig::FFMPEG PkgConfig::TEST_SNDFILE util
                        GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_video PRIVATE
    PRAXI_RUNNER="$<TARGET_FILE:praxi912-runner>"
    PRAXI_HIDE_ENCODER_LIB="$<TARGET_FILE:praxi_hide_encoder>")
  add_dependencies(test_video praxi912-runner praxi_hide_encoder)
  praxi_warnings(test_video)
  set_property(TARGET test_video PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${PRAXI_TEST_ENV})
  gtest_discover_tests(test_video DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30 PROPERTIES LABELS video)
endif()
