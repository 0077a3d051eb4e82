// Reading the registry. Any program can write anything there, so a value is trusted in neither its
// type nor its length nor its terminators.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32.h"

namespace tarnel {

// A value, or a device property, as it is stored.
struct registry_value {
  DWORD type = REG_NONE;
  std::string bytes;

  BYTE* buffer() { return reinterpret_cast<BYTE*>(bytes.data()); }

  // Each is empty, or 0, for a value of another kind.
  std::u16string text() const;
  std::u16string text_list() const;  // every member ends in a zero character
  std::uint32_t number() const;
};

LSTATUS open_key(HKEY parent, const std::u16string& name, REGSAM access, unique_key& key);
std::vector<std::u16string> subkey_names(HKEY key);

// Reading takes two steps: the first makes room in `value`, the second fills it.
LSTATUS measure_value(HKEY key, const char16_t* name, registry_value& value);
LSTATUS fill_value(HKEY key, const char16_t* name, registry_value& value);

// Both steps, for a value of a subkey; empty when anything fails.
registry_value read_value(HKEY parent, const std::u16string& subkey, const char16_t* name);

}  // namespace tarnel
