// The filter checkboxes, each written once: the bit of the filters that it is, the command that its
// panel row sends, its text and the rule by which it filters. The mask of all filters, the rows of
// the filter panels, the commands that toggle a filter and the status rules of manager_filter all
// follow from this table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/options.h"
#include "matcher/hwidmatch.h"
#include "vault/language_keys.h"

namespace tarnel {

// How a filter takes part in manager_filter. The rule also chooses the panel of its checkbox.
enum class filter_rule {
  offers,         // found: a driver with the status, when it is worth offering
  offers_always,  // found: a driver with the status, worth it or not
  lists_device,   // not found: a device without candidate that has the status
  shapes_list,    // special: how many drivers show, and which are dropped (manager_filter)
};

struct filter_row {
  std::uint32_t bit;  // of the filters
  int command;        // that its checkbox sends in WM_COMMAND; never another command's id
  string_id text;     // the hint is the key after it
  filter_rule rule;
  std::uint32_t status = 0;  // the status that it lets through, for the first three rules
};

// In the order of the panels' rows. The first twelve have bit n and command n; a new filter takes
// a free bit and an id that ui/layout/command_ids.h leaves free.
inline constexpr filter_row FILTER_TABLE[] = {
    {FILTER_SHOW_MISSING, 1, STR_SHOW_MISSING, filter_rule::offers_always, STATUS_MISSING},
    {FILTER_SHOW_NEWER, 2, STR_SHOW_NEWER, filter_rule::offers, STATUS_NEW},
    {FILTER_SHOW_CURRENT, 3, STR_SHOW_CURRENT, filter_rule::offers, STATUS_CURRENT},
    {FILTER_SHOW_OLD, 4, STR_SHOW_OLD, filter_rule::offers, STATUS_OLD},
    {FILTER_SHOW_BETTER, 5, STR_SHOW_BETTER, filter_rule::offers, STATUS_BETTER},
    {FILTER_SHOW_WORSE_RANK, 6, STR_SHOW_WORSE_RANK, filter_rule::offers, STATUS_WORSE},
    {FILTER_SHOW_NF_MISSING, 7, STR_SHOW_NF_MISSING, filter_rule::lists_device, STATUS_NF_MISSING},
    {FILTER_SHOW_NF_UNKNOWN, 8, STR_SHOW_NF_UNKNOWN, filter_rule::lists_device, STATUS_NF_UNKNOWN},
    {FILTER_SHOW_NF_STANDARD, 9, STR_SHOW_NF_STANDARD, filter_rule::lists_device,
     STATUS_NF_STANDARD},
    {FILTER_SHOW_ONE, 10, STR_SHOW_ONE, filter_rule::shapes_list},
    {FILTER_SHOW_DUP, 11, STR_SHOW_DUP, filter_rule::shapes_list},
    {FILTER_SHOW_INVALID, 12, STR_SHOW_INVALID, filter_rule::shapes_list},
};

constexpr std::uint32_t ALL_FILTERS = [] {
  std::uint32_t all = 0;
  for (const filter_row& filter : FILTER_TABLE) all |= filter.bit;
  return all;
}();

// The filter whose checkbox sends this command, or null.
constexpr const filter_row* filter_of_command(int command) {
  const auto* found = std::ranges::find(FILTER_TABLE, command, &filter_row::command);
  return found == std::end(FILTER_TABLE) ? nullptr : found;
}

constexpr bool is_filter_command(int command) {
  return filter_of_command(command) != nullptr;
}

// Whether any filter of this rule that is on lets this status through.
constexpr bool filters_admit(filter_rule rule, std::uint32_t filters, std::uint32_t status) {
  return std::ranges::any_of(FILTER_TABLE, [&](const filter_row& filter) {
    return filter.rule == rule && (filters & filter.bit) && (status & filter.status);
  });
}

// Each filter of FILTER_BITS has one row, with a command and a text of its own, the status rules
// have a status, and the default chooses only filters.
constexpr bool is_filter_table_sound() {
  if (std::size(FILTER_TABLE) != std::size(FILTER_BITS)) return false;
  for (const filter_row& filter : FILTER_TABLE) {
    if (std::ranges::find(FILTER_BITS, filter.bit) == std::end(FILTER_BITS)) return false;
    if (filter.command <= 0) return false;
    if ((filter.rule == filter_rule::shapes_list) != (filter.status == 0)) return false;
    for (const filter_row& other : FILTER_TABLE) {
      if (&other == &filter) continue;
      if (other.bit == filter.bit || other.command == filter.command) return false;
      if (other.text == filter.text) return false;
    }
  }
  return (FILTER_DEFAULT & ~ALL_FILTERS) == 0;
}
static_assert(is_filter_table_sound());

}  // namespace tarnel
