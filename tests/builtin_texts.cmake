# The built-in object texts are written by tools/objtext from their designs:
# the committed texts must equal what it writes, read back as designed and
# keep what they are known by (sizes, the clip-art's 1273 segments of 3 to 28
# a picture, the wire 1 and T, the wire font across the whole 16 x 16 grid).
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
  add_test(NAME builtin_texts.generated
    COMMAND ${Python3_EXECUTABLE} ${PRAXI_ROOT}/tools/objtext/objtexts.py check
            --src ${PRAXI_ROOT}/src/vector)
  set_tests_properties(builtin_texts.generated PROPERTIES LABELS texts TIMEOUT 60)
endif()

# The contact sheet tool writes its three sheets.
if(TARGET sheet)
  set(_sheets ${CMAKE_CURRENT_BINARY_DIR}/sheets)
  add_test(NAME builtin_texts.sheets
    COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && \"$0\" --out-dir \"$1\" && test -s \"$1/sheet-font8.png\" && test -s \"$1/sheet-font16.png\" && test -s \"$1/sheet-clipart.png\""
            $<TARGET_FILE:sheet> ${_sheets})
  set_tests_properties(builtin_texts.sheets PROPERTIES LABELS texts TIMEOUT 60)
endif()
