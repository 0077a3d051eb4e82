#include "ui/input/device_actions.h"

#include <algorithm>

#include "core/addresses.h"
#include "core/arguments.h"
#include "core/log.h"
#include "core/path.h"
#include "core/system.h"
#include "core/text.h"
#include "platform/codepage.h"
#include "platform/win32.h"

namespace tarnel {
namespace {

bool is_ascii_letter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The shell would hand an address to its protocol's program, and log on to a stranger's server.
bool is_plain_path_on_drive(std::u16string_view path) {
  constexpr std::u16string_view AFTER_LETTER = u":\\";
  return !path.empty() && is_ascii_letter(path[0]) && path.substr(1).starts_with(AFTER_LETTER) &&
         is_plain_relative_path(path.substr(1 + AFTER_LETTER.size()));
}

std::u16string url_escape(std::u16string_view text) {
  constexpr std::u16string_view UNRESERVED_MARKS = u"-._~";
  std::u16string escaped;
  for (const unsigned char byte : to_utf8(text)) {
    if (is_ascii_letter(byte) || is_digit(byte) ||
        UNRESERVED_MARKS.find(byte) != UNRESERVED_MARKS.npos) {
      escaped += byte;
    } else {
      escaped += format_text(u"%%%02X", byte);
    }
  }
  return escaped;
}

}  // namespace

void open_inf_file(std::u16string_view path) {
  if (!is_plain_path_on_drive(path) || !ends_with_nocase(path, u".inf")) {
    return log_err("ERROR in open_inf_file(): refused '%ws'\n", path);
  }
  run_command(path, u"", SW_SHOW, wait_mode::no_wait);
}

void locate_inf_file(std::u16string_view path) {
  if (!is_plain_path_on_drive(path)) {
    return log_err("ERROR in locate_inf_file(): refused '%ws'\n", path);
  }
  run_command(u"explorer.exe", u"/select," + quote_argument(path), SW_SHOW, wait_mode::no_wait);
}

void copy_to_clipboard(std::u16string_view text) {
  unique_any<HGLOBAL, GlobalFree> block{GlobalAlloc(GHND, (text.size() + 1) * sizeof(char16_t))};
  if (!block) return;
  std::ranges::copy(text, static_cast<char16_t*>(GlobalLock(block.get())));
  GlobalUnlock(block.get());

  if (!OpenClipboard(nullptr)) return print_error(GetLastError(), u"OpenClipboard");
  const scope_exit close{[] { CloseClipboard(); }};
  EmptyClipboard();
  if (SetClipboardData(CF_UNICODETEXT, block.get())) block.release();  // it is Windows' now
}

std::u16string catalog_search_address(std::u16string_view id) {
  return format_text(u"%s/v7/site/search.aspx?q=%s", CATALOG_SITE, url_escape(id));
}

void search_catalog(std::u16string_view id) {
  run_command(u"iexplore.exe", catalog_search_address(id), SW_SHOW, wait_mode::no_wait);
}

}  // namespace tarnel
