/*
 * Splits the indexing of a pack between two threads. The calling thread reads the archive, and a
 * feeder turns the wanted files and the lines logged meanwhile into slots of a bounded ring. The
 * index thread takes the slots in the order of queueing, parses files into the pack and writes log
 * lines to a deferred log. One mutex guards the ring; two condition variables let one side wait
 * for room and the other for work. A finishing slot follows the files, and a stop slot ends the
 * thread.
 */
#include "index/index_ring.h"

#include <functional>

#include "archive/reader.h"
#include "core/log.h"
#include "core/path.h"
#include "index/catalog.h"
#include "index/inf_parser.h"
#include "index/pack_folder.h"

namespace tarnel {
namespace {

// Most files of a pack are far smaller. A larger one may take memory beyond the estimate.
constexpr std::uint64_t READING_BUFFERS = 8 << 20;

// Takes the unpacking thread's log lines to the index thread, so that they keep their places among
// the lines of the files before and after them.
class ring_feeder final : public archive_consumer, public log_sink {
 public:
  ring_feeder(driverpack& pack, index_ring& ring) : pack_(pack), ring_(ring) {}

  bool wants(std::u16string_view path, std::uint64_t size) override {
    const std::optional<driver_file> kind = driver_file_kind(path);
    if (kind != driver_file::inf && kind != driver_file::catalog) return false;
    if (size <= MAX_INDEXED_FILE_SIZE) return true;
    log_err("ERROR in driverpack_indexinf7z(): too large (%u bytes),'%ws' in '%ws'\n", size, path,
            driverpack_path(pack_));
    return false;
  }

  void write(log_channel channel, std::string text) override {
    ring_.queue({.work = slot_work::log, .data = std::move(text), .channel = channel});
  }

  void take(std::u16string_view path, std::string bytes) override {
    const bool is_inf = driver_file_kind(path) == driver_file::inf;
    const std::u16string_view name = name_part(path);
    // The text is converted here, on the unpacking thread, so the ring counts the bytes of the
    // ANSI text. The slot only borrows the pack.
    ring_.queue({.work = is_inf ? slot_work::parse_inf : slot_work::parse_catalog,
                 .pack = &pack_,
                 .folder = std::u16string{path.substr(0, path.size() - name.size())},
                 .name = std::u16string{name},
                 .data = is_inf ? inf_to_ansi(std::move(bytes)) : std::move(bytes)});
  }

 private:
  driverpack& pack_;
  index_ring& ring_;
};

}  // namespace

void index_ring::queue(indexslot slot) {
  std::unique_lock lock{mutex_};
  // The bytes are checked before the new slot's are added, so one file may exceed the limit: a 30
  // MB file still enters when 7 MB are queued. Otherwise it would wait forever.
  slotvacant_.wait(lock, [&] { return queued_ < SLOT_COUNT && queued_bytes_ < MAX_QUEUED_BYTES; });
  queued_bytes_ += slot.data.size();
  // Wraps around: with first_ at 998 and 5 queued, the slot goes to (998 + 5) % 1000 = 3.
  slots_[(first_ + queued_++) % SLOT_COUNT] = std::move(slot);
  dataready_.notify_one();
}

indexslot index_ring::take() {
  std::unique_lock lock{mutex_};
  dataready_.wait(lock, [&] { return queued_ > 0; });
  indexslot slot = std::move(slots_[first_]);
  first_ = (first_ + 1) % SLOT_COUNT;
  --queued_;
  queued_bytes_ -= slot.data.size();
  slotvacant_.notify_one();
  return slot;
}

namespace {

// Takes what it is handed rather than its owner, so that no order of the owner's members matters.
void thread_indexinf(index_ring& ring, deferred_log& lines) {
  const log_redirect redirect{lines};
  for (;;) {
    indexslot slot = ring.take();
    switch (slot.work) {
      case slot_work::parse_inf:
        driverpack_indexinf_ansi(*slot.pack, slot.folder, slot.name, std::move(slot.data));
        break;
      case slot_work::parse_catalog:
        driverpack_parsecat(*slot.pack, slot.folder, slot.name, slot.data);
        break;
      case slot_work::log: lines.write(slot.channel, std::move(slot.data)); break;
      // The hashes are generated for an incomplete pack too, from what was read before the
      // failure.
      case slot_work::finish_incomplete_pack: slot.pack->is_incomplete = true; [[fallthrough]];
      case slot_work::finish_pack: driverpack_genhashes(*slot.pack); break;
      case slot_work::stop: return;
    }
  }
}

}  // namespace

index_thread::index_thread(index_ring& ring, deferred_log& lines)
    : ring_(ring), thread_{thread_indexinf, std::ref(ring), std::ref(lines)} {}

index_thread::~index_thread() {
  // Queued behind the remaining slots, so they are still handled before the thread ends.
  ring_.queue({.work = slot_work::stop});
  thread_.join();
}

deferred_log driverpack_indexinf7z(driverpack& pack) {
  deferred_log lines;
  {
    // The order matters, as destruction runs backwards: the redirect ends first, then the parser
    // stops and joins its thread, and the ring goes last. After this block nothing writes to
    // `lines` any more.
    index_ring ring;
    const index_thread parser{ring, lines};
    ring_feeder feeder{pack, ring};
    const log_redirect redirect{feeder};
    const std::u16string path = driverpack_path(pack);
    log_con("Indexing %ws\n", path);
    const std::optional<std::u16string> failure = read_archive(path, feeder);
    if (failure) log_err("ERROR in driverpack_indexinf7z(): %ws,'%ws'\n", *failure, path);
    ring.queue({.work = failure ? slot_work::finish_incomplete_pack : slot_work::finish_pack,
                .pack = &pack});
  }
  return lines;
}

std::uint64_t driverpack_indexinf7z_memory(const driverpack& pack) {
  // An unknown dictionary size counts as 0.
  const std::uint64_t dictionary = archive_dictionary_size(driverpack_path(pack)).value_or(0);
  return dictionary + index_ring::MAX_QUEUED_BYTES + READING_BUFFERS;
}

}  // namespace tarnel
