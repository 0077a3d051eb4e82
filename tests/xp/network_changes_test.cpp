#include "xp/network_changes.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// Never called: only its address is compared.
void WINAPI on_change(void*, void*, int) {}

// What the stand-ins of the system's functions were given.
struct notify_call {
  USHORT family;
  void* callback;
  void* context;
  BOOLEAN notify_at_once;
};
notify_call notified;
HANDLE cancelled;
// Not a real handle, just a value that is easy to recognise when it comes back.
const HANDLE NOTICE = reinterpret_cast<HANDLE>(0x1234);

DWORD WINAPI notify_stand_in(USHORT family, void* callback, void* context, BOOLEAN notify_at_once,
                             HANDLE* notice) {
  notified = {family, callback, context, notify_at_once};
  *notice = NOTICE;
  return NO_ERROR;
}

DWORD WINAPI cancel_stand_in(HANDLE notice) {
  cancelled = notice;
  return NO_ERROR;
}

// XP lacks both functions: libtorrent is told so, and finds its notice empty.
TEST(network_changes, without_the_system_s_functions_the_notice_stays_empty) {
  HANDLE notice = nullptr;
  EXPECT_EQ(notify_address_change(nullptr, AF_UNSPEC, reinterpret_cast<void*>(on_change), nullptr,
                                  FALSE, &notice),
            ERROR_NOT_SUPPORTED);
  EXPECT_EQ(notice, nullptr);
  EXPECT_EQ(cancel_change_notice(nullptr, notice), ERROR_NOT_SUPPORTED);
}

TEST(network_changes, with_them_the_notice_is_the_system_s) {
  constexpr USHORT IPV6 = 23;
  // Only the address matters, as the context must arrive as the same pointer.
  int context = 0;
  HANDLE notice = nullptr;
  EXPECT_EQ(notify_address_change(notify_stand_in, IPV6, reinterpret_cast<void*>(on_change),
                                  &context, TRUE, &notice),
            NO_ERROR);
  EXPECT_EQ(notice, NOTICE);
  EXPECT_EQ(notified.family, IPV6);
  EXPECT_EQ(notified.callback, reinterpret_cast<void*>(on_change));
  EXPECT_EQ(notified.context, &context);
  // The test above passes FALSE; TRUE here differs from the zero that notified starts with.
  EXPECT_TRUE(notified.notify_at_once);
  EXPECT_EQ(cancel_change_notice(cancel_stand_in, notice), NO_ERROR);
  EXPECT_EQ(cancelled, NOTICE);
}

}  // namespace
}  // namespace tarnel
