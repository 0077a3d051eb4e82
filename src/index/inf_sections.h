// Where the sections of an .inf file lie, and the checksum by which copies of a file are known.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "index/inf_tokenizer.h"

namespace tarnel {

class inf_sections {
 public:
  // The text behind each header of one name, in the order of the file.
  using bodies = std::pmr::vector<token>;

  // Lower-cases the headers in the text, which must outlive this object.
  inf_sections(token text, std::pmr::memory_resource* memory);

  // Null when the file has no such section.
  const bodies* find(std::string_view lower_case_name) const;

  // Blind to comment lines, empty lines, indentation and the style of line ends.
  std::uint32_t checksum() const { return checksum_; }

 private:
  void add_to_checksum(token text);

  std::pmr::unordered_map<std::string_view, bodies> sections_;
  std::uint32_t checksum_ = 0;
};

}  // namespace tarnel
