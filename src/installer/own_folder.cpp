#include "installer/own_folder.h"

#include <chrono>
#include <thread>

#include "core/log.h"
#include "platform/own_files.h"

namespace tarnel {
namespace {

// A program that has just ended, or a virus scanner, holds a file for a moment longer.
bool remove_patiently(std::u16string_view folder) {
  constexpr int RETRIES = 5;
  constexpr std::chrono::milliseconds RETRY_PERIOD{100};
  for (int retry = 0; retry < RETRIES; ++retry) {
    if (remove_tree(folder)) return true;
    std::this_thread::sleep_for(RETRY_PERIOD);
  }
  return remove_tree(folder);
}

}  // namespace

std::optional<own_folder> own_folder::create(std::u16string path) {
  held_folder hold = make_protected_folder(path);
  if (!hold) return std::nullopt;
  own_file_add(path, own_kind::folder);
  return own_folder{std::move(path), std::move(hold)};
}

std::optional<own_folder> own_folder::create_like(std::u16string_view path) {
  constexpr int MAX_NAMES = 10000;
  std::u16string candidate{path};
  for (int number = 1; number <= MAX_NAMES; ++number) {
    if (auto folder = create(candidate)) return folder;
    if (!path_exists(candidate)) break;
    candidate = format_text(u"%s.%d", path, number);
  }
  log_err("Failed to create '%ws'\n", candidate);
  return std::nullopt;
}

own_folder::~own_folder() {
  if (!hold_) return;
  hold_.reset();
  if (!remove_patiently(path_)) log_err("Failed to remove '%ws'\n", path_);
  own_file_remove(path_);
}

}  // namespace tarnel
