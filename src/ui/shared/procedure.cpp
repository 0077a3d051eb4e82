#include "ui/shared/procedure.h"

#include "core/log.h"
#include "core/options.h"
#include "platform/clock.h"

namespace tarnel {
namespace {

constexpr int LAG_MS = 20;

// Null for the few messages that come before WM_NCCREATE.
ui_state* state_of(const window_message& message) {
  if (message.id == WM_NCCREATE) {
    SetWindowLongPtrW(message.window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(message.record<CREATESTRUCTW>().lpCreateParams));
  }
  return reinterpret_cast<ui_state*>(GetWindowLongPtrW(message.window, GWLP_USERDATA));
}

// A "D" behind the label says that the time went to DefWindowProcW.
void guilag_log(std::string_view label, bool handled, tick start, UINT message) {
  const int lag = milliseconds_since(start);
  if (lag > LAG_MS && options.log_verbose.has(LOG_VERBOSE_LAGCOUNTER)) {
    log_con("GUI lag in %s%s[%X]: %ld\n", label, handled ? "" : "D", message, lag);
  }
}

}  // namespace

LRESULT dispatch(message_handler handler, std::string_view label, const window_message& message) {
  if (message.id == WM_ERASEBKGND) return TRUE;  // every window paints all of itself

  const tick start = tick_count();
  ui_state* ui = state_of(message);
  const message_result handled = ui ? handler(*ui, message) : std::nullopt;
  const LRESULT result =
      handled ? *handled
              : DefWindowProcW(message.window, message.id, message.wparam, message.lparam);
  guilag_log(label, handled.has_value(), start, message.id);
  return result;
}

}  // namespace tarnel
