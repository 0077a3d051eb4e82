// The installed-ID file: the hardware ID of each driver that a run has installed, one a line, for
// a later run to ask about.
#pragma once

#include <string_view>

namespace tarnel {

// Deletes what an earlier run has left.
void installedid_reset(std::u16string_view file);

void installedid_add(std::u16string_view file, std::u16string_view hwid);

// Whether a line contains the text, in the same letter case.
bool installedid_contains(std::u16string_view file, std::u16string_view text);

}  // namespace tarnel
