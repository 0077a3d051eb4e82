// The theme in use: every size, colour and picture name of the windows. Any thread may read it
// while the window thread applies another theme. Its values come from a file that anybody may have
// written, so a reader must be ready for any number.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "vault/theme_keys.h"
#include "vault/vault.h"

namespace tarnel {

// The text of a row; empty when the row holds no text or no theme has been applied.
std::u16string theme_text(theme_key key);

// The number in a row; 0 when the row holds no number or no theme has been applied.
int theme_number(theme_key key);

// A number of pixels, cut to what GDI can draw, so that sums of lengths cannot overflow.
inline int theme_length(theme_key key) {
  constexpr int LONGEST = 32767;
  return std::clamp(theme_number(key), -LONGEST, LONGEST);
}

// Applies the built-in theme, then the file at `path` unless that is empty. The caller reloads the
// pictures. Does nothing with FLAG_NOGUI.
void theme_set(std::u16string_view path);

// The entries of the theme list: the files in `folder`, or the built-in theme when there are none.
// Empty with FLAG_NOGUI. The theme in use stays as it is.
std::vector<vault_choice> theme_enum(std::u16string_view folder);

}  // namespace tarnel
