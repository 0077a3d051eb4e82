// Splitting and quoting by the rules of the Windows command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct argument {
  std::u16string text;
  std::u16string_view rest;  // the command text behind this argument, as it was written
};

// Splits as CommandLineToArgvW does behind the program's name, but keeps each argument's place.
std::vector<argument> split_arguments(std::u16string_view command);

// The program's name has rules of its own: backslashes never escape a quote.
std::u16string_view skip_program_name(std::u16string_view command_line);

// In double quotes, such that splitting gives the text back.
std::u16string quote_argument(std::u16string_view text);

}  // namespace tarnel
