// A folder of a test's own, which is removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "core/format.h"
#include "core/path.h"
#include "platform/files.h"

namespace tarnel {

class temp_folder {
 public:
  temp_folder() : path_(format_text(u"%starnel_%08x", testing::TempDir(), std::random_device{}())) {
    std::ranges::replace(path_, u'/', u'\\');
    EXPECT_TRUE(make_folder(path_));
  }
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;
  ~temp_folder() { remove_tree(path_); }

  const std::u16string& path() const { return path_; }
  std::u16string path(std::u16string_view name) const { return join_path(path_, name); }

  // Creates the file and the folders above it, and returns its path.
  std::u16string write(std::u16string_view name, std::string_view contents) const {
    const std::u16string file = path(name);
    mkdir_r(folder_part(file));
    EXPECT_TRUE(replace_file(file, contents));
    return file;
  }

 private:
  std::u16string path_;
};

}  // namespace tarnel
