#include "platform/files.h"

#include <cerrno>
#include <new>

#include "platform/codepage.h"
#include "platform/files_system.h"
#include "platform/own_files.h"
#include "platform/places.h"

namespace tarnel {
namespace {

constexpr char16_t DRAFT_EXTENSION[] = u".tmp";
constexpr int MAX_DRAFT_ATTEMPTS = 1000;

// "x.bin.0.tmp" for the first attempt to replace "x.bin".
std::u16string draft_path(std::u16string_view target, int attempt) {
  return std::u16string{target} + u'.' + from_ansi(std::to_string(attempt)) + DRAFT_EXTENSION;
}

// Whether the watches pass over a target as one of the run's own files. A file that is only moved
// into place becomes the user's, whose later changes are reported.
enum class ownership { own, users };

// A new file beside a target. Unless it has become the target, it is deleted again.
class draft {
 public:
  explicit draft(std::u16string_view target, ownership owner = ownership::own) : target_(target) {
    // Before any of it is written, for a watch of its folder.
    if (owner == ownership::own) own_file_add(target_, own_kind::replaced);
    // Names may be taken by another run, or by a user's file: none of them is touched.
    for (int attempt = 0; attempt < MAX_DRAFT_ATTEMPTS; ++attempt) {
      std::u16string path = draft_path(target_, attempt);
      file_ = create_new_file(path);
      if (file_) path_ = std::move(path);
      if (file_ || errno != EEXIST) break;
    }
  }
  draft(const draft&) = delete;
  draft& operator=(const draft&) = delete;
  ~draft() {
    const int cause = errno;
    file_.reset();
    if (!path_.empty()) remove_tree(path_);
    errno = cause;
  }

  bool write(std::string_view bytes) {
    if (!file_) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), bytes.size(), 1, file_.get()) != 1)
      return false;
    return flush_to_disk(file_.get()) && std::fclose(file_.release()) == 0;
  }

  system_code copy(std::u16string_view source) {
    if (!file_) return last_system_code();
    file_.reset();
    return copy_contents(source, path_);
  }

  system_code commit() {
    const system_code failure = rename_file(path_, target_);
    if (!failure) path_.clear();
    return failure;
  }

 private:
  std::u16string target_;
  std::u16string path_;
  unique_file file_;
};

system_code copy_whole(std::u16string_view from, std::u16string_view to, ownership owner) {
  draft replacement{to, owner};
  const system_code failure = replacement.copy(from);
  return failure ? failure : replacement.commit();
}

}  // namespace

std::optional<std::string> read_file_start(std::u16string_view path, std::size_t count) {
  const unique_file file = open_file(path, "rb");
  if (!file) return std::nullopt;
  std::string bytes;
  try {
    bytes.resize(count);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return std::nullopt;
  }
  bytes.resize(std::fread(bytes.data(), 1, count, file.get()));
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

std::optional<std::string> read_file(std::u16string_view path, std::size_t max_size) {
  const std::uint64_t size = query_file(path).value_or(file_info{}).size;
  if (size > max_size) {
    errno = EFBIG;
    return std::nullopt;
  }
  return read_file_start(path, static_cast<std::size_t>(size));
}

bool replace_file(std::u16string_view path, std::string_view contents) {
  draft replacement{path};
  if (!replacement.write(contents)) return false;
  if (replacement.commit() == 0) return true;
  errno = EACCES;
  return false;
}

system_code copy_file(std::u16string_view from, std::u16string_view to) {
  return copy_whole(from, to, ownership::own);
}

system_code move_file(std::u16string_view from, std::u16string_view to) {
  system_code failure = rename_file(from, to);
  if (!is_other_volume(failure)) return failure;
  failure = copy_whole(from, to, ownership::users);
  if (!failure) delete_file(from);
  return failure;
}

bool is_draft_name(std::u16string_view name) {
  return name.ends_with(DRAFT_EXTENSION);
}

std::optional<std::u16string_view> draft_target(std::u16string_view path) {
  if (!path.ends_with(DRAFT_EXTENSION)) return std::nullopt;
  const std::u16string_view numbered = path.substr(0, path.size() - std::size(DRAFT_EXTENSION) + 1);
  const std::size_t dot = numbered.rfind(u'.');
  if (dot == numbered.npos) return std::nullopt;
  int attempt = 0;
  for (const char16_t digit : numbered.substr(dot + 1)) {
    if (digit < u'0' || digit > u'9' || attempt >= MAX_DRAFT_ATTEMPTS) return std::nullopt;
    attempt = attempt * 10 + (digit - u'0');
  }
  // Only the draft's own spelling: no empty number and no leading zero.
  const std::u16string_view target = path.substr(0, dot);
  if (attempt >= MAX_DRAFT_ATTEMPTS || draft_path(target, attempt) != path) return std::nullopt;
  return target;
}

void remove_drafts(std::u16string_view target) {
  // With its backslash, so that "C:\" stays the root.
  const std::u16string_view folder = target.substr(0, target.rfind(u'\\') + 1);
  // The drafts are named after the target exactly: Windows keeps "state.snp..0.tmp" apart from
  // "state.snp.0.tmp", though it would read "state.snp." alone as "state.snp".
  const std::u16string key = name_key(target.substr(folder.size()));
  for (const folder_entry& entry : list_folder(folder.empty() ? u"." : folder)) {
    const std::optional<std::u16string_view> drafted = draft_target(entry.name);
    if (!entry.is_folder && drafted && name_key(*drafted) == key) {
      delete_file(std::u16string{folder} + entry.name);
    }
  }
}

bool make_empty_file(std::u16string_view path) {
  return create_new_file(path).get() != nullptr;
}

bool is_verbatim_path(std::u16string_view path) {
  return path.starts_with(u"\\\\?\\") || path.starts_with(u"\\??\\");
}

bool path_exists(std::u16string_view path) {
  return query_file(path).has_value();
}

bool is_folder(std::u16string_view path) {
  return query_file(path).value_or(file_info{}).is_folder;
}

}  // namespace tarnel
