// Every option that sets a value, written once: its name, what it sets, where settings.cfg keeps it
// and where the settings dump shows it. Parsing, saving and printing loop over this table; the
// options that do a job instead ("-PATH", "-7z", "-install", the installed-ID options, "-?" and
// "-cfg:") are the parser's own.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/guarded.h"
#include "core/options.h"

namespace tarnel {

// A switch that sets these bits of the flags.
struct flag_bits {
  std::uint32_t bits;
};

// A switch that sets a number.
struct fixed_number {
  std::atomic<int> options_record::*member;
  int value;
};

// What an option sets. Its kind follows: a text or a number is the rest of the argument after the
// name, and a switch is the whole argument.
using option_target = std::variant<std::u16string options_record::*,
                                   guarded<std::u16string> options_record::*, int options_record::*,
                                   std::atomic<int> options_record::*, bit_word options_record::*,
                                   flag_bits, std::atomic<bool> options_record::*, fixed_number>;

// Visits an option_target with one lambda for each of its alternatives.
template <class... Visitors>
struct overloaded : Visitors... {
  using Visitors::operator()...;
};
// The fuzzers' and the analyzer's clang does not yet deduce an aggregate's arguments by itself.
template <class... Visitors>
overloaded(Visitors...) -> overloaded<Visitors...>;

enum class option_kind { text, number, toggle };

constexpr option_kind kind_of(const option_target& target) {
  return std::visit(overloaded{
                        [](std::u16string options_record::*) { return option_kind::text; },
                        [](guarded<std::u16string> options_record::*) { return option_kind::text; },
                        [](int options_record::*) { return option_kind::number; },
                        [](std::atomic<int> options_record::*) { return option_kind::number; },
                        [](bit_word options_record::*) { return option_kind::number; },
                        [](const auto&) { return option_kind::toggle; },
                    },
                    target);
}

// The part of settings.cfg that keeps an option, in the file's order.
enum class saved {
  no,
  folders,       // one quoted line each, then a blank line
  texts,         // one quoted line each
  texts_if_set,  // the same, when not empty
  numbers,       // after a blank line, one line each
  switches,      // after a blank line, on one line, those that are on
};

// How the settings dump shows an option.
enum class print_style {
  quoted,      // name='value'
  plain,       // name=value
  log_folder,  // quoted, the folder the log went to
};

struct printed {
  int at = 0;  // its place in the dump, from 1; 0 for none
  print_style style = print_style::plain;
};

struct option_row {
  std::u16string_view name;
  option_target target;
  saved save = saved::no;
  printed print{};
  std::uint32_t also_flags = 0;           // set with it
  state_mode also_mode = STATEMODE_REAL;  // start_mode takes it, unless STATEMODE_REAL
};

inline constexpr option_row OPTION_TABLE[] = {
    {u"-drp_dir:", &options_record::drp_dir, saved::folders, {1, print_style::quoted}},
    {u"-index_dir:", &options_record::index_dir, saved::folders, {2, print_style::quoted}},
    {u"-output_dir:", &options_record::output_dir, saved::folders, {3, print_style::quoted}},
    {u"-data_dir:", &options_record::data_dir, saved::folders, {4, print_style::quoted}},
    {u"-log_dir:", &options_record::log_dir, saved::folders, {5, print_style::log_folder}},
    {u"-finish_cmd:", &options_record::finish_cmd, saved::texts},
    {u"-finishrb_cmd:", &options_record::finishrb_cmd, saved::texts},
    {u"-finish_upd_cmd:", &options_record::finish_upd_cmd},
    {u"-lang:", &options_record::lang, saved::texts, {7, print_style::plain}},
    {u"-theme:", &options_record::theme, saved::texts, {8, print_style::plain}},
    {u"-update_url:", &options_record::update_url, saved::texts_if_set},
    {u"-hintdelay:", &options_record::hintdelay, saved::numbers},
    {u"-port:", &options_record::port, saved::numbers},
    {u"-downlimit:", &options_record::downlimit, saved::numbers},
    {u"-uplimit:", &options_record::uplimit, saved::numbers},
    {u"-filters:", &options_record::filters, saved::numbers, {10, print_style::plain}},
    {u"-license", &options_record::license, saved::switches},
    {u"-expertmode", &options_record::expertmode, saved::switches, {9, print_style::plain}},
    {u"-norestorepnt", flag_bits{FLAG_NORESTOREPNT}, saved::switches, {16, print_style::plain}},
    {u"-showdrpnames1", flag_bits{FLAG_SHOWDRPNAMES1}, saved::switches},
    {u"-showdrpnames2", flag_bits{FLAG_SHOWDRPNAMES2}, saved::switches},
    {u"-checkupdates", flag_bits{FLAG_CHECKUPDATES}, saved::switches, {15, print_style::plain}},
    {u"-onlyupdates", flag_bits{FLAG_ONLYUPDATES}, saved::switches},
    {u"-verbose:", &options_record::log_verbose},
    {u"-v:", &options_record::virtual_osver},
    {u"-a:32", fixed_number{&options_record::virtual_arch, 32}},
    {u"-a:64", fixed_number{&options_record::virtual_arch, 64}},
    {u"-hwid:", &options_record::hwid},
    {u"-extractdir:",
     &options_record::extractdir,
     saved::no,
     {6, print_style::quoted},
     FLAG_EXTRACTDIR},
    {u"-ls:", &options_record::snapshot_file, saved::no, {}, 0, STATEMODE_SNAPSHOT},
    {u"-nofeaturescore", flag_bits{FLAG_NOFEATURESCORE}},
    {u"-preservecfg", flag_bits{FLAG_PRESERVECFG}},
    {u"-showconsole", flag_bits{FLAG_SHOWCONSOLE}},
    {u"-filtersp", flag_bits{FLAG_FILTERSP}},
    {u"-reindex", flag_bits{FLAG_REINDEX}},
    {u"-index_hr", flag_bits{FLAG_INDEX_HR}},
    {u"-nogui", flag_bits{FLAG_NOGUI | FLAG_AUTOCLOSE}},
    {u"-autoinstall", flag_bits{FLAG_AUTOINSTALL}, saved::no, {11, print_style::plain}},
    {u"-autoclose", flag_bits{FLAG_AUTOCLOSE}, saved::no, {12, print_style::plain}},
    {u"-autoupdate", flag_bits{FLAG_AUTOUPDATE}},
    {u"-nologfile", flag_bits{FLAG_NOLOGFILE}},
    {u"-nosnapshot", flag_bits{FLAG_NOSNAPSHOT}},
    {u"-nostamp", flag_bits{FLAG_NOSTAMP}},
    {u"-keepunpackedindex", flag_bits{FLAG_KEEPUNPACKEDINDEX}},
    {u"-keeptempfiles", flag_bits{FLAG_KEEPTEMPFILES}},
    {u"-disableinstall", flag_bits{FLAG_DISABLEINSTALL}, saved::no, {17, print_style::plain}},
    {u"-failsafe", flag_bits{FLAG_FAILSAFE}, saved::no, {13, print_style::plain}},
    {u"-delextrainfs", flag_bits{FLAG_DELEXTRAINFS}, saved::no, {14, print_style::plain}},
};

// The rows of the settings dump.
constexpr int PRINTED_OPTIONS = static_cast<int>(
    std::ranges::count_if(OPTION_TABLE, [](const option_row& row) { return row.print.at > 0; }));

// The flags that a switch sets; 0 for any other option.
constexpr std::uint32_t flags_of(const option_target& target) {
  return std::holds_alternative<flag_bits>(target) ? std::get<flag_bits>(target).bits : 0;
}

// Whether `other` stands in the way of `row`: as a text or a number whose name begins `row`'s it
// would take `row`'s argument, whatever the table's order; the two share a place in the dump; or
// `row` is a switch that sets just the flags that `other` sets.
constexpr bool clashes(const option_row& row, const option_row& other) {
  return (kind_of(other.target) != option_kind::toggle && row.name.starts_with(other.name)) ||
         (row.print.at > 0 && other.print.at == row.print.at) ||
         (flags_of(row.target) != 0 && flags_of(other.target) == flags_of(row.target));
}

// The table's order is no rule of matching: no two rows clash. A name's kind agrees with the part
// of settings.cfg that keeps it, and the dump has one row for each place. A switch sets flags of
// OPTION_FLAGS.
constexpr bool is_table_sound() {
  for (const option_row& row : OPTION_TABLE) {
    const option_kind kind = kind_of(row.target);
    if ((flags_of(row.target) | row.also_flags) & ~ALL_OPTION_FLAGS) return false;
    if ((kind == option_kind::toggle) == row.name.ends_with(u':')) return false;
    if (row.save == saved::switches && kind != option_kind::toggle) return false;
    if (row.save == saved::numbers && kind != option_kind::number) return false;
    if ((row.save == saved::folders || row.save == saved::texts ||
         row.save == saved::texts_if_set) &&
        kind != option_kind::text) {
      return false;
    }
    if (row.print.at < 0 || row.print.at > PRINTED_OPTIONS) return false;
    for (const option_row& other : OPTION_TABLE) {
      if (&other != &row && clashes(row, other)) return false;
    }
  }
  return true;
}
static_assert(is_table_sound());

// A text's value, or a number's; a switch is 1 when it is on.
struct option_value {
  bool operator==(const option_value&) const = default;

  std::u16string text;
  int number = 0;
};

// What an option holds now, with `flags` for the flags.
inline option_value value_of(const option_target& target, std::uint32_t flags) {
  return std::visit(
      overloaded{
          [](std::u16string options_record::*text) { return option_value{.text = options.*text}; },
          [](guarded<std::u16string> options_record::*text) {
            return option_value{.text = (options.*text).load()};
          },
          [](int options_record::*number) {
            return option_value{.text = {}, .number = options.*number};
          },
          [](std::atomic<int> options_record::*number) {
            return option_value{.text = {}, .number = options.*number};
          },
          [](bit_word options_record::*word) {
            return option_value{.text = {}, .number = static_cast<int>((options.*word).load())};
          },
          [&](flag_bits set) {
            return option_value{.text = {}, .number = (flags & set.bits) != 0};
          },
          [](std::atomic<bool> options_record::*on) {
            return option_value{.text = {}, .number = (options.*on).load()};
          },
          [](fixed_number number) {
            return option_value{.text = {}, .number = options.*number.member == number.value};
          },
      },
      target);
}

}  // namespace tarnel
