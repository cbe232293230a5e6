# cmake -DIN=file -DOUT=file.cpp -DNAME=name -P EmbedText.cmake
file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('\\\\x..',){16})" "\\1\n  " bytes "${bytes}")
file(WRITE ${OUT}
  "// Generated from ${NAME}.obj at build time; do not edit.\n"
  "namespace praxi {\n"
  "extern const char ${NAME}_TEXT[];\n"
  "const char ${NAME}_TEXT[] = {\n  ${bytes}'\\0'};\n"
  "}\n")
