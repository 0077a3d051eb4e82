// The language in use: every text that the user reads. Any thread may read it while the window
// thread applies another language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vault/language_keys.h"
#include "vault/vault.h"

namespace tarnel {

// The text of a row; empty when the row holds no text. A NUL ends it, except in the file-dialog
// filter STR_OPENSNAPSHOT, which keeps its NULs and always ends with two.
std::u16string lang_text(string_id id);

// The number in a row; 0 when the row holds no number.
int lang_number(string_id id);

// Applies the built-in texts, then the file at `path` unless that is empty. Does nothing with
// FLAG_NOGUI.
void lang_set(std::u16string_view path);

// The entries of the language list: the files in `folder`, then the automatic choice for `locale`,
// which is always the last entry. Empty with FLAG_NOGUI. The language in use stays as it is.
std::vector<vault_choice> lang_enum(std::u16string_view folder, std::uint32_t locale);

}  // namespace tarnel
