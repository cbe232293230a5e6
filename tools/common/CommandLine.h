// CommandLine: the tools' command lines, parsed by CLI11 in this one
// translation unit.
//
// CLI11 is a header-only library, so every file that includes it compiles
// its whole parser anew (about 11 s in a Release build and 37 s with the
// sanitizers, per file). The runner, the soak's silence scan, the contact
// sheet tool and the examples describe their options here instead.
//
//   CommandLine line("what the program does");
//   line.text("--out", out, "PNG file");
//   line.number("--rate", rate, "values per second", 1, 384000);  // whole decimal numbers only
//   if (const int status = line.parse(argc, argv); status >= 0) return status;
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace praxi {

class CommandLine {
 public:
  explicit CommandLine(const std::string& description);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // Flags as CLI11 takes them ("-n,--frames", "--out"; a bare name is a
  // positional argument). Values are written by parse().
  void text(const std::string& flags, std::string& value, const std::string& help);
  void text(const std::string& flags, std::string& value, const std::string& help, const std::string& typeName);
  // A file or folder: as text(), but an empty value is refused, as an empty
  // path names nothing (and a folder's "" would mean the root of a join).
  void path(const std::string& flags, std::string& value, const std::string& help);
  void requiredPath(const std::string& flags, std::string& value, const std::string& help);
  void texts(const std::string& flags, std::vector<std::string>& values, const std::string& help);  // repeatable
  void choice(const std::string& flags, std::string& value, const std::string& help,
              const std::vector<std::string>& allowed);
  // A whole decimal number min ... max (0 <= min): digits only, no sign, no
  // hex. parse() refuses anything else with one line that says the range,
  // "PROGRAM: --frames 0: must be a whole number 1 ... 999", and status 2.
  void number(const std::string& flags, int32_t& value, const std::string& help, int32_t min, int32_t max);
  void number(const std::string& flags, int64_t& value, const std::string& help, int64_t min, int64_t max);
  void number(const std::string& flags, uint32_t& value, const std::string& help, uint32_t min, uint32_t max);
  void number(const std::string& flags, uint64_t& value, const std::string& help, uint64_t min, uint64_t max);
  void flag(const std::string& flags, bool& value, const std::string& help);

  // Options that only make sense together, or never together ("--out",
  // "--zoom"): parse() refuses a command line that breaks the rule.
  void needs(const std::string& option, const std::string& other);
  void excludes(const std::string& option, const std::string& other);

  // How often the option named `name` ("--frames") was given.
  size_t count(const std::string& name) const;

  // -1 when the program goes on; otherwise the status to exit with: 0 after
  // --help, 2 after a refusal, which is one line on stderr starting with the
  // program's name ("PROGRAM: --frames: given twice").
  int parse(int argc, char** argv);

 private:
  struct Parser;
  template <class T>
  void addNumber(const std::string& flags, T& value, const std::string& help, uint64_t min, uint64_t max);
  std::unique_ptr<Parser> parser_;
};

// Whole decimal numbers up to max, digits only; false for anything else
// (signs, hex, blanks) and for values past max.
bool parseDecimal(const std::string& text, uint64_t max, uint64_t& value);

}  // namespace praxi
