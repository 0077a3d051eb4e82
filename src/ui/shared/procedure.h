// Joins a function that handles messages to a window class.
#pragma once

#include <optional>
#include <string_view>

#include "platform/win32.h"

namespace tarnel {

struct ui_state;

struct window_message {
  HWND window;
  UINT id;
  WPARAM wparam;
  LPARAM lparam;

  // What lParam points at, for the messages that carry a record.
  template <typename Record>
  Record& record() const {
    return *reinterpret_cast<Record*>(lparam);
  }
};

// Nothing leaves the message to Windows.
using message_result = std::optional<LRESULT>;
using message_handler = message_result (*)(ui_state& ui, const window_message& message);

// The window must have been created with its ui_state as the creation parameter. `label` names it
// in the log when a message took long.
LRESULT dispatch(message_handler handler, std::string_view label, const window_message& message);

}  // namespace tarnel
