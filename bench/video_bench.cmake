# video_bench: the film encoders, where the tools (and so praxi_video) are built.
if(TARGET praxi_video)
  add_executable(video_bench ${CMAKE_CURRENT_SOURCE_DIR}/video_bench/VideoBench.cpp)
  target_link_libraries(video_bench PRIVATE praxi_headless praxi_tools_common praxi_video benchmark::benchmark
                        benchmark::benchmark_main)
  praxi_warnings(video_bench)
endif()
