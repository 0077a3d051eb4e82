// Where drivers are extracted to. The place may be shared with other people's files, so everything
// goes into folders that are newly made: nothing that was there is replaced, trusted or removed.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "installer/job.h"
#include "installer/own_folder.h"

namespace tarnel {

// The room for one extraction. Dropping it removes whatever was extracted.
struct extraction_site {
  std::u16string root;  // stands for the top of the pack
  std::vector<own_folder> made;
};

class extraction_folder {
 public:
  // In the user's folder, or when that is empty in a folder "TRN" under this machine's TEMP.
  // Nothing is created before it is needed.
  explicit extraction_folder(std::u16string_view users_folder = {});
  extraction_folder(const extraction_folder&) = delete;
  extraction_folder& operator=(const extraction_folder&) = delete;
  // Removes all that was created here.
  ~extraction_folder();

  // Makes room for these folders of a pack: in the extraction folder itself if their names are
  // free there, else in a new subfolder.
  std::optional<extraction_site> make_site(std::span<const std::u16string> folders);
  std::optional<own_folder> make_subfolder();

  // Takes over a site into which the folders of the pack have been extracted whole.
  void add(extraction_site site, std::u16string pack_path, std::vector<std::u16string> folders);
  // The root of such a site that holds the job's driver.
  std::optional<std::u16string> find(const install_job& job) const;

  // Leaves on the disk what has been extracted, for good.
  void keep();

 private:
  struct extraction {
    extraction_site site;
    std::u16string pack_path;
    std::vector<std::u16string> folders;
  };

  bool open();
  void make_levels(std::u16string_view folder);
  std::optional<extraction_site> claim_top_folders(std::span<const std::u16string> folders);

  std::u16string path_;
  bool is_users_;
  std::vector<std::u16string> levels_made_;  // on the way to the place, outermost first
  std::optional<own_folder> in_temp_;
  std::vector<extraction> extractions_;
};

}  // namespace tarnel
