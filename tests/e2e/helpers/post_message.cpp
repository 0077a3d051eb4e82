// post_message.exe CLASS MESSAGE WPARAM: posts to the top-level window of that class, as Windows
// would when something happens that Wine cannot stage.
#include <windows.h>

#include <cstdlib>

int main(int count, char** arguments) {
  const HWND window = count == 4 ? FindWindowA(arguments[1], nullptr) : nullptr;
  return window && PostMessageW(window, std::atoi(arguments[2]), std::atoi(arguments[3]), 0) ? 0
                                                                                             : 1;
}
