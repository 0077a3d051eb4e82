// One driver to install, copied out of the item list, and the command that extracts it.
#pragma once

#include <compare>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "archive/extraction.h"
#include "manager/manager.h"

namespace tarnel {

struct install_job {
  std::u16string pack_folder;
  std::u16string pack_name;
  std::u16string inf_folder;  // inside the pack; ends in a backslash unless it is empty
  std::u16string inf_name;
  std::u16string hwid;
  bool index_only = false;

  std::u16string pack_path() const;
  // The driver's folder and its .inf file, once the pack lies unpacked in `root`.
  std::u16string folder_in(std::u16string_view root) const;
  std::u16string inf_in(std::u16string_view root) const;

  // Loose drivers lie unpacked in the pack folder.
  bool is_loose() const { return pack_name == UNPACKED_NAME; }

  // A job is still the same once its pack has been downloaded.
  auto identity() const { return std::tie(pack_folder, pack_name, inf_folder, inf_name, hwid); }
  bool operator==(const install_job& other) const { return identity() == other.identity(); }
  auto operator<=>(const install_job& other) const { return identity() <=> other.identity(); }
};

// Whether a pass takes the item: it is a driver, ticked and shown.
bool is_due(const itembar& item);

install_job job_of(const hwidmatch& match);

// Whether the names, which come from a pack or an index file, mean only themselves: they can
// neither change a command nor lead out of a folder.
bool has_plain_names(const install_job& job);

// What extracting the folders of the job's pack into `root` asks for. The empty folder is the whole
// pack.
extraction_request extraction_of(const install_job& job, std::span<const std::u16string> folders,
                                 std::u16string_view root);

}  // namespace tarnel
