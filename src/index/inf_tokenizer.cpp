/*
 * Turns a section's text into keys and values by moving a cursor through it. A caller opens a
 * section, asks for a key, then for its values until none is left; a flag set by '=' or ',' tells
 * whether another value may follow. What is read passes through the replacement of references,
 * which looks strings up in the scratch shared by the file's readers. That scratch also keeps the
 * replaced texts and counts the allowance, and once it is spent the readers return nothing.
 */
#include "index/inf_tokenizer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/log.h"
#include "core/text.h"

namespace tarnel {
namespace {

using namespace std::string_view_literals;

constexpr std::size_t FIRST_SCRATCH_SIZE = 64 << 10;

// Real files spend two or three times their size.
constexpr std::int64_t BASE_ALLOWANCE = 16 << 20;
// A file of 1 MB may spend 16 + 16 = 32 MB.
constexpr std::int64_t ALLOWANCE_PER_BYTE = 16;

class char_set {
 public:
  // The cast keeps characters above 7F from becoming negative indexes where char is signed.
  constexpr explicit char_set(std::string_view members) {
    for (const char c : members) members_[static_cast<unsigned char>(c)] = true;
  }

  constexpr bool has(char c) const { return members_[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> members_{};
};

constexpr char_set BLANKS{" \t"};
constexpr char_set LINE_ENDS{"\r\n"};
constexpr char_set BEFORE_KEY{" \t\r\n\\\x1A"};
constexpr char_set BEFORE_VALUE{" \t\\"};
constexpr char_set KEY_ENDS{"=;\r\n"};
constexpr char_set PLAIN_VALUE_ENDS{",;\r\n"};
constexpr char_set QUOTED_VALUE_ENDS{"\"\r\n"};
// Needs the sv suffix: as a plain C string it would end before the zero character.
constexpr char_set FILE_PADDING{" \t\x1A\0"sv};

char* skip_over(const char_set& set, char* position, const char* end) {
  while (position != end && set.has(*position)) ++position;
  return position;
}

char* skip_to(const char_set& set, char* position, const char* end) {
  while (position != end && !set.has(*position)) ++position;
  return position;
}

token without_trailing(const char_set& set, char* start, char* end) {
  while (end != start && set.has(end[-1])) --end;
  return {start, end};
}

token without_last(token text) {
  return text.empty() ? text : text.first(text.size() - 1);
}

}  // namespace

inf_scratch::inf_scratch(std::size_t file_size)
    : memory_(FIRST_SCRATCH_SIZE),
      allowance_(BASE_ALLOWANCE + ALLOWANCE_PER_BYTE * static_cast<std::int64_t>(file_size)) {}

// The key is lower-cased in a copy, so the map's view of it stays valid and unchanged for as long
// as the scratch lives.
void inf_scratch::define(token key, token value) {
  const token lower_case_key = keep(text_of(key));
  strtolower(lower_case_key);
  strings_.try_emplace(text_of(lower_case_key), keep(text_of(value)));
}

std::optional<token> inf_scratch::lookup(std::string_view lower_case_key) const {
  const auto entry = strings_.find(lower_case_key);
  return entry == strings_.end() ? std::nullopt : std::optional{entry->second};
}

token inf_scratch::keep(std::string_view text) {
  if (text.empty()) return {};
  char* const copy = static_cast<char*>(memory_.allocate(text.size(), alignof(char)));
  return {copy, text.copy(copy, text.size())};
}

// The allowance only ever falls, so once it is below zero each later call returns false too.
bool inf_scratch::spend(std::size_t bytes) {
  allowance_ -= static_cast<std::int64_t>(bytes);
  return !is_spent();
}

parse::~parse() {
  if (substituted_bytes_ > 0) log_file("Parse_used %d\n", substituted_bytes_);
}

void parse::open(token section) {
  // An empty section costs something too: a file can hold a million of one name.
  const bool affordable = scratch_.spend(section.size() + 1);
  end_ = section.data() + section.size();
  // A section that cannot be paid for looks empty to the caller.
  cursor_ = affordable ? section.data() : end_;
  value_follows_ = false;
}

std::optional<token> parse::readkey() {
  value_follows_ = false;
  while (cursor_ != end_) {
    char* const start = skip_over(BEFORE_KEY, cursor_, end_);
    char* const stop = skip_to(KEY_ENDS, start, end_);
    // A line whose first '=' comes after a ';', or that has none, is passed over: "a;b=c" yields
    // no key.
    if (stop == end_ || *stop != '=') {
      cursor_ = skip_to(LINE_ENDS, stop, end_);
      continue;
    }
    cursor_ = stop + 1;
    value_follows_ = true;
    const token key = without_trailing(BLANKS, start, stop);
    return subst(text_of(key).starts_with('"') ? without_last(key.subspan(1)) : key);
  }
  return std::nullopt;
}

std::optional<token> parse::readvalue() {
  // Cleared on each call and set again only by a comma: "k = a, b" gives a, then b, then nothing.
  if (!std::exchange(value_follows_, false)) return std::nullopt;
  cursor_ = skip_over(BEFORE_VALUE, cursor_, end_);
  if (cursor_ == end_) return std::nullopt;
  const std::optional<token> value = *cursor_ == '"' ? read_quoted() : read_plain();
  return value ? subst(*value) : value;
}

void parse::skip_values() {
  while (readvalue()) {
  }
}

// Commas and semicolons inside the quotes belong to the value. A missing closing quote ends it at
// the line end, and "" counts as an empty value even without a comma behind it.
std::optional<token> parse::read_quoted() {
  char* const start = ++cursor_;
  if (start == end_) return std::nullopt;
  cursor_ = skip_to(QUOTED_VALUE_ENDS, start, end_);
  const token value{start, cursor_};
  if (cursor_ == end_ || *cursor_ != '"') return value;

  char* const separator = skip_over(BLANKS, ++cursor_, end_);
  if (separator != end_ && *separator == ',') {
    cursor_ = separator + 1;
    value_follows_ = true;
  } else if (cursor_ != end_ && *cursor_ != ';') {
    ++cursor_;
  }
  return value;
}

std::optional<token> parse::read_plain() {
  char* const start = cursor_;
  cursor_ = skip_to(PLAIN_VALUE_ENDS, start, end_);
  // The padding is cut off only where the value reaches the end of its section.
  const token value = without_trailing(cursor_ == end_ ? FILE_PADDING : BLANKS, start, cursor_);
  if (cursor_ != end_ && *cursor_ == ',') {
    ++cursor_;
    value_follows_ = true;
  } else if (value.empty()) {
    // A comma at the end of a line therefore adds no value, whereas "a,,b" has an empty one in the
    // middle.
    return std::nullopt;
  }
  return value;
}

// A text that is one reference yields the stored string itself, without a copy. If the lookup
// fails, as for "%a%b%" with the key "a%b", the text is searched for references inside it.
std::optional<token> parse::subst(token text) {
  std::optional<token> whole;
  if (text_of(text).starts_with('%')) {
    const token rest = text.subspan(1);
    const token key = text_of(rest).ends_with('%') ? without_last(rest) : rest;
    strtolower(key);
    whole = scratch_.lookup(text_of(key));
    if (whole) scratch_.spend(whole->size());
  }
  const token result = whole ? *whole : subst_embedded(text);
  return scratch_.is_spent() ? std::nullopt : std::optional{result};
}

// With x defined as 1, "a%x%b" becomes "a1b". Inserted values are not searched again, so
// references cannot run in circles.
token parse::subst_embedded(token text) {
  const std::string_view view = text_of(text);
  workspace_.clear();
  std::size_t copied = 0;
  for (std::size_t open = view.find('%'); open != view.npos;) {
    const std::size_t close = view.find('%', open + 1);
    if (close == view.npos) break;
    const token key = text.subspan(open + 1, close - open - 1);
    strtolower(key);
    const std::optional<token> value = scratch_.lookup(text_of(key));
    if (!value) {
      // The closing '%' may open the next reference: in "50%off%x%" "off" is unknown, but x is
      // still replaced, giving "50%off1".
      open = close;
      continue;
    }
    if (!scratch_.spend(value->size())) return text;
    workspace_.append(view, copied, open - copied).append(text_of(*value));
    copied = close + 1;
    open = view.find('%', copied);
  }
  if (copied == 0) return text;
  workspace_.append(view, copied);
  substituted_bytes_ += workspace_.size() + 1;
  // The workspace is reused by the next call, so the result needs a copy that lasts.
  return scratch_.keep(workspace_);
}

}  // namespace tarnel
