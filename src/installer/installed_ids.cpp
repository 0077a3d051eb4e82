#include "installer/installed_ids.h"

#include "core/log.h"
#include "core/path.h"
#include "core/text.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/own_files.h"

namespace tarnel {
namespace {

// Room for more IDs than any machine has devices.
constexpr std::size_t MAX_FILE_SIZE = 16 * 1024 * 1024;

}  // namespace

void installedid_reset(std::u16string_view file) {
  mkdir_r(folder_part(file));
  delete_file(file);
}

void installedid_add(std::u16string_view file, std::u16string_view hwid) {
  mkdir_r(folder_part(file));
  own_file_add(file, own_kind::written);
  const unique_file ids = open_file(file, "ab");
  const std::string line = to_ansi(hwid) + "\r\n";
  if (!ids || std::fputs(line.c_str(), ids.get()) < 0 || std::fflush(ids.get()) != 0) {
    log_err("Failed to create '%ws'\n", file);
  }
}

bool installedid_contains(std::u16string_view file, std::u16string_view text) {
  const std::optional<std::string> ids = read_file(file, MAX_FILE_SIZE);
  if (!ids) log_err("Failed to open '%ws'\n", file);
  return ids && !ids->empty() && contains(from_ansi(*ids), text);
}

}  // namespace tarnel
