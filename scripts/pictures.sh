#!/usr/bin/env bash
# Runs the presentation headless through its first cycle and writes one
# picture of every routine to docs/images/part-<name>.png: interlude, warp
# grid, waves, scroller, lines benchmark, curtain; beside each, a looping
# animated WebP of the two seconds that end on that picture
# (docs/images/part-<name>.webp, filmed by the runner). The run is
# reproducible, so the pictures only change when the sequence does; a PNG
# with the same pixels as the one in place is left as it was.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
source scripts/lib/preset.sh
source scripts/lib/pictures.sh
build_preset release praxi912-runner
runner=build/tools/runner/praxi912-runner
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Where each routine of the first cycle starts ("part N NAME" lines).
"$runner" --cycles 1 --list-parts >"$scratch/parts.txt"
start() { awk -v name="$1" '$1 == "part" { $1 = ""; n = $2; $2 = ""; sub(/^ +/, ""); if ($0 == name) { print n; exit } }' "$scratch/parts.txt"; }

# name, routine, frames into the routine: late enough for trails and motion.
shots=(
  "interlude|interlude|60"
  "warp-grid|warp grid|250"
  "waves|waves|300"
  "scroller|vector scroller|300"
  "lines-benchmark|lines benchmark|400"
  "curtain|curtain|300"
)
frames=()
for shot in "${shots[@]}"; do
  IFS='|' read -r name routine offset <<<"$shot"
  first=$(start "$routine")
  [ -n "$first" ] || { echo "pictures.sh: no $routine in the first cycle" >&2; exit 1; }
  frames+=("$((first + offset))")
done
last=0
for f in "${frames[@]}"; do [ "$f" -gt "$last" ] && last=$f; done
list=$(IFS=,; echo "${frames[*]}")
"$runner" --frames "$((last + 1))" --png "$list" --png-prefix "$scratch/frame-" >/dev/null

mkdir -p docs/images
for i in "${!shots[@]}"; do
  IFS='|' read -r name _ _ <<<"${shots[$i]}"
  place_picture "$scratch/frame-$(printf '%06d' "${frames[$i]}").png" "docs/images/part-$name.png"
  echo "docs/images/part-$name.png"
done

# The animations: 50 frames at the routines' 25 frames a second.
clip=50
for i in "${!shots[@]}"; do
  IFS='|' read -r name _ _ <<<"${shots[$i]}"
  last=${frames[$i]}
  "$runner" --from "$((last - clip + 1))" --frames "$((last + 1))" --video-fps 25 \
    --video "docs/images/part-$name.webp" --quiet
  echo "docs/images/part-$name.webp"
done
