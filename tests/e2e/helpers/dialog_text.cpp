// dialog_text.exe TITLE ID: prints the text of a control of the dialog with that title.
#include <windows.h>

#include <cstdio>
#include <iterator>

int main() {
  int count = 0;
  wchar_t** const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  const HWND dialog = count == 3 ? FindWindowW(L"#32770", arguments[1]) : nullptr;
  if (!dialog) return 1;
  wchar_t text[4096];
  GetDlgItemTextW(dialog, _wtoi(arguments[2]), text, static_cast<int>(std::size(text)));
  char bytes[4 * std::size(text)];
  WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
  std::fputs(bytes, stdout);
  return 0;
}
