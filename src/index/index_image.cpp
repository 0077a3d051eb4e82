#include "index/index_image.h"

#include <algorithm>

namespace tarnel {
namespace {

// Five stores and the hash's items, and the hash's number of buckets.
constexpr std::size_t HEADERS_SIZE = 6 * sizeof(heap_header) + sizeof(std::int32_t);

// Takes a UTF-16 text with its terminator off the front of the bytes.
std::optional<std::u16string> take_wide_text(byte_reader& bytes) {
  std::u16string text = utf16_text(bytes.rest());
  if (!bytes.take((text.size() + 1) * sizeof(char16_t))) return std::nullopt;
  return text;
}

bool read_names(driverpack& pack) {
  byte_reader bytes{pack.text.from(0)};
  std::optional<std::u16string> folder = take_wide_text(bytes);
  std::optional<std::u16string> name = take_wide_text(bytes);
  if (!folder || !name) return false;
  pack.folder = std::move(*folder);
  pack.name = std::move(*name);
  return true;
}

class record_checker {
 public:
  explicit record_checker(const driverpack& pack)
      : pack_(pack), texts_end_(pack.text.from(0).rfind('\0') + 1), room_for_lists_(texts_end_) {}

  bool all_are_sound() {
    const auto sound = [&](const auto& record) { return is_sound(record); };
    return std::ranges::all_of(pack_.inffiles, sound) &&
           std::ranges::all_of(pack_.manufacturers, sound) &&
           std::ranges::all_of(pack_.descs, sound) && std::ranges::all_of(pack_.hwids, sound);
  }

 private:
  bool is_text(text_offset offset) const {
    return offset >= 0 && static_cast<std::size_t>(offset) < texts_end_;
  }

  bool is_sound(const inffile& file) const {
    const auto text = [&](text_offset offset) { return is_text(offset); };
    return is_text(file.folder) && is_text(file.name) && std::ranges::all_of(file.values, text) &&
           std::ranges::all_of(file.catalogs, text);
  }

  bool is_sound(const manufacturer& maker) {
    return pack_.inffiles.has_index(maker.inffile_index) && is_text(maker.name) &&
           has_sound_list(maker);
  }

  bool has_sound_list(const manufacturer& maker) {
    if (!is_text(maker.sections) || maker.section_count < 0) return false;
    // Lists never overlap. If they could, a small file could take hours to check.
    const std::size_t room = std::min(texts_end_ - maker.sections, room_for_lists_);
    if (static_cast<std::size_t>(maker.section_count) > room / sizeof(text_offset)) return false;
    room_for_lists_ -= maker.section_count * sizeof(text_offset);
    for (int n = 0; n < maker.section_count; ++n) {
      if (!is_text(driverpack_section_item(pack_, maker, n))) return false;
    }
    return true;
  }

  bool is_sound(const desc& line) const {
    return pack_.manufacturers.has_index(line.manufacturer_index) && line.section_index >= 0 &&
           line.section_index < pack_.manufacturers[line.manufacturer_index].section_count &&
           is_text(line.description) && is_text(line.install) && is_text(line.install_resolved);
  }

  bool is_sound(const HWID& id) const {
    return pack_.descs.has_index(id.desc_index) && is_text(id.id);
  }

  const driverpack& pack_;
  std::size_t texts_end_;  // just behind the last terminator
  std::size_t room_for_lists_;
};

}  // namespace

std::string image_of(const driverpack& pack) {
  std::string image;
  image.reserve(HEADERS_SIZE + driverpack_size(pack));
  heap_save(pack.inffiles, image);
  heap_save(pack.manufacturers, image);
  heap_save(pack.descs, image);
  heap_save(pack.hwids, image);
  heap_save(pack.text, image);
  hash_save(pack.hwid_hash, image);
  return image;
}

std::optional<driverpack> pack_from_image(std::string_view image) {
  driverpack pack{u"", u""};
  byte_reader input{image};
  if (!heap_load(pack.inffiles, input) || !heap_load(pack.manufacturers, input) ||
      !heap_load(pack.descs, input) || !heap_load(pack.hwids, input) ||
      !heap_load(pack.text, input)) {
    return std::nullopt;
  }
  std::optional<hash> ids = hash_load(input, pack.hwids.count());
  if (!ids || !read_names(pack) || !record_checker{pack}.all_are_sound()) return std::nullopt;
  pack.hwid_hash = std::move(*ids);
  pack.type = pack_type::loaded;
  return pack;
}

}  // namespace tarnel
