// Reads a section of an .inf file as lines of a key and its values, with %key% references replaced.
// It works in place, and lower-cases the references in the text itself.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarnel {

// Lies in the file's text or in its inf_scratch, and is valid as long as both are.
using token = std::span<char>;

inline std::string_view text_of(token text) {
  return {text.data(), text.size()};
}

// What the readers of one file share.
class inf_scratch {
 public:
  explicit inf_scratch(std::size_t file_size);

  // Enters a line of [Strings]; the first value of a key stays.
  void define(token key, token value);
  std::optional<token> lookup(std::string_view lower_case_key) const;

  token keep(std::string_view text);
  std::pmr::memory_resource* memory() { return &memory_; }

  // References and sections that are read again let a small file stand for any amount of text.
  // All such work is paid for in bytes, and the readers stop when the file's allowance is spent.
  bool spend(std::size_t bytes);
  bool is_spent() const { return allowance_ < 0; }

 private:
  std::pmr::monotonic_buffer_resource memory_;
  std::pmr::unordered_map<std::string_view, token> strings_{&memory_};
  std::int64_t allowance_;
};

class parse {
 public:
  explicit parse(inf_scratch& scratch) : scratch_(scratch) {}
  parse(const parse&) = delete;
  parse& operator=(const parse&) = delete;
  ~parse();

  void open(token section);

  // The key of the next line that has one.
  std::optional<token> readkey();
  // The next value of the key's line. It may be empty if a comma follows it.
  std::optional<token> readvalue();
  void skip_values();

 private:
  std::optional<token> read_quoted();
  std::optional<token> read_plain();
  std::optional<token> subst(token text);
  token subst_embedded(token text);

  inf_scratch& scratch_;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
  bool value_follows_ = false;
  std::string workspace_;
  std::size_t substituted_bytes_ = 0;
};

}  // namespace tarnel
