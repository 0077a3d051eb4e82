// add_devices.exe FILE: registers the devices that hardware.py lists in a file, as words:
//   device INSTANCE-ID CLASS-GUID    begins a device, which the lines below describe
//   property NUMBER HEX-BYTES        a SetupAPI property
//   hardware NAME TYPE HEX-BYTES     a value of the device's own key
//   driver NAME TYPE HEX-BYTES       a value of its driver's key
#include <windows.h>

#include <objbase.h>
#include <setupapi.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::wstring next_word(std::istream& words) {
  std::string word;
  words >> word;
  return {word.begin(), word.end()};
}

DWORD next_number(std::istream& words) {
  return std::stoul(next_word(words));
}

std::vector<BYTE> next_bytes(std::istream& words) {
  const std::wstring digits = next_word(words);
  std::vector<BYTE> bytes;
  for (std::size_t at = 0; at < digits.size(); at += 2) {
    bytes.push_back(static_cast<BYTE>(std::stoul(digits.substr(at, 2), nullptr, 16)));
  }
  return bytes;
}

class registrar {
 public:
  bool obey(const std::wstring& verb, std::istream& words) {
    if (verb == L"device") return begin_device(words);
    if (verb == L"property") return set_property(words);
    return set_value(verb == L"driver" ? DIREG_DRV : DIREG_DEV, words);
  }

 private:
  bool begin_device(std::istream& words) {
    const std::wstring instance = next_word(words);
    GUID setup_class{};
    device_.cbSize = sizeof device_;
    return SUCCEEDED(IIDFromString(next_word(words).c_str(), &setup_class)) &&
           SetupDiCreateDeviceInfoW(set_, instance.c_str(), &setup_class, nullptr, nullptr, 0,
                                    &device_) &&
           SetupDiRegisterDeviceInfo(set_, &device_, 0, nullptr, nullptr, nullptr);
  }

  bool set_property(std::istream& words) {
    const DWORD property = next_number(words);
    const std::vector<BYTE> bytes = next_bytes(words);
    return SetupDiSetDeviceRegistryPropertyW(set_, &device_, property, bytes.data(),
                                             static_cast<DWORD>(bytes.size()));
  }

  bool set_value(DWORD which_key, std::istream& words) {
    const std::wstring name = next_word(words);
    const DWORD type = next_number(words);
    const std::vector<BYTE> bytes = next_bytes(words);
    const HKEY key =
        SetupDiCreateDevRegKeyW(set_, &device_, DICS_FLAG_GLOBAL, 0, which_key, nullptr, nullptr);
    const LSTATUS status =
        RegSetValueExW(key, name.c_str(), 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
  }

  HDEVINFO set_ = SetupDiCreateDeviceInfoList(nullptr, nullptr);
  SP_DEVINFO_DATA device_{};
};

}  // namespace

int main(int count, char** arguments) {
  std::ifstream words{count == 2 ? arguments[1] : ""};
  if (!words) return 2;
  registrar devices;
  for (std::wstring verb = next_word(words); words; verb = next_word(words)) {
    if (!devices.obey(verb, words)) {
      std::printf("\"%ls\" failed with error %lX\n", verb.c_str(), GetLastError());
      return 1;
    }
  }
}
