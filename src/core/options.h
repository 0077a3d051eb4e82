// The run's options, as core/option_table.h parses and saves them. Plain members are written only
// while the options are parsed, before a second thread exists; what the window changes later is
// atomic or guarded. These flags stay as the user asked, and what the run makes of them has an
// owner of its own: FLAG_AUTOINSTALL the installer's `autoinstall`, FLAG_REINDEX and FLAG_INDEX_HR
// the builder's first-bundle requests, FLAG_AUTOUPDATE the updater, and FLAG_CHECKUPDATES asked for
// in the window the window's `gui_choices`. The exit code and a pending restart are the installer's
// `run_outcome`, and the machine that the list shows is the bundle builder's.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "core/guarded.h"

namespace tarnel {

// True when each is one bit of its word and no two are the same.
constexpr bool are_distinct_bits(std::span<const std::uint32_t> bits) {
  std::uint32_t seen = 0;
  for (const std::uint32_t bit : bits) {
    if (!std::has_single_bit(bit) || (seen & bit)) return false;
    seen |= bit;
  }
  return true;
}

// The bits of `flags`. 0x8 is free, and a new flag may take it: closing the gap would move every
// flag above it, and the flags keep their values.
constexpr std::uint32_t FLAG_REINDEX = 0x1;
constexpr std::uint32_t FLAG_PACKINDEXES = 0x2;
constexpr std::uint32_t FLAG_INDEX_HR = 0x4;
constexpr std::uint32_t FLAG_NOGUI = 0x10;
constexpr std::uint32_t FLAG_CHECKUPDATES = 0x20;
constexpr std::uint32_t FLAG_DISABLEINSTALL = 0x40;
constexpr std::uint32_t FLAG_AUTOINSTALL = 0x80;
constexpr std::uint32_t FLAG_FAILSAFE = 0x100;
constexpr std::uint32_t FLAG_AUTOCLOSE = 0x200;
constexpr std::uint32_t FLAG_NORESTOREPNT = 0x400;
constexpr std::uint32_t FLAG_NOLOGFILE = 0x800;
constexpr std::uint32_t FLAG_NOSNAPSHOT = 0x1000;
constexpr std::uint32_t FLAG_NOSTAMP = 0x2000;
constexpr std::uint32_t FLAG_NOFEATURESCORE = 0x4000;
constexpr std::uint32_t FLAG_PRESERVECFG = 0x8000;
constexpr std::uint32_t FLAG_EXTRACTDIR = 0x10000;
constexpr std::uint32_t FLAG_KEEPUNPACKEDINDEX = 0x20000;
constexpr std::uint32_t FLAG_KEEPTEMPFILES = 0x40000;
constexpr std::uint32_t FLAG_SHOWDRPNAMES1 = 0x80000;
constexpr std::uint32_t FLAG_PATHMODE = 0x100000;
constexpr std::uint32_t FLAG_SHOWCONSOLE = 0x200000;
constexpr std::uint32_t FLAG_DELEXTRAINFS = 0x400000;
constexpr std::uint32_t FLAG_SHOWDRPNAMES2 = 0x800000;
constexpr std::uint32_t FLAG_ONLYUPDATES = 0x1000000;
constexpr std::uint32_t FLAG_AUTOUPDATE = 0x2000000;
constexpr std::uint32_t FLAG_FILTERSP = 0x4000000;

// Every flag, so that the build fails when two share a bit; a new one is added here too.
inline constexpr std::uint32_t OPTION_FLAGS[] = {
    FLAG_REINDEX,           FLAG_PACKINDEXES,    FLAG_INDEX_HR,      FLAG_NOGUI,
    FLAG_CHECKUPDATES,      FLAG_DISABLEINSTALL, FLAG_AUTOINSTALL,   FLAG_FAILSAFE,
    FLAG_AUTOCLOSE,         FLAG_NORESTOREPNT,   FLAG_NOLOGFILE,     FLAG_NOSNAPSHOT,
    FLAG_NOSTAMP,           FLAG_NOFEATURESCORE, FLAG_PRESERVECFG,   FLAG_EXTRACTDIR,
    FLAG_KEEPUNPACKEDINDEX, FLAG_KEEPTEMPFILES,  FLAG_SHOWDRPNAMES1, FLAG_PATHMODE,
    FLAG_SHOWCONSOLE,       FLAG_DELEXTRAINFS,   FLAG_SHOWDRPNAMES2, FLAG_ONLYUPDATES,
    FLAG_AUTOUPDATE,        FLAG_FILTERSP,
};
static_assert(are_distinct_bits(OPTION_FLAGS));

constexpr std::uint32_t ALL_OPTION_FLAGS = [] {
  std::uint32_t all = 0;
  for (const std::uint32_t flag : OPTION_FLAGS) all |= flag;
  return all;
}();

// Scripts and settings give these as the number of "-verbose:", so each keeps its bit.
constexpr std::uint32_t LOG_VERBOSE_ARGS = 0x1;
constexpr std::uint32_t LOG_VERBOSE_SYSINFO = 0x2;
constexpr std::uint32_t LOG_VERBOSE_DEVICES = 0x4;
constexpr std::uint32_t LOG_VERBOSE_MATCHER = 0x8;
constexpr std::uint32_t LOG_VERBOSE_MANAGER = 0x10;
constexpr std::uint32_t LOG_VERBOSE_DRP = 0x20;
constexpr std::uint32_t LOG_VERBOSE_TIMES = 0x40;
constexpr std::uint32_t LOG_VERBOSE_LOG_ERR = 0x80;
constexpr std::uint32_t LOG_VERBOSE_LOG_CON = 0x100;
constexpr std::uint32_t LOG_VERBOSE_LAGCOUNTER = 0x200;
constexpr std::uint32_t LOG_VERBOSE_DEVSYNC = 0x400;
constexpr std::uint32_t LOG_VERBOSE_BATCH = 0x800;
constexpr std::uint32_t LOG_VERBOSE_DEFAULT = LOG_VERBOSE_LAGCOUNTER - 1;

// Every verbose bit, for the same check as the flags'.
inline constexpr std::uint32_t VERBOSE_BITS[] = {
    LOG_VERBOSE_ARGS,    LOG_VERBOSE_SYSINFO,    LOG_VERBOSE_DEVICES, LOG_VERBOSE_MATCHER,
    LOG_VERBOSE_MANAGER, LOG_VERBOSE_DRP,        LOG_VERBOSE_TIMES,   LOG_VERBOSE_LOG_ERR,
    LOG_VERBOSE_LOG_CON, LOG_VERBOSE_LAGCOUNTER, LOG_VERBOSE_DEVSYNC, LOG_VERBOSE_BATCH,
};
static_assert(are_distinct_bits(VERBOSE_BITS));

// The bits of the filters, which settings.cfg keeps as the number of "-filters:", so each keeps
// its bit. 0x1 is free: the first filters have the bit of their command, and no command is 0.
constexpr std::uint32_t FILTER_SHOW_MISSING = 0x2;
constexpr std::uint32_t FILTER_SHOW_NEWER = 0x4;
constexpr std::uint32_t FILTER_SHOW_CURRENT = 0x8;
constexpr std::uint32_t FILTER_SHOW_OLD = 0x10;
constexpr std::uint32_t FILTER_SHOW_BETTER = 0x20;
constexpr std::uint32_t FILTER_SHOW_WORSE_RANK = 0x40;
constexpr std::uint32_t FILTER_SHOW_NF_MISSING = 0x80;
constexpr std::uint32_t FILTER_SHOW_NF_UNKNOWN = 0x100;
constexpr std::uint32_t FILTER_SHOW_NF_STANDARD = 0x200;
constexpr std::uint32_t FILTER_SHOW_ONE = 0x400;
constexpr std::uint32_t FILTER_SHOW_DUP = 0x800;
constexpr std::uint32_t FILTER_SHOW_INVALID = 0x1000;
constexpr std::uint32_t FILTER_DEFAULT = FILTER_SHOW_MISSING | FILTER_SHOW_NEWER |
                                         FILTER_SHOW_BETTER | FILTER_SHOW_NF_MISSING |
                                         FILTER_SHOW_ONE;

// Every filter, each with its checkbox, command and rule in manager/filter_table.h.
inline constexpr std::uint32_t FILTER_BITS[] = {
    FILTER_SHOW_MISSING,     FILTER_SHOW_NEWER,      FILTER_SHOW_CURRENT,    FILTER_SHOW_OLD,
    FILTER_SHOW_BETTER,      FILTER_SHOW_WORSE_RANK, FILTER_SHOW_NF_MISSING, FILTER_SHOW_NF_UNKNOWN,
    FILTER_SHOW_NF_STANDARD, FILTER_SHOW_ONE,        FILTER_SHOW_DUP,        FILTER_SHOW_INVALID,
};
static_assert(are_distinct_bits(FILTER_BITS));

// Which machine the list shows.
enum state_mode : int {
  STATEMODE_REAL = 0,      // this one, scanned
  STATEMODE_SNAPSHOT = 2,  // the one that snapshot_file holds
};

// A word of bits that several threads change without losing each other's.
class bit_word {
 public:
  constexpr explicit bit_word(std::uint32_t bits) : bits_(bits) {}

  std::uint32_t load() const { return bits_; }
  void store(std::uint32_t bits) { bits_ = bits; }

  bool has(std::uint32_t any) const { return (bits_ & any) != 0; }
  void set(std::uint32_t bits) { bits_ |= bits; }
  void clear(std::uint32_t bits) { bits_ &= ~bits; }
  void toggle(std::uint32_t bits) { bits_ ^= bits; }
  void assign(std::uint32_t bits, bool on) { on ? set(bits) : clear(bits); }

 private:
  std::atomic<std::uint32_t> bits_;
};

struct options_record {
  std::u16string drp_dir = u"drivers";
  std::u16string index_dir = u"indexes\\TRN";
  std::u16string output_dir = u"indexes\\TRN\\txt";
  std::u16string data_dir = u"tools\\TRN";
  std::u16string log_dir = u"logs";  // as given; log_folder() is where the log went
  std::u16string extractdir;         // counts only with FLAG_EXTRACTDIR
  std::u16string finish_cmd;
  std::u16string finishrb_cmd;
  std::u16string finish_upd_cmd;
  std::u16string update_url;  // overrides the built-in address when not empty
  std::u16string hwid;        // accepted from callers that pass it, and not used
  std::u16string cfg_file;    // the options file that "-cfg:" named, in full

  guarded<std::u16string> lang;
  guarded<std::u16string> theme{u"(default)"};
  guarded<std::u16string> drpext_dir;  // a pack folder used in place of drp_dir
  guarded<std::u16string> snapshot_file{u"untitled.snp"};

  int hintdelay = 500;  // milliseconds
  int port = 50171;
  int downlimit = 0;  // KB/s, 0 for no limit
  int uplimit = 0;

  bit_word flags{FLAG_PACKINDEXES};
  bit_word log_verbose{LOG_VERBOSE_DEFAULT};
  bit_word filters{FILTER_DEFAULT};

  std::atomic<bool> license = false;  // the licence has been accepted
  std::atomic<bool> expertmode = false;
  std::atomic<int> virtual_arch = 0;   // 32 or 64; 0 for the machine's own
  std::atomic<int> virtual_osver = 0;  // major * 10 + minor; 0 for the machine's own
  // "-ls:" asks for the snapshot from the start. The bundle builder keeps the mode from then on.
  state_mode start_mode = STATEMODE_REAL;
};

inline options_record options;

}  // namespace tarnel
