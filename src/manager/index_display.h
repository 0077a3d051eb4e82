// Shows the loading and saving of a collection on the live list's special items.
#pragma once

#include "index/collection.h"
#include "manager/live_list.h"

namespace tarnel {

class index_display final : public index_progress {
 public:
  explicit index_display(live_list& live) : live_(live) {}

  void reading_pack(std::u16string_view path, int done, int total) override;
  void saving_index(std::u16string_view path, int done, int total, int permille) override;
  void finished() override;
  void found_no_packs() override;

 private:
  live_list& live_;
};

}  // namespace tarnel
