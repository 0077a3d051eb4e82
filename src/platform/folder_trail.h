// The folders of a walk down a tree, from where it began to where it is, known by what the system
// opens there, so that a link that leads back up to one of them is told at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class folder_trail {
 public:
  // Enters a folder below the last one entered. Only a folder that `may_close_circle` is asked
  // about, and with it each folder above it that has not been yet: so a walk looks at each folder
  // once, however deep it goes. True when it opens one of the folders above it.
  bool enter_closes_circle(std::u16string_view path, bool may_close_circle);
  // Leaves the last folder entered.
  void leave();

 private:
  struct identity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const identity&) const = default;
  };
  struct entered {
    std::u16string path;
    bool is_asked = false;
    std::optional<identity> opened;  // nothing where nothing opens
  };

  static const std::optional<identity>& opened(entered& folder);

  std::vector<entered> folders_;
};

}  // namespace tarnel
