#include "ui/win32/monitor.h"

#include <share.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>

#include "core/log.h"
#include "core/path.h"
#include "manager/activity.h"
#include "platform/files.h"
#include "platform/own_files.h"
#include "platform/win32.h"

namespace tarnel {

struct monitor : OVERLAPPED {
  std::u16string folder;
  monitor_depth depth;
  monitor_client client;
  unique_hfile directory;
  bool pending = false;  // Windows holds this record until the completion routine has run
  bool stopping = false;
  alignas(FILE_NOTIFY_INFORMATION) std::array<std::byte, 0x8000> changes;
};

namespace {

constexpr DWORD WATCHED_CHANGES = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE;
constexpr DWORD PAUSE_MS = 5;
// Longer names reach the client cut to this: MAX_PATH less the terminator.
constexpr std::size_t MAX_NAME = MAX_PATH - 1;

enum readiness { FILE_UNREADABLE, FILE_IN_USE, FILE_READY };

struct probe {
  readiness state = FILE_UNREADABLE;
  std::int64_t size = -1;
};

// The size of a file that opens with this sharing, else -1.
std::int64_t size_when_opened(const std::u16string& path, int sharing) {
  const unique_file file{_wfsopen(wide(path), L"rb", sharing)};
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return -1;
  return ftello64(file.get());
}

probe probe_file(const std::u16string& path) {
  if (const auto size = size_when_opened(path, _SH_DENYRW); size >= 0) return {FILE_READY, size};
  const std::int64_t size = size_when_opened(path, _SH_DENYNO);
  if (size < 0) return {};
  Sleep(PAUSE_MS);  // its writer may be just about to close it
  return {size_when_opened(path, _SH_DENYRW) >= 0 ? FILE_READY : FILE_IN_USE, size};
}

bool is_worth_telling(DWORD action, readiness state) {
  return action == FILE_ACTION_REMOVED || (action == FILE_ACTION_MODIFIED && state == FILE_READY) ||
         (action == FILE_ACTION_ADDED && state == FILE_UNREADABLE);
}

void report_change(const monitor& watch, DWORD action, std::u16string_view name) {
  const std::u16string path = join_path(watch.folder, name);
  errno = 0;
  const probe file = probe_file(path);
  const int error = errno;
  const bool tell = is_worth_telling(action, file.state);
  log_con("%sMONITOR: a:%d,m:%d,e:%02d,%9d,'%ws'\n", tell ? "+" : "-", action, file.state, error,
          file.size, path);
  if (tell && watch.client) watch.client(name);
}

void report_changes(const monitor& watch) {
  for (const std::byte* at = watch.changes.data();;) {
    const auto& change = *reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(at);
    const std::u16string_view name{reinterpret_cast<const char16_t*>(change.FileName),
                                   change.FileNameLength / sizeof(char16_t)};
    // The run's own writes, its log above all, would feed the watch that logs them.
    if (!is_own_file(watch.folder, name)) {
      report_change(watch, change.Action, name.substr(0, MAX_NAME));
    }
    if (change.NextEntryOffset == 0) return;
    at += change.NextEntryOffset;
  }
}

void monitor_refresh(monitor& watch);

void CALLBACK monitor_callback(DWORD error, DWORD size, OVERLAPPED* request) {
  auto& watch = static_cast<monitor&>(*request);
  watch.pending = false;
  if (watch.stopping) return;
  if (!monitors_muted) {
    const bool overflowed = error == ERROR_NOTIFY_ENUM_DIR || (error == ERROR_SUCCESS && size == 0);
    if (overflowed) {
      if (watch.client) watch.client({});
    } else if (error == ERROR_SUCCESS) {
      report_changes(watch);
    }
  }
  monitor_refresh(watch);
}

void monitor_refresh(monitor& watch) {
  watch.pending = ReadDirectoryChangesW(
      watch.directory.get(), watch.changes.data(), static_cast<DWORD>(watch.changes.size()),
      watch.depth == monitor_depth::subtree, WATCHED_CHANGES, nullptr, &watch, monitor_callback);
}

}  // namespace

unique_monitor monitor_start(std::u16string_view folder, monitor_depth depth,
                             monitor_client client) {
  unique_monitor watch{new monitor{}};
  watch->folder = folder;
  watch->depth = depth;
  watch->client = std::move(client);
  watch->directory.reset(CreateFileW(wide(watch->folder), FILE_LIST_DIRECTORY,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr));
  if (watch->directory) monitor_refresh(*watch);
  if (!watch->pending) watch.reset();
  return watch;
}

void monitor_stop::operator()(monitor* watch) const {
  watch->stopping = true;
  if (watch->pending) CancelIo(watch->directory.get());
  while (watch->pending) SleepEx(PAUSE_MS, TRUE);
  delete watch;
}

}  // namespace tarnel
