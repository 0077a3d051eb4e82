#include "platform/environment.h"

#include "platform/win32.h"

#include <setupapi.h>

#include <bit>

namespace tarnel {

constexpr DWORD MAX_DESCRIPTION = 4096;

std::u16string environment_variable(std::u16string_view name) {
  return filled_text(MAX_SYSTEM_TEXT, [&](wchar_t* buffer, DWORD capacity) {
    GetEnvironmentVariableW(wide(std::u16string(name)), buffer, capacity);
  });
}

std::u16string expand_env(std::u16string_view text) {
  return filled_text(MAX_SYSTEM_TEXT - 1, [&](wchar_t* buffer, DWORD capacity) {
    ExpandEnvironmentStringsW(wide(std::u16string(text)), buffer, capacity);
  });
}

std::u16string computer_name() {
  return filled_text(MAX_COMPUTERNAME_LENGTH + 1,
                     [](wchar_t* buffer, DWORD capacity) { GetComputerNameW(buffer, &capacity); });
}

// The 32-bit program, which is linked as large-address-aware, addresses 2 GiB on a 32-bit Windows
// and 4 GiB on a 64-bit one.
memory_sizes system_memory() {
  constexpr std::uint64_t LEAST_ADDRESS_SPACE = 2ULL << 30;  // what any program has
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof(status);
  if (!GlobalMemoryStatusEx(&status)) return {LEAST_ADDRESS_SPACE, LEAST_ADDRESS_SPACE};
  return {status.ullTotalVirtual, status.ullTotalPhys};
}

std::u16string system_message(std::uint32_t code) {
  std::u16string message = filled_text(MAX_DESCRIPTION, [&](wchar_t* buffer, DWORD capacity) {
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, capacity, nullptr);
  });
  message.erase(message.find_last_not_of(u"\r\n ") + 1);
  return message;
}

std::u16string class_description(const guid_bytes& setup_class) {
  const auto guid = std::bit_cast<GUID>(setup_class);
  return filled_text(MAX_DESCRIPTION, [&](wchar_t* buffer, DWORD capacity) {
    SetupDiGetClassDescriptionW(&guid, buffer, capacity - 1, nullptr);
  });
}

}  // namespace tarnel
