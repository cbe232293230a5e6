# Every tool that writes a file, made to fail four ways (/dev/full, a
# read-only folder, a missing folder, a file-size limit): see
# tools/write_failures.sh. One row per tool: name, target, files it writes,
# arguments (comma-separated) with @DIR@ for the folder.
set(_write_cases)
file(GLOB _example_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PRAXI_ROOT}/examples/*)
foreach(_dir IN LISTS _example_dirs)
  get_filename_component(_name ${_dir} NAME)
  if(TARGET example-${_name})
    list(APPEND _write_cases "example.${_name}|example-${_name}|${_name}.png|--frames,5,--out,@DIR@/${_name}.png")
  endif()
endforeach()
list(APPEND _write_cases
  "runner.png|praxi912-runner|frame-000040.png|-n,41,--png,40,--png-prefix,@DIR@/frame-"
  "runner.wav|praxi912-runner|sound.wav|-n,20,--wav,@DIR@/sound.wav"
  "runner.video|praxi912-runner|film.mkv|-n,20,--quiet,--video,@DIR@/film.mkv"
  "sheet|sheet|sheet-font8.png:sheet-font16.png:sheet-clipart.png|--out-dir,@DIR@"
  "sheet.zoom|sheet|zoom.png|--zoom,AM,--out,@DIR@/zoom.png")

foreach(_case IN LISTS _write_cases)
  string(REPLACE "|" ";" _fields "${_case}")
  list(GET _fields 0 _name)
  list(GET _fields 1 _target)
  list(GET _fields 2 _file)
  list(GET _fields 3 _args)
  string(REPLACE "," ";" _args "${_args}")
  if(TARGET ${_target})
    add_test(NAME write_failure.${_name}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/write_failures.sh
              ${CMAKE_CURRENT_BINARY_DIR}/write-failures/${_name} ${_file} $<TARGET_FILE:${_target}> ${_args})
    set_tests_properties(write_failure.${_name} PROPERTIES LABELS files TIMEOUT 120
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/sdl-leaks.supp")
  endif()
endforeach()

# A reader that stops early (head) closes the runner's standard output: the
# run ends as a failed write, with its line and status 1, and keeps no WAV.
if(TARGET praxi912-runner)
  add_test(NAME write_failure.runner.closed_pipe
    COMMAND bash -c [[
      dir=$1/closed-pipe; rm -rf "$dir"; mkdir -p "$dir"
      "$0" --frames 3000 --hash --wav "$dir/w.wav" 2>"$dir/../closed-pipe.err" | head -n 1 >/dev/null
      status=${PIPESTATUS[0]}
      [ "$status" = 1 ] || { echo "status $status"; exit 1; }
      grep -qx "praxi912-runner: cannot write standard output: Broken pipe" "$dir/../closed-pipe.err" || { cat "$dir/../closed-pipe.err"; exit 1; }
      left=$(find "$dir" -type f); [ -z "$left" ] || { echo "left behind: $left"; exit 1; }]]
      $<TARGET_FILE:praxi912-runner> ${CMAKE_CURRENT_BINARY_DIR}/write-failures)
  set_tests_properties(write_failure.runner.closed_pipe PROPERTIES LABELS files TIMEOUT 60
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/sdl-leaks.supp")
endif()

# The number options of the silence scan and the examples, at the ends of
# their ranges.
if(TARGET praxi912-silence AND TARGET example-csine)
  add_test(NAME tools.number_ranges
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/number_ranges.sh $<TARGET_FILE:praxi912-silence>
            $<TARGET_FILE:example-csine> ${CMAKE_CURRENT_BINARY_DIR}/number-ranges)
  set_tests_properties(tools.number_ranges PROPERTIES LABELS files TIMEOUT 60
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/sdl-leaks.supp")
endif()
