// A folder that this run has made, so that all in it is the run's own: it may be trusted, changed
// and removed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace tarnel {

class own_folder {
 public:
  // Nothing when the name is taken, by whatever, or the folder cannot be made.
  static std::optional<own_folder> create(std::u16string path);
  // Under the first free name of "path", "path.1", "path.2" and so on.
  static std::optional<own_folder> create_like(std::u16string_view path);

  own_folder(own_folder&&) = default;
  own_folder& operator=(own_folder&&) = delete;
  // Removes the folder with all that is in it.
  ~own_folder();

  const std::u16string& path() const { return path_; }

  // Leaves the folder on the disk for good.
  void keep() { hold_.reset(); }

 private:
  own_folder(std::u16string path, held_folder hold)
      : path_(std::move(path)), hold_(std::move(hold)) {}

  std::u16string path_;
  held_folder hold_;
};

}  // namespace tarnel
