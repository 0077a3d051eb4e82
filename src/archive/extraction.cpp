#include "archive/extraction.h"

#include <algorithm>

#include "core/format.h"
#include "platform/long_path_mark.h"

namespace tarnel {
namespace {

// 7-Zip takes such a word for a switch or for a list file, even in quotes.
bool looks_like_switch(std::u16string_view word) {
  return word.starts_with(u'-') || word.starts_with(u'@');
}

}  // namespace

std::u16string extraction_command(const extraction_request& request) {
  std::u16string pack = with_long_path_mark(request.pack);
  if (looks_like_switch(pack)) pack.insert(0, u".\\");
  std::u16string command =
      format_text(u"app x -y \"%s\" -o\"%s\"", pack, with_long_path_mark(request.target));
  if (std::ranges::any_of(request.folders, looks_like_switch)) command += u" --";
  for (const std::u16string& folder : request.folders) command += format_text(u" \"%s\"", folder);
  return command;
}

}  // namespace tarnel
