// The suffixes by which an .inf file binds a section to a Windows version and processor.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarnel {

enum class decoration_arch { any, x86, amd64, never };

struct decoration {
  std::string_view text;
  int score;
  decoration_arch arch;
  std::uint32_t min_os;  // major * 10 + minor; 0 for any
};

// Index files and text indexes list decorations in this order.
inline constexpr decoration DECORATIONS[] = {
    {"nt.5", 50, decoration_arch::any, 50},
    {"ntx86.5", 150, decoration_arch::x86, 50},
    {"ntamd64.5", 150, decoration_arch::amd64, 50},
    {"ntia64.5", 150, decoration_arch::never, 50},
    {"nt.5.0", 50, decoration_arch::any, 50},
    {"ntx86.5.0", 150, decoration_arch::x86, 50},
    {"ntamd64.5.0", 150, decoration_arch::amd64, 50},
    {"ntia64.5.0", 150, decoration_arch::never, 50},
    {"nt.5.1", 51, decoration_arch::any, 51},
    {"ntx86.5.1", 151, decoration_arch::x86, 51},
    {"ntamd64.5.1", 151, decoration_arch::amd64, 51},
    {"ntia64.5.1", 151, decoration_arch::never, 51},
    {"nt.5.2", 52, decoration_arch::any, 52},
    {"ntx86.5.2", 152, decoration_arch::x86, 52},
    {"ntamd64.5.2", 152, decoration_arch::amd64, 52},
    {"ntia64.5.2", 152, decoration_arch::never, 52},
    {"nt.6", 60, decoration_arch::any, 60},
    {"ntx86.6", 160, decoration_arch::x86, 60},
    {"ntamd64.6", 160, decoration_arch::amd64, 60},
    {"ntia64.6", 160, decoration_arch::never, 60},
    {"nt.6.0", 60, decoration_arch::any, 60},
    {"ntx86.6.0", 160, decoration_arch::x86, 60},
    {"ntamd64.6.0", 160, decoration_arch::amd64, 60},
    {"ntia64.6.0", 160, decoration_arch::never, 60},
    {"nt.6.1", 61, decoration_arch::any, 61},
    {"ntx86.6.1", 161, decoration_arch::x86, 61},
    {"ntamd64.6.1", 161, decoration_arch::amd64, 61},
    {"ntia64.6.1", 161, decoration_arch::never, 61},
    {"nt.6.2", 62, decoration_arch::any, 62},
    {"ntx86.6.2", 162, decoration_arch::x86, 62},
    {"ntamd64.6.2", 162, decoration_arch::amd64, 62},
    {"ntia64.6.2", 162, decoration_arch::never, 62},
    {"nt.6.3", 63, decoration_arch::any, 63},
    {"ntx86.6.3", 163, decoration_arch::x86, 63},
    {"ntamd64.6.3", 163, decoration_arch::amd64, 63},
    {"ntia64.6.3", 163, decoration_arch::never, 63},
    {"nt", 10, decoration_arch::any, 0},
    {"ntx86", 100, decoration_arch::x86, 0},
    {"ntamd64", 100, decoration_arch::amd64, 0},
    {"ntia64", 100, decoration_arch::never, 0},
    {"nt..", 10, decoration_arch::any, 0},
    {"ntx86..", 100, decoration_arch::x86, 0},
    {"ntamd64..", 100, decoration_arch::amd64, 0},
    {"ntia64..", 100, decoration_arch::never, 0},
};

// The row of a lower-case section name's decoration ("intel.ntamd64.6.1"); -1 for none.
int calc_decor(std::string_view section);

}  // namespace tarnel
