# Sourced by the scripts that build: the one way they build a variant, through
# its preset in CMakePresets.json (each variant's flags and folder live there).
#
# build_preset PRESET [TARGET...]: configures PRESET, then builds the TARGETs
# (all without any) with PRAXI_JOBS parallel jobs (default all threads). A
# preset named in PRAXI_BUILT is left as it is: scripts/test.sh builds each
# variant once before the stages that use it and names it there, so stages
# running side by side never run CMake or make in one folder at once.
build_preset() {
  local preset=$1
  shift
  [[ " ${PRAXI_BUILT:-} " == *" $preset "* ]] && return 0
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"${PRAXI_JOBS:-$(nproc)}" ${1:+--target "$@"}
}
