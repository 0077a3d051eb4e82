// prompt.exe <title> <width> <height> <x> <y> <button width> <button height>: shows a window
// without a frame that holds one button, and ends when that is pressed.

#include <windows.h>

#include <cstdlib>

namespace {

LRESULT CALLBACK prompt_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) PostQuitMessage(0);
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

int main(int count, char** words) {
  if (count != 8) return 2;
  const auto number = [&](int index) { return std::atoi(words[index]); };

  WNDCLASSA prompt_class{};
  prompt_class.lpfnWndProc = prompt_procedure;
  prompt_class.lpszClassName = "prompt";
  RegisterClassA(&prompt_class);
  const HWND prompt = CreateWindowA("prompt", words[1], WS_POPUP, 40, 60, number(2), number(3),
                                    nullptr, nullptr, nullptr, nullptr);
  CreateWindowA("BUTTON", "Install anyway", WS_CHILD | WS_VISIBLE, number(4), number(5), number(6),
                number(7), prompt, nullptr, nullptr, nullptr);
  ShowWindow(prompt, SW_SHOW);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
