// IDENT: the constant identification record every module carries.
// Nothing reads it; it names the module, its version date, author, language
// and kind.
#pragma once

namespace praxi {

struct IDENT {
  const char* name;      // module name
  const char* version;   // YYYYMMDD
  const char* author;    // author tag
  const char* language;  // implementation language
  const char* kind;      // "CODE" for library modules
};

}  // namespace praxi
