#include "scan/registry.h"

#include "core/bytes.h"

namespace tarnel {
namespace {

constexpr DWORD MAX_KEY_NAME = 256;  // with its terminator

bool holds_text(const registry_value& value) {
  return value.type == REG_SZ || value.type == REG_EXPAND_SZ || value.type == REG_MULTI_SZ;
}

}  // namespace

std::u16string registry_value::text() const {
  return holds_text(*this) ? utf16_text(bytes) : std::u16string{};
}

std::u16string registry_value::text_list() const {
  std::u16string list;
  if (!holds_text(*this)) return list;
  for (std::size_t start = 0; start < bytes.size(); start = list.size() * sizeof(char16_t)) {
    const std::u16string member = utf16_text(std::string_view{bytes}.substr(start));
    if (member.empty()) break;
    list += member + u'\0';
  }
  return list;
}

std::uint32_t registry_value::number() const {
  return type == REG_DWORD ? byte_reader{bytes}.read<std::uint32_t>().value_or(0) : 0;
}

LSTATUS open_key(HKEY parent, const std::u16string& name, REGSAM access, unique_key& key) {
  return RegOpenKeyExW(parent, wide(name), 0, access, out_param{key});
}

std::vector<std::u16string> subkey_names(HKEY key) {
  std::vector<std::u16string> names;
  wchar_t name[MAX_KEY_NAME];
  for (DWORD index = 0; RegEnumKeyW(key, index, name, MAX_KEY_NAME) == ERROR_SUCCESS; ++index) {
    names.push_back(from_wide(name));
  }
  return names;
}

LSTATUS measure_value(HKEY key, const char16_t* name, registry_value& value) {
  DWORD size = 0;
  const LSTATUS status = RegQueryValueExW(key, wide(name), nullptr, nullptr, nullptr, &size);
  if (status == ERROR_SUCCESS) value.bytes.assign(size, '\0');
  return status;
}

LSTATUS fill_value(HKEY key, const char16_t* name, registry_value& value) {
  auto size = static_cast<DWORD>(value.bytes.size());
  const LSTATUS status =
      RegQueryValueExW(key, wide(name), nullptr, &value.type, value.buffer(), &size);
  value.bytes.resize(status == ERROR_SUCCESS ? size : 0);
  return status;
}

registry_value read_value(HKEY parent, const std::u16string& subkey, const char16_t* name) {
  unique_key key;
  registry_value value;
  if (open_key(parent, subkey, KEY_QUERY_VALUE, key) == ERROR_SUCCESS &&
      measure_value(key.get(), name, value) == ERROR_SUCCESS) {
    fill_value(key.get(), name, value);
  }
  return value;
}

}  // namespace tarnel
