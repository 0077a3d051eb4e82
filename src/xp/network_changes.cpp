#include "xp/network_changes.h"

namespace tarnel {

DWORD notify_address_change(notify_address_change_function* system_call, USHORT family,
                            void* callback, void* context, BOOLEAN notify_at_once, HANDLE* notice) {
  return system_call ? system_call(family, callback, context, notify_at_once, notice)
                     : ERROR_NOT_SUPPORTED;
}

DWORD cancel_change_notice(cancel_change_notice_function* system_call, HANDLE notice) {
  return system_call ? system_call(notice) : ERROR_NOT_SUPPORTED;
}

}  // namespace tarnel

extern "C" DWORD WINAPI NotifyUnicastIpAddressChange(USHORT family, void* callback, void* context,
                                                     BOOLEAN notify_at_once, HANDLE* notice) {
  using namespace tarnel;
  return notify_address_change(
      find_function<notify_address_change_function>(system_function::NotifyUnicastIpAddressChange),
      family, callback, context, notify_at_once, notice);
}

extern "C" DWORD WINAPI CancelMibChangeNotify2(HANDLE notice) {
  using namespace tarnel;
  return cancel_change_notice(
      find_function<cancel_change_notice_function>(system_function::CancelMibChangeNotify2),
      notice);
}
