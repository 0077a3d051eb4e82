/*
 * Splits an .inf text into sections in one pass and sums up its characters on the way. Names and
 * bodies are views into the text, not copies. A header closes the body before it, and the last
 * body runs to the end of the text.
 */
#include "index/inf_sections.h"

#include <algorithm>

#include "core/text.h"

namespace tarnel {
namespace {

char* line_end(char* position, char* end) {
  return std::find_if(position, end, [](char c) { return c == '\r' || c == '\n'; });
}

}  // namespace

inf_sections::inf_sections(token text, std::pmr::memory_resource* memory) : sections_(memory) {
  char* const end = text.data() + text.size();
  token* open_body = nullptr;
  for (char* position = text.data(); position != end;) {
    switch (*position) {
      case '\r':
      case '\n':
      case '\t':
      case ' ': ++position; break;
      case ';': position = line_end(position, end); break;
      case '[': {
        // Must precede the emplace_back below, which may move the vector that open_body points
        // into.
        if (open_body) *open_body = {open_body->data(), position};
        char* const bracket = std::find(position, end, ']');
        const token name{position + 1, bracket};
        // Summed before it is lower-cased, so the case of a header counts.
        add_to_checksum(name);
        strtolower(name);
        position = bracket == end ? end : bracket + 1;
        open_body = &sections_[text_of(name)].emplace_back(position, end);
        break;
      }
      default: {
        const token line{position, line_end(position, end)};
        add_to_checksum(line);
        position += line.size();
      }
    }
  }
}

const inf_sections::bodies* inf_sections::find(std::string_view lower_case_name) const {
  const auto entry = sections_.find(lower_case_name);
  return entry == sections_.end() ? nullptr : &entry->second;
}

void inf_sections::add_to_checksum(token text) {
  std::uint32_t sum = 0;
  // Sign-extended: the byte E9 adds -23, modulo 2^32.
  for (const char c : text) sum += static_cast<std::uint32_t>(static_cast<std::int8_t>(c));
  checksum_ += sum;
}

}  // namespace tarnel
