// CommandLine: the one translation unit that includes CLI11.
#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <list>

namespace praxi {

namespace {

// A number the parser hands over as text: CLI11's own conversions take hex,
// wrap a negative into an unsigned field and let numbers past the field's
// range through, so numbers are read here once CLI11 is done.
struct Number {
  std::string name;  // "--frames"
  uint64_t min, max;
  // Holds the caller's integer type out of sight, so one list can serve all the number overloads.
  // parse() calls it after the range check and not before.
  std::function<void(uint64_t)> store;
  // CLI11 writes the argument here as typed, and a refusal quotes it unchanged.
  std::string text;
  CLI::Option* option = nullptr;
};

// A path option, checked for emptiness once CLI11 is done.
struct Path {
  std::string name;  // "--wav"
  // Points at the caller's variable, which must therefore live until parse() has returned.
  const std::string* value;
  CLI::Option* option;
};

// "--frames" of "-n,--frames"; the last name is the one refusals say.
std::string longName(const std::string& flags) { return flags.substr(flags.rfind(',') + 1); }

}  // namespace

struct CommandLine::Parser {
  CLI::App app;
  // A std::list never moves its elements as it grows. A vector would relocate the strings on
  // growth and leave CLI11 writing to dead ones.
  std::list<Number> numbers;  // the options keep pointers to their texts
  // May be a vector, since nothing points at its elements.
  std::vector<Path> paths;
};

namespace {

// CLI11's message as one line: its errors are sentences without the program's
// name, some of them spread over lines.
std::string oneLine(std::string message) {
  // Turns "a\nb\n" into "a b": line breaks become blanks, then the trailing blanks go.
  for (char& c : message)
    if (c == '\n') c = ' ';
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return message;
}

}  // namespace

// Leading zeros pass, so "007" gives 7. An empty or non-digit text leaves value untouched, but a
// number past max leaves the digits read so far in it, so use value only after true.
bool parseDecimal(const std::string& text, uint64_t max, uint64_t& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = 0;
  for (const char c : text) {
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tests before multiplying, so even max = UINT64_MAX cannot overflow. With max 999 and "1000",
    // value is 100 at the last digit, and 100 > (999 - 0) / 10 = 99 refuses it.
    if (digit > max || value > (max - digit) / 10) return false;  // max - digit must not wrap
    value = value * 10 + digit;
  }
  return true;
}

CommandLine::CommandLine(const std::string& description) : parser_(new Parser{CLI::App{description}, {}, {}}) {}

// Defaulted here rather than in the header, because unique_ptr needs the complete Parser to delete
// it.
CommandLine::~CommandLine() = default;

void CommandLine::text(const std::string& flags, std::string& value, const std::string& help) {
  parser_->app.add_option(flags, value, help);
}

void CommandLine::text(const std::string& flags, std::string& value, const std::string& help,
                       const std::string& typeName) {
  parser_->app.add_option(flags, value, help)->type_name(typeName);
}

void CommandLine::path(const std::string& flags, std::string& value, const std::string& help) {
  parser_->paths.push_back({longName(flags), &value, parser_->app.add_option(flags, value, help)});
}

void CommandLine::requiredPath(const std::string& flags, std::string& value, const std::string& help) {
  // CLI11 itself refuses a missing option; one given with an empty value gets past it and is
  // caught by the loop over paths in parse().
  parser_->paths.push_back({longName(flags), &value, parser_->app.add_option(flags, value, help)->required()});
}

void CommandLine::texts(const std::string& flags, std::vector<std::string>& values, const std::string& help) {
  parser_->app.add_option(flags, values, help);
}

void CommandLine::choice(const std::string& flags, std::string& value, const std::string& help,
                         const std::vector<std::string>& allowed) {
  parser_->app.add_option(flags, value, help)->check(CLI::IsMember(allowed));
}

// CLI11 is bound to the text in the list, not to value, so the caller's default survives when the
// option is absent or refused. The help gains the range, as in "values per second [1 ... 384000]".
template <class T>
void CommandLine::addNumber(const std::string& flags, T& value, const std::string& help, uint64_t min, uint64_t max) {
  // Placed in the list first, so that the option below is bound to the text at its final address.
  Number& number = parser_->numbers.emplace_back();
  number.name = longName(flags);
  number.min = min;
  number.max = max;
  // The cast loses nothing, as v already lies within bounds that came from T.
  number.store = [&value](uint64_t v) { value = static_cast<T>(v); };
  number.option =
      parser_->app
          .add_option(flags, number.text, help + " [" + std::to_string(min) + " ... " + std::to_string(max) + "]")
          ->type_name("N");
}

void CommandLine::number(const std::string& flags, int32_t& value, const std::string& help, int32_t min, int32_t max) {
  // min must not be negative: -1 would turn into the largest uint64_t here.
  addNumber(flags, value, help, static_cast<uint64_t>(min), static_cast<uint64_t>(max));
}

void CommandLine::number(const std::string& flags, int64_t& value, const std::string& help, int64_t min, int64_t max) {
  addNumber(flags, value, help, static_cast<uint64_t>(min), static_cast<uint64_t>(max));
}

void CommandLine::number(const std::string& flags, uint32_t& value, const std::string& help, uint32_t min,
                         uint32_t max) {
  addNumber(flags, value, help, min, max);
}

void CommandLine::number(const std::string& flags, uint64_t& value, const std::string& help, uint64_t min,
                         uint64_t max) {
  addNumber(flags, value, help, min, max);
}

void CommandLine::flag(const std::string& flags, bool& value, const std::string& help) {
  parser_->app.add_flag(flags, value, help);
}

void CommandLine::needs(const std::string& option, const std::string& other) {
  // Both options must have been added before, since get_option throws on an unknown name. The rule
  // runs one way: other may still be given alone.
  parser_->app.get_option(option)->needs(parser_->app.get_option(other));
}

void CommandLine::excludes(const std::string& option, const std::string& other) {
  // CLI11 applies an exclusion in both directions, so one call covers the pair.
  parser_->app.get_option(option)->excludes(parser_->app.get_option(other));
}

size_t CommandLine::count(const std::string& name) const { return parser_->app.count(name); }

int CommandLine::parse(int argc, char** argv) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  const std::string program = argc > 0 ? std::string(argv[0]).substr(std::string(argv[0]).rfind('/') + 1) : "";
  try {
    parser_->app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help: the page, status 0
    // Success derives from ParseError, so its handler has to stand first or --help would end as a
    // refusal.
    return parser_->app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), oneLine(e.what()).c_str());
    return 2;
  }
  for (const Path& path : parser_->paths) {
    // The count lets an option that was not given keep an empty default.
    if (path.option->count() > 0 && path.value->empty()) {
      std::fprintf(stderr, "%s: %s: an empty path\n", program.c_str(), path.name.c_str());
      return 2;
    }
  }
  for (const Number& number : parser_->numbers) {
    uint64_t value = 0;
    // An absent option has an empty text, which parseDecimal would refuse; skipping it keeps the
    // caller's default.
    if (number.option->count() == 0) continue;
    if (!parseDecimal(number.text, number.max, value) || value < number.min) {
      std::fprintf(stderr, "%s: %s %s: must be a whole number %" PRIu64 " ... %" PRIu64 "\n", program.c_str(),
                   number.name.c_str(), number.text.c_str(), number.min, number.max);
      return 2;
    }
    // Numbers are stored one by one in the order they were added, so those before a refused one
    // have already been written.
    number.store(value);
  }
  return -1;
}

}  // namespace praxi
