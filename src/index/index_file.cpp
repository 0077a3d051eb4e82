#include "index/index_file.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/format.h"
#include "core/lzma86.h"
#include "core/options.h"
#include "core/path.h"
#include "core/text.h"
#include "index/index_image.h"
#include "platform/files.h"

namespace tarnel {
namespace {

// Index files on sticks and in update torrents carry it; one of another version is not read.
constexpr std::int32_t INDEX_VERSION = 516;

constexpr std::u16string_view PACK_EXTENSION = u".7z";
constexpr std::u16string_view INDEX_EXTENSION = u".bin";
constexpr char16_t INDEX_ONLY_MARK = u'_';

std::optional<std::string> read_image(std::u16string_view path) {
  const std::optional<std::string> file = read_file(path, MAX_PACK_SIZE);
  if (!file || file_version(*file) != INDEX_VERSION) return std::nullopt;
  const std::string_view payload = std::string_view{*file}.substr(FILE_HEAD_SIZE);
  if (!are_indexes_packed()) return std::string{payload};
  return lzma86_decode_buf(payload, MAX_PACK_SIZE);
}

}  // namespace

bool is_index_only_name(std::u16string_view name) {
  return name.starts_with(INDEX_ONLY_MARK) && !is_draft_name(name);
}

std::u16string index_stem_of(std::u16string_view name, std::u16string_view subfolder) {
  name.remove_suffix(std::min(PACK_EXTENSION.size(), name.size()));
  std::u16string stem = std::u16string{name}.append(subfolder);
  std::ranges::replace_if(
      stem, [](char16_t c) { return c == u' ' || c == u'\\'; }, u'_');
  return stem;
}

std::u16string driverpack_getindexfilename(const driverpack& pack, std::u16string_view folder,
                                           std::u16string_view extension) {
  return join_path(folder, format_text(u"%ws.%ws", pack.index_stem, extension));
}

bool is_index_file_name(std::u16string_view name) {
  return ends_with_nocase(name, INDEX_EXTENSION);
}

bool is_index_file(std::u16string_view path) {
  if (!is_index_file_name(name_part(path))) return false;
  const std::optional<std::string> head = read_file_start(path, FILE_HEAD_SIZE);
  return head && file_version(*head).has_value();
}

std::optional<driverpack> driverpack_loadindex(std::u16string_view path) try {
  const std::optional<std::string> image = read_image(path);
  return image ? pack_from_image(*image) : std::nullopt;
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

std::optional<std::string> driverpack_encodeindex(const driverpack& pack) try {
  std::string image = image_of(pack);
  return index_file_of(are_indexes_packed() ? lzma86_encode_buf(image) : std::move(image));
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

bool are_indexes_packed() {
  return options.flags.has(FLAG_PACKINDEXES);
}

std::optional<std::string> index_file_of(std::optional<std::string> payload) try {
  if (!payload) return std::nullopt;
  return file_head(INDEX_VERSION).append(*payload);
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

}  // namespace tarnel
