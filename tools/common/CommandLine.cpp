// CommandLine: the one translation unit that includes CLI11.
#include "CommandLine.h"

#include <CLI/CLI.hpp>

namespace praxi {

struct CommandLine::Parser {
  CLI::App app;
};

CommandLine::CommandLine(const std::string& description) : parser_(new Parser{CLI::App{description}}) {}

CommandLine::~CommandLine() = default;

void CommandLine::text(const std::string& flags, std::string& value, const std::string& help) {
  parser_->app.add_option(flags, value, help);
}

void CommandLine::text(const std::string& flags, std::string& value, const std::string& help,
                       const std::string& typeName) {
  parser_->app.add_option(flags, value, help)->type_name(typeName);
}

void CommandLine::requiredText(const std::string& flags, std::string& value, const std::string& help) {
  parser_->app.add_option(flags, value, help)->required();
}

void CommandLine::texts(const std::string& flags, std::vector<std::string>& values, const std::string& help) {
  parser_->app.add_option(flags, values, help);
}

void CommandLine::choice(const std::string& flags, std::string& value, const std::string& help,
                         const std::vector<std::string>& allowed) {
  parser_->app.add_option(flags, value, help)->check(CLI::IsMember(allowed));
}

void CommandLine::number(const std::string& flags, int32_t& value, const std::string& help, int32_t min,
                         int32_t max) {
  parser_->app.add_option(flags, value, help)->check(CLI::Range(min, max));
}

void CommandLine::number(const std::string& flags, int64_t& value, const std::string& help, int64_t min,
                         int64_t max) {
  parser_->app.add_option(flags, value, help)->check(CLI::Range(min, max));
}

void CommandLine::flag(const std::string& flags, bool& value, const std::string& help) {
  parser_->app.add_flag(flags, value, help);
}

size_t CommandLine::count(const std::string& name) const { return parser_->app.count(name); }

int CommandLine::parse(int argc, char** argv) {
  try {
    parser_->app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return parser_->app.exit(e);
  }
  return -1;
}

}  // namespace praxi
