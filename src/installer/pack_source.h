// Where an install pass gets the packs that exist only as an index.
#pragma once

#include <span>
#include <stop_token>
#include <string>

namespace tarnel {

class pack_source {
 public:
  // Returns once the packs of these file names lie in the pack folder or cannot be had, and
  // promptly when a stop is requested. Called on the pass's thread, with the list unlocked.
  virtual void fetch_packs(std::span<const std::u16string> names, std::stop_token stop) = 0;

 protected:
  ~pack_source() = default;
};

}  // namespace tarnel
