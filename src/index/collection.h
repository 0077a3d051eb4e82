// All the driver packs of one folder, each loaded from its index file or read from its archive.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "index/driverpack.h"
#include "index/index_encoder.h"
#include "index/job_pool.h"

namespace tarnel {

struct collection {
  std::u16string drp_dir;
  std::u16string index_dir;
  std::u16string output_dir;
  // The folder of the running program, which is never pruned; empty where no program runs.
  std::u16string program_folder;
  // The packs lie in a folder chosen for this run: no index file is read, written or deleted.
  bool is_extra_folder = false;
  // Every pack is read from its archive, whatever index file it has.
  bool reindex = false;

  // Pack 0 holds the loose drivers. Packs never move: the index thread and the matcher point at
  // them.
  std::deque<driverpack> packs;
  // Null for an extra folder and for a read-only index folder. It reads the packs, so it follows
  // them.
  std::unique_ptr<index_encoder> encoder;
  // Reads the packs and encodes their index files, within one share of the cores and the memory.
  // Its jobs use the packs and the encoder, so it is destroyed first.
  std::unique_ptr<job_pool> workers;
};

// Told, on the loading or saving thread, how the work goes.
class index_progress {
 public:
  virtual void reading_pack(std::u16string_view path, int done, int total) = 0;
  virtual void saving_index(std::u16string_view path, int done, int total, int permille) = 0;
  virtual void finished() = 0;
  virtual void found_no_packs() = 0;

 protected:
  ~index_progress() = default;
};

void driverpack_genindex(collection& packs, index_progress& progress);

// Writes the index files of the packs that were read in this run, and prunes the index folder.
void collection_save(const collection& packs, index_progress& progress);

// Writes each pack's text index.
void collection_printindexes(const collection& packs);

void collection_print(const collection& packs);

}  // namespace tarnel
