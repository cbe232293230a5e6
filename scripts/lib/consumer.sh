# shellcheck shell=bash
# Sourced by the install and package stages: a program built against an
# installed praxi912, once through pkg-config and once through its CMake
# package, and run.
#
# check_consumer PREFIX SCRATCH: PREFIX holds lib/…/praxi912.pc and the CMake
# package; SCRATCH is a folder of the caller's.
check_consumer() {
  local prefix=$1 scratch=$2 pc pc_path consumer
  consumer="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tests/install/consumer.cpp"
  pc=$(find "$prefix" -name praxi912.pc | head -n 1)
  [ -n "$pc" ] || { echo "check_consumer: no praxi912.pc below $prefix" >&2; return 1; }
  pc_path="$(dirname "$pc")${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
  # shellcheck disable=SC2046  # the flags are meant to split
  c++ -std=c++20 -Wall -Wextra -Werror "$consumer" -o "$scratch/consumer-pc" \
    $(PKG_CONFIG_PATH=$pc_path pkg-config --cflags --libs praxi912)
  "$scratch/consumer-pc"
  mkdir -p "$scratch/cmake-consumer"
  cat >"$scratch/cmake-consumer/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(consumer CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(praxi912 REQUIRED)
add_executable(consumer "$consumer")
target_link_libraries(consumer PRIVATE praxi912::praxi912)
CMAKE
  cmake -S "$scratch/cmake-consumer" -B "$scratch/cmake-consumer/build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$scratch/cmake-consumer/build" >/dev/null
  "$scratch/cmake-consumer/build/consumer"
}
