#include "core/arguments.h"

#include <algorithm>

namespace tarnel {
namespace {

constexpr std::u16string_view BLANKS = u" \t";

std::size_t take_run(std::u16string_view& text, std::u16string_view characters) {
  const std::size_t length = std::min(text.find_first_not_of(characters), text.size());
  text.remove_prefix(length);
  return length;
}

std::u16string take_argument(std::u16string_view& text) {
  std::u16string argument;
  bool quoted = false;
  while (!text.empty() && (quoted || BLANKS.find(text.front()) == BLANKS.npos)) {
    const std::size_t backslashes = take_run(text, u"\\");
    std::size_t quotes = take_run(text, u"\"");
    if (quotes > 0) {
      // Pairs of backslashes halve and an odd one escapes a quote. Of the other quotes, counting
      // the one that is open, every third stands for itself.
      const std::size_t escaped = backslashes % 2;
      quotes = quotes - escaped + (quoted ? 1 : 0);
      argument.append(backslashes / 2, u'\\').append(escaped + quotes / 3, u'"');
      quoted = quotes % 3 == 1;
    } else if (backslashes > 0) {
      argument.append(backslashes, u'\\');
    } else {
      argument += text.front();
      text.remove_prefix(1);
    }
  }
  return argument;
}

}  // namespace

std::vector<argument> split_arguments(std::u16string_view command) {
  std::vector<argument> arguments;
  take_run(command, BLANKS);
  while (!command.empty()) {
    std::u16string text = take_argument(command);
    take_run(command, BLANKS);
    arguments.push_back({std::move(text), command});
  }
  return arguments;
}

std::u16string_view skip_program_name(std::u16string_view command_line) {
  const std::size_t end = command_line.starts_with(u'"') ? command_line.find(u'"', 1)
                                                         : command_line.find_first_of(BLANKS);
  return end == command_line.npos ? std::u16string_view() : command_line.substr(end + 1);
}

std::u16string quote_argument(std::u16string_view text) {
  std::u16string quoted = u"\"";
  std::size_t backslashes = 0;
  for (const char16_t c : text) {
    if (c == u'"') quoted.append(backslashes + 1, u'\\');
    backslashes = c == u'\\' ? backslashes + 1 : 0;
    quoted += c;
  }
  return quoted.append(backslashes, u'\\') + u'"';
}

}  // namespace tarnel
