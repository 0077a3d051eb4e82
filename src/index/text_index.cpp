#include "index/text_index.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/format.h"
#include "core/log.h"
#include "core/text.h"
#include "core/times.h"
#include "index/collection.h"
#include "index/decorations.h"
#include "index/index_file.h"
#include "platform/files.h"
#include "platform/own_files.h"

namespace tarnel {
namespace {

// The indexes of a store's records, by a key of theirs.
template <typename Key>
using groups = std::map<Key, std::vector<std::int32_t>>;

template <typename Record, typename KeyOf>
auto group_by(const heap<Record>& records, KeyOf key_of) {
  groups<decltype(key_of(records[0]))> result;
  for (std::int32_t i = 0; i < records.count(); ++i) result[key_of(records[i])].push_back(i);
  return result;
}

// How many IDs of one .inf file stand under each decoration that the file uses.
struct decoration_counts {
  int plain = 0;
  std::map<int, int> by_row;
};

class pack_printer {
 public:
  pack_printer(const driverpack& pack, std::FILE* output)
      : pack_(pack),
        output_(output),
        files_by_checksum_(group_by(pack.inffiles, [](auto& file) { return file.checksum; })),
        makers_by_file_(
            group_by(pack.manufacturers, [](auto& maker) { return maker.inffile_index; })),
        lines_by_section_(group_by(pack.descs, [](auto& line) {
          return std::pair{line.manufacturer_index, line.section_index};
        })) {}

  void run() {
    print("%ws\\%ws (%d inf files)\n", pack_.folder, pack_.name, pack_.inffiles.count());
    for (std::int32_t index = 0; index < pack_.inffiles.count(); ++index) print_file(index);
    print("  HWIDS:%d/%d\n", last_id_ + 1, pack_.hwids.count());
  }

 private:
  template <typename... Args>
  void print(std::string_view format, const Args&... args) const {
    const std::string line = with_crlf(format_text(format, args...));
    std::fwrite(line.data(), 1, line.size(), output_);
  }

  std::string_view text(text_offset offset) const { return driverpack_text(pack_, offset); }

  void print_file(std::int32_t index) {
    const inffile& file = pack_.inffiles[index];
    print("  %s%s (%d bytes)\n", text(file.folder), text(file.name), file.size);
    for (const std::int32_t other : files_by_checksum_[file.checksum]) {
      const inffile& copy = pack_.inffiles[other];
      if (other != index) print("**%s%s\n", text(copy.folder), text(copy.name));
    }
    print_version(file);

    decoration_counts counts;
    for (const std::int32_t maker : makers_by_file_[index]) print_manufacturer(maker, counts);
    print("  Decors:\n");
    print("    %-15s%d\n", "plain", counts.plain);
    for (const auto& [row, count] : counts.by_row) {
      print("    %-15s%d\n", DECORATIONS[row].text, count);
    }
    print("\n");
  }

  void print_version(const inffile& file) const {
    const auto& [day, month, year, parts] = file.version;
    print("    date\t\t\t%d/%d/%d\n", day, month, year);
    print("    version\t\t\t%d.%d.%d.%d\n", parts[0], parts[1], parts[2], parts[3]);
    for (int key = 0; key < VERSION_KEY_COUNT; ++key) {
      if (!file.values[key]) continue;
      print("    %-28s%s\n", version_keys[key], text(file.values[key]));
      if (file.catalogs[key]) print("      %s\n", text(file.catalogs[key]));
    }
  }

  void print_manufacturer(std::int32_t index, decoration_counts& counts) {
    const manufacturer& maker = pack_.manufacturers[index];
    print("      {%s}\n", text(maker.name));
    for (int n = 0; n < maker.section_count; ++n) {
      const std::string section = driverpack_getsection(pack_, maker, n);
      const int row = calc_decor(section);
      if (row < 0 && n > 0) print("!!![%s]\n", section);
      print("        [%s]\n", section);

      int ids = 0;
      for (const std::int32_t line : lines_by_section_[{index, n}]) ids += print_ids_of(line);
      if (row >= 0) {
        counts.by_row[row] += ids;
      } else if (n == 0) {
        counts.plain += ids;
      }
    }
  }

  // The IDs are stored in the order of printing, so a line's own begin at the last one printed or
  // right behind it. Returns how many there were.
  int print_ids_of(std::int32_t line) {
    int printed = 0;
    const std::int32_t start = last_id_;
    for (std::int32_t index = start; index < pack_.hwids.count(); ++index) {
      if (pack_.hwids[index].desc_index == line) {
        if (index != 0 && index != last_id_ + 1) print("Skip:%d,%d\n", last_id_, index);
        last_id_ = index;
        print_id(pack_.hwids[index]);
        ++printed;
      } else if (index != start) {
        break;
      }
    }
    return printed;
  }

  void print_id(const HWID& id) const {
    const desc& line = pack_.descs[id.desc_index];
    print("       %s %-50s%-20s\t%s\n", id.position ? format_text("%-2d", id.position) : "  ",
          text(id.id), text(line.install), text(line.description));
    print("          feature:%-42hX%-20s\n\n", static_cast<std::uint8_t>(line.feature),
          text(line.install_resolved));
  }

  const driverpack& pack_;
  std::FILE* output_;
  groups<std::uint32_t> files_by_checksum_;
  groups<std::int32_t> makers_by_file_;
  groups<std::pair<std::int32_t, std::int32_t>> lines_by_section_;
  std::int32_t last_id_ = 0;
};

}  // namespace

void driverpack_print(const driverpack& pack, std::FILE* output) {
  pack_printer{pack, output}.run();
}

void collection_printindexes(const collection& packs) {
  const stopwatch timing{times.indexprint};
  for (const driverpack& pack : packs.packs) {
    // Written as it is made: a large pack's text is a hundred megabytes.
    const std::u16string path = driverpack_getindexfilename(pack, packs.output_dir, u"txt");
    own_file_add(path, own_kind::written);
    const unique_file file = open_file(path, "wb");
    if (file) driverpack_print(pack, file.get());
    if (!file || std::fflush(file.get()) != 0 || std::ferror(file.get())) {
      log_err("ERROR in driverpack_print(): %ws,'%ws'\n", errno_str(), path);
    }
  }
}

}  // namespace tarnel
