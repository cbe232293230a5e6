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
