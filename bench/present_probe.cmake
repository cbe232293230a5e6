# present_probe: LD_PRELOAD library that timestamps each present, used by
# scripts/bench.sh for start-up to first present and frame times.
add_library(present_probe MODULE ${CMAKE_CURRENT_SOURCE_DIR}/present_probe/present_probe.c)
target_include_directories(present_probe PRIVATE ${SDL_INCLUDE_DIRS})
target_link_libraries(present_probe PRIVATE ${CMAKE_DL_LIBS})
set_target_properties(present_probe PROPERTIES PREFIX "")
