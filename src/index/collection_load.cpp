// Fills a collection from index files, archives and loose files.
#include <algorithm>
#include <cerrno>
#include <future>
#include <set>

#include "core/log.h"
#include "core/options.h"
#include "core/path.h"
#include "core/text.h"
#include "core/times.h"
#include "index/catalog.h"
#include "index/collection.h"
#include "index/index_file.h"
#include "index/index_ring.h"
#include "index/inf_parser.h"
#include "index/job_pool.h"
#include "index/pack_folder.h"
#include "platform/files.h"

namespace tarnel {
namespace {

// Where the update client puts the packs that it fetches, and the letter that they begin with.
constexpr std::u16string_view DOWNLOAD_FOLDER = u"drivers";
constexpr char16_t DOWNLOAD_INITIAL = u'D';

// An image is about eight times its file, and is held twice while it is loaded.
constexpr std::uint64_t LOADING_MEMORY_PER_BYTE = 16;

// A pack of the collection, and where below the pack folder it lies.
struct located_pack {
  driverpack* pack;
  std::u16string subfolder;
};

// A file of the walk, and for a .7z file the pack that it became and, while that is read, its
// reading.
struct walked_file {
  const found_file* file;
  driverpack* pack = nullptr;
  std::future<deferred_log> reading{};
};

// "a b.7z", "a_b.7z" and "b\a.7z" all ask for "a_b.bin", which one of them may have written before
// the other took its place.
bool belongs_to_namesake(const driverpack& recorded, const located_pack& found) {
  const std::u16string& stem = found.pack->index_stem;
  const std::size_t subfolder_size = stem.size() - index_stem_of(recorded.name, u"").size();
  if (subfolder_size > recorded.folder.size()) return false;
  const std::u16string subfolder = recorded.folder.substr(recorded.folder.size() - subfolder_size);
  return equals_nocase(index_stem_of(recorded.name, subfolder), stem) &&
         !(equals_nocase(recorded.name, found.pack->name) &&
           equals_nocase(subfolder, found.subfolder));
}

// The pack keeps the folder and name under which it was found: the stick's letter may have changed.
void adopt_own_index(const located_pack& found, driverpack recorded) {
  if (belongs_to_namesake(recorded, found)) return;
  recorded.folder = found.pack->folder;
  recorded.name = found.pack->name;
  recorded.index_stem = found.pack->index_stem;
  *found.pack = std::move(recorded);
}

// The pack takes the name under which it can be fetched. The file came from outside, so what it
// records must not lead to another drive, a share or a folder above.
void adopt_foreign_index(const located_pack& found, driverpack recorded) {
  if (!is_plain_file_name(recorded.name)) return;
  if (recorded.folder.empty() || !is_plain_relative_path(recorded.folder)) {
    recorded.folder = found.pack->folder;
  }
  recorded.type = pack_type::index_only;
  recorded.index_stem = index_stem_of(recorded.name, u"");
  *found.pack = std::move(recorded);
}

class collection_loader {
 public:
  collection_loader(collection& target, index_progress& progress)
      : target_(target), progress_(progress) {}

  void run() {
    const stopwatch timing{times.indexes};
    const std::vector<found_file> files = collection_scanfolder(target_.drp_dir);
    std::vector<walked_file> walk = add_packs(files);
    read_unindexed(walk);
    collection_loadindexonly();

    progress_.finished();
    if (target_.packs.size() == 1 && !options.flags.has(FLAG_PATHMODE)) progress_.found_no_packs();
    if (unpacked().type == pack_type::indexed) driverpack_genhashes(unpacked());
  }

 private:
  driverpack& unpacked() { return target_.packs.front(); }

  bool claim_stem(std::u16string_view stem) { return stems_.insert(uppercased(stem)).second; }

  // A pack whose index name is taken gets one that depends on its exact path.
  located_pack add_pack(std::u16string_view folder, const std::u16string& subfolder,
                        std::u16string_view name) {
    driverpack& pack = target_.packs.emplace_back(folder, name);
    pack.index_stem = index_stem_of(name, subfolder);
    while (!claim_stem(pack.index_stem)) {
      pack.index_stem += format_text(u"~%08X", hash_djb2x(utf16_bytes(join_path(subfolder, name))));
    }
    return {&pack, subfolder};
  }

  // Each .7z file becomes a pack, which stays beside its file in the walk.
  std::vector<walked_file> add_packs(const std::vector<found_file>& files) {
    std::vector<walked_file> walk;
    std::vector<located_pack> to_load;
    const located_pack loose = add_pack(target_.drp_dir, u"", UNPACKED_NAME);
    if (options.flags.has(FLAG_KEEPUNPACKEDINDEX)) to_load.push_back(loose);
    for (const found_file& file : files) {
      walked_file& step = walk.emplace_back(walked_file{.file = &file});
      if (file.kind != driver_file::pack) continue;
      const located_pack found = add_pack(file.folder, file.subfolder, file.name);
      step.pack = found.pack;
      if (!target_.reindex) to_load.push_back(found);
    }
    load_indexes(to_load, adopt_own_index);
    return walk;
  }

  void load_indexes(const std::vector<located_pack>& packs,
                    void (*adopt)(const located_pack&, driverpack)) const {
    if (target_.is_extra_folder) return;
    job_pool pool;
    std::vector<std::future<std::optional<driverpack>>> results;
    for (const located_pack& found : packs) {
      const auto path = driverpack_getindexfilename(*found.pack, target_.index_dir, u"bin");
      const std::uint64_t size = query_file(path).value_or(file_info{}).size;
      results.push_back(
          pool.add(size * LOADING_MEMORY_PER_BYTE, [path] { return driverpack_loadindex(path); }));
    }
    for (std::size_t i = 0; i < packs.size(); ++i) {
      if (std::optional<driverpack> recorded = results[i].get())
        adopt(packs[i], std::move(*recorded));
    }
  }

  // The packs are read side by side, and each pack's index file begins to be encoded as soon as it
  // is complete. Each is taken up in the order of the walk, and its lines are logged then. Until
  // then it belongs to its reader.
  void read_unindexed(std::vector<walked_file>& walk) {
    int total = 0;
    for (walked_file& step : walk) {
      if (!step.pack || step.pack->type != pack_type::indexed) continue;
      step.reading = target_.workers->add(driverpack_indexinf7z_memory(*step.pack),
                                          [&pack = *step.pack, encoder = target_.encoder.get()] {
                                            deferred_log lines = driverpack_indexinf7z(pack);
                                            if (encoder && !pack.is_incomplete)
                                              encoder->start(pack);
                                            return lines;
                                          });
      ++total;
    }

    int done = 0;
    for (walked_file& step : walk) {
      if (!step.pack) {
        if (unpacked().type == pack_type::indexed) read_loose_file(*step.file);
      } else if (step.reading.valid()) {
        progress_.reading_pack(driverpack_path(*step.pack), done++, total);
        step.reading.get().write_all();
      }
    }
  }

  void read_loose_file(const found_file& file) {
    const std::u16string path = join_path(file.folder, file.name);
    std::optional<std::string> bytes = read_file(path, MAX_INDEXED_FILE_SIZE);
    if (!bytes) {
      if (errno != EFBIG) unpacked().is_incomplete = true;
      log_err("ERROR in collection_scanfolder(): %ws,'%ws'\n", errno_str(), path);
      return;
    }
    const std::u16string folder = (file.subfolder + u'\\').substr(1);
    if (file.kind == driver_file::inf) {
      driverpack_indexinf(unpacked(), folder, file.name, std::move(*bytes));
    } else {
      driverpack_parsecat(unpacked(), folder, file.name, *bytes);
    }
  }

  // "_P_Video.7z" stands for "DP_Video.7z". Once that has arrived it has an index of its own.
  bool is_downloaded(std::u16string name) const {
    name.front() = DOWNLOAD_INITIAL;
    for (const std::u16string_view folder : {DOWNLOAD_FOLDER, {target_.drp_dir}}) {
      const std::u16string path = join_path(folder, name);
      if (!path_exists(path)) continue;
      log_con("Skip %ws\n", path);
      return true;
    }
    return false;
  }

  void collection_loadindexonly() {
    constexpr std::size_t EXTENSION_SIZE = 3;
    std::vector<located_pack> to_load;
    for (const folder_entry& entry : list_folder(target_.index_dir)) {
      if (!is_index_only_name(entry.name) || entry.name.size() <= EXTENSION_SIZE) continue;
      const std::u16string name = entry.name.substr(0, entry.name.size() - EXTENSION_SIZE) + u"7z";
      // The file may be the index of a pack that is here and whose own name begins with the mark.
      if (stems_.contains(uppercased(index_stem_of(name, u""))) || is_downloaded(name)) continue;
      to_load.push_back(add_pack(target_.drp_dir, u"", name));
      to_load.back().pack->type = pack_type::index_only;
    }
    load_indexes(to_load, adopt_foreign_index);
  }

  collection& target_;
  index_progress& progress_;
  std::set<std::u16string> stems_;  // the index names in use, in upper case
};

}  // namespace

void driverpack_genindex(collection& packs, index_progress& progress) {
  const bool will_save = !packs.is_extra_folder && can_write(packs.index_dir);
  // The jobs of a former load end first, since they use its packs.
  packs.workers = std::make_unique<job_pool>();
  packs.encoder = will_save ? std::make_unique<index_encoder>(*packs.workers) : nullptr;
  packs.packs.clear();
  collection_loader{packs, progress}.run();
}

void collection_print(const collection& packs) {
  if (!options.log_verbose.has(LOG_VERBOSE_DRP)) return;
  std::size_t sum = 0;
  log_file("Driverpacks\n");
  for (const driverpack& pack : packs.packs) {
    log_file("  %6d  %ws\\%ws\n", pack.hwids.size(), pack.folder, pack.name);
    sum += pack.hwids.size();
  }
  log_file("  Sum: %d\n\n", sum);
}

}  // namespace tarnel
