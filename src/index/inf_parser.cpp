/*
 * Walks one .inf file and appends its records to the pack. A scan first finds the sections; then
 * come the strings, to which later sections refer, the version and the manufacturers. A
 * manufacturer line leads into its models sections, and a model line into its install section and
 * hardware IDs, so the readers work at nested levels while sharing one scratch memory and
 * allowance. Records refer to one another by index and to texts by offset. The entry points wrap
 * the parser, so that running out of memory takes the file's records back.
 */
#include "index/inf_parser.h"

#include <algorithm>
#include <limits>
#include <new>

#include "core/log.h"
#include "core/text.h"
#include "index/decorations.h"
#include "index/inf_sections.h"
#include "index/inf_tokenizer.h"
#include "index/inf_values.h"
#include "platform/codepage.h"

namespace tarnel {
namespace {

// Stands when no install section is found, when it is the models section itself, or when it has no
// featurescore line.
constexpr std::int32_t NO_FEATURE_SCORE = 255;
constexpr std::string_view MISSING_SECTION = "{missing}";

// One models section, as a line of [Manufacturer] leads to it.
struct models_section {
  std::int32_t manufacturer_index;
  std::int32_t section_index;
  std::string name;
  std::string_view decoration;  // counts when section_index is not 0
};

struct install_section {
  std::string name;
  const inf_sections::bodies* bodies;
};

// What a model line takes from its install section.
struct install_result {
  text_offset resolved;
  std::int32_t feature;
};

// The order in which texts enter the pack's store decides the bytes of its index file.
class inf_parser {
 public:
  // Scans the whole text for its sections and checksum before any reader changes it. The text is
  // altered in place, so it must be writable and outlive the parser.
  inf_parser(driverpack& pack, std::u16string_view folder, std::u16string_view name, token text)
      : pack_(pack),
        folder_(folder),
        name_(name),
        text_size_(text.size()),
        scratch_(text.size()),
        sections_(text, scratch_.memory()) {}

  void run() {
    add_inffile();
    // Must come before the other sections, whose keys and values may hold %key% references. A
    // string may itself refer to one defined above it.
    read_strings();
    read_version();
    read_manufacturers();
    // A spent allowance is no exception: the readers merely stop early, the records made so far
    // stay, and the pack is not marked as incomplete here.
    if (scratch_.is_spent()) {
      log_err("ERROR in driverpack_indexinf(): expands to too much text,'%ws%ws'\n", folder_,
              name_);
    }
  }

 private:
  // Opens one body after another in the given reader, and stops between them once the allowance is
  // spent. The visitor may read the values of its line from the same reader, but must not open
  // another section with it.
  template <typename Visit>
  void for_each_key(parse& reader, const inf_sections::bodies& bodies, Visit visit) {
    for (auto body = bodies.begin(); body != bodies.end() && !scratch_.is_spent(); ++body) {
      reader.open(*body);
      while (const std::optional<token> key = reader.readkey()) visit(*key);
    }
  }

  // For the sections that every file should have once. A file without one has nothing to read
  // there; a repeated one is read in the file's order.
  template <typename Visit>
  void read_main_section(std::string_view name, Visit visit) {
    if (const inf_sections::bodies* bodies = sections_.find(name)) {
      for_each_key(main_reader_, *bodies, visit);
    }
  }

  text_offset append(std::string_view text) { return heap_memcpyz(pack_.text, text); }
  text_offset share(std::string_view text) { return heap_memcpyz_dup(pack_.text, text); }

  void add_inffile() {
    inffile& file = pack_.inffiles.emplace_back();
    file.folder = append(to_ansi(folder_));
    file.name = append(to_ansi(name_));
    // Stays in place unless a DriverVer line is read.
    file.version.year = VERSION_MISSING;
    file.version.parts[0] = VERSION_MISSING;
    // The size of the ANSI text, which for a UTF-16 file differs from the size on disk.
    file.size = static_cast<std::int32_t>(text_size_);
    file.checksum = sections_.checksum();
  }

  void read_strings() {
    read_main_section("strings", [&](token key) {
      scratch_.define(key, main_reader_.readvalue().value_or(token{}));
    });
  }

  void read_version() {
    inffile& file = pack_.inffiles.back();
    const auto read_line = [&](token key) { read_version_line(key, file); };
    read_main_section("version", read_line);
  }

  void read_version_line(token key, inffile& file) {
    strtolower(key);
    const auto index = std::ranges::find(version_keys, text_of(key)) - version_keys.begin();
    const std::string_view value = text_of(main_reader_.readvalue().value_or(token{}));
    if (index == KEY_DRIVERVER) {
      read_driverver(value, file.version);
    } else if (index < VERSION_KEY_COUNT) {
      file.values[index] = append(value);
    }
    // Without this, an '=' among the values left over could be taken for the end of a key by the
    // next readkey().
    main_reader_.skip_values();
  }

  void read_driverver(std::string_view date, version& result) {
    parse_date(date, result);
    if (const auto number = main_reader_.readvalue()) parse_version(text_of(*number), result);
  }

  void read_manufacturers() {
    read_main_section("manufacturer", [&](token key) { read_manufacturer_line(key); });
  }

  // The first value names the undecorated section, and each further one is a decoration of it:
  // "Acme, NTx86, NTamd64" leads to "acme", "acme.ntx86" and "acme.ntamd64", with section_count 3.
  // The record keeps the values as written but in lower case, without the "acme." in front.
  void read_manufacturer_line(token name) {
    manufacturer maker{.inffile_index = pack_.inffiles.count() - 1,
                       .name = append(text_of(name)),
                       .sections = 0,
                       .section_count = 0};
    std::string undecorated;
    // Gathered apart from the store, because appending the items and reading their models puts
    // other texts in between; the offsets must end up side by side.
    std::string offsets;
    while (const std::optional<token> value = main_reader_.readvalue()) {
      strtolower(*value);
      const std::string item{text_of(*value)};
      offsets += bytes_of(append(item));
      const std::int32_t index = maker.section_count++;
      if (index == 0) undecorated = item;
      scratch_.spend(undecorated.size());
      // The index that this manufacturer will get, since its record is pushed only after all its
      // models are read. Nothing in between may push another one.
      read_models({.manufacturer_index = pack_.manufacturers.count(),
                   .section_index = index,
                   .name = index == 0 ? item : (undecorated + '.').append(item),
                   .decoration = item});
    }
    maker.sections = append(offsets);
    pack_.manufacturers.push_back(maker);
  }

  void read_models(const models_section& models) {
    const inf_sections::bodies* bodies = sections_.find(models.name);
    if (!bodies) return;

    // Many lines name one install section; shared texts are equal when their offsets are.
    std::pmr::unordered_map<text_offset, install_result> known{scratch_.memory()};
    // The map lives for one models section only, because the decoration takes part in the
    // resolving: the same install name may resolve differently in the next section.
    for_each_key(models_reader_, *bodies, [&](token key) {
      const text_offset description = share(text_of(key));
      const std::string_view written = text_of(models_reader_.readvalue().value_or(token{}));
      const text_offset install = share(written);
      const auto [entry, is_new] = known.try_emplace(install);
      if (is_new) entry->second = examine_install(written, models);
      // Paid for each record, so that a models section named by many manufacturer lines cannot
      // fill the pack without limit.
      scratch_.spend(sizeof(desc));
      read_hardware_ids(
          heap_allocitem_i(pack_.descs, {.manufacturer_index = models.manufacturer_index,
                                         .section_index = models.section_index,
                                         .description = description,
                                         .install = install,
                                         .install_resolved = entry->second.resolved,
                                         .feature = entry->second.feature}));
    });
  }

  // Empty values take no position: "A,,B" gives A position 0 and B position 1.
  void read_hardware_ids(std::int32_t desc_index) {
    std::int16_t position = 0;
    while (const std::optional<token> id = models_reader_.readvalue()) {
      if (id->empty()) continue;
      strtoupper(*id);
      scratch_.spend(sizeof(HWID));
      pack_.hwids.push_back({.desc_index = desc_index,
                             .position = position,
                             .reserved = 0,
                             .id = share(text_of(*id))});
      // Stays at 32767 instead of overflowing; further IDs share that position.
      if (position < std::numeric_limits<std::int16_t>::max()) ++position;
    }
  }

  // The resolved name is stored even when nothing was found, and then is "{missing}". A models
  // section that turns up as its own install section is not read for a score.
  install_result examine_install(std::string_view written, const models_section& models) {
    const install_section found = resolve_install(lowercased(written), models);
    const bool refers_to_itself = found.name == models.name;
    return {.resolved = share(found.name),
            .feature = found.bodies && !refers_to_itself ? feature_score(*found.bodies)
                                                         : NO_FEATURE_SCORE};
  }

  // Tries the most usual names first: "inst.nt", then "inst", then those built from the decoration
  // of the models section. Item 0 of a manufacturer line is a section name and no decoration, so
  // it skips that step. The base must be in lower case, as the section names are.
  install_section resolve_install(const std::string& base, const models_section& models) {
    std::string name = base + ".nt";
    if (const auto* bodies = sections_.find(name)) return {name, bodies};
    if (const auto* bodies = sections_.find(base)) return {base, bodies};
    if (models.section_index > 0 && !base.empty()) {
      // From "inst.ntx86.6.0" back to "inst.", which passes "inst.ntx86" on the way.
      name.assign(base).append(".").append(models.decoration);
      // Each try costs the length of its name, so a very long decoration uses up the allowance
      // instead of taking quadratic time. The last name tried is the base with its dot.
      for (; name.size() > base.size() && scratch_.spend(name.size()); name.pop_back()) {
        if (const auto* bodies = sections_.find(name)) return {name, bodies};
      }
    }
    return list_decorated_installs(base);
  }

  // All that exist are named, as "$inst.ntx86,inst.ntamd64,"; the first gives the feature score.
  install_section list_decorated_installs(const std::string& base) const {
    install_section list{.name = "$", .bodies = nullptr};
    std::string name;
    for (const decoration& row : DECORATIONS) {
      const auto* bodies = sections_.find(name.assign(base).append(".").append(row.text));
      if (!bodies) continue;
      list.name.append(name).append(",");
      if (!list.bodies) list.bodies = bodies;
    }
    // With no bodies, the caller gives the section NO_FEATURE_SCORE.
    if (!list.bodies) list.name = MISSING_SECTION;
    return list;
  }

  // Reads each install section at most once for the file. The address of its bodies serves as the
  // key, which is stable because the sections no longer change after the scan.
  std::int32_t feature_score(const inf_sections::bodies& bodies) {
    const auto [entry, is_new] = feature_scores_.try_emplace(&bodies, NO_FEATURE_SCORE);
    std::int32_t& score = entry->second;
    if (!is_new) return score;
    for_each_key(install_reader_, bodies, [&](token key) {
      if (equals_nocase(text_of(key), "featurescore")) {
        // The last such line wins. One without a value gives 0, not NO_FEATURE_SCORE.
        score = parse_hex(text_of(install_reader_.readvalue().value_or(token{})));
      }
      install_reader_.skip_values();
    });
    return score;
  }

  driverpack& pack_;
  std::u16string_view folder_;
  std::u16string_view name_;
  std::size_t text_size_;
  // Must be declared before the sections, the score map and the readers: they are built on its
  // memory or refer to it, and have to be destroyed before it.
  inf_scratch scratch_;
  inf_sections sections_;
  std::pmr::unordered_map<const inf_sections::bodies*, std::int32_t> feature_scores_{
      scratch_.memory()};
  // An install section is read in the middle of a model line, and that in the middle of a line of
  // [Manufacturer].
  parse install_reader_{scratch_};
  parse models_reader_{scratch_};
  parse main_reader_{scratch_};
};

constexpr char BYTE_ORDER_MARK_START = '\xFF';

// Judges by the first bytes only: FF FE 5B 00, a marked "[", counts as UTF-16, and so does a text
// that starts with a zero byte. Anything under 5 bytes is taken as ANSI.
bool is_utf16(std::string_view bytes) {
  constexpr std::size_t SHORTEST = 5;
  if (bytes.size() < SHORTEST) return false;
  return (bytes[0] == BYTE_ORDER_MARK_START && bytes[3] == '\0') || bytes[0] == '\0';
}

// Drops the byte order mark, and an odd last byte: 7 bytes make 3 units.
std::string unicode_to_ansi(std::string_view bytes) {
  // A string's buffer is aligned for any character type.
  std::u16string_view units{reinterpret_cast<const char16_t*>(bytes.data()),
                            bytes.size() / sizeof(char16_t)};
  if (bytes.starts_with(BYTE_ORDER_MARK_START)) units.remove_prefix(1);
  return to_ansi(units);
}

// Runs the parser; when the memory runs out, takes back the records that it left half done.
template <typename Parse>
void all_or_nothing(driverpack& pack, std::size_t file_size, Parse parse_file) {
  const std::size_t inffiles = pack.inffiles.size();
  const std::size_t manufacturers = pack.manufacturers.size();
  const std::size_t descs = pack.descs.size();
  const std::size_t hwids = pack.hwids.size();
  try {
    // The return skips the error below. A pack that has already reached the limit goes straight to
    // it, without parsing the file.
    if (driverpack_size(pack) < MAX_PACK_SIZE) return parse_file();
  } catch (const std::bad_alloc&) {
    // Only the records are taken back. Texts that the file added stay in the pack's store, where
    // these records no longer refer to them.
    pack.inffiles.resize(inffiles);
    pack.manufacturers.resize(manufacturers);
    pack.descs.resize(descs);
    pack.hwids.resize(hwids);
  }
  pack.is_incomplete = true;
  log_err("ERROR in driverpack_indexinf: malloc(%d)\n", file_size);
}

}  // namespace

std::string inf_to_ansi(std::string bytes) {
  if (is_utf16(bytes)) return unicode_to_ansi(bytes);
  return bytes;
}

void driverpack_indexinf(driverpack& pack, std::u16string_view folder, std::u16string_view name,
                         std::string bytes) {
  // The conversion runs inside the guard, so that running out of memory there is handled like
  // running out in the parser.
  all_or_nothing(pack, bytes.size(), [&] {
    std::string text = inf_to_ansi(std::move(bytes));
    inf_parser{pack, folder, name, text}.run();
  });
}

void driverpack_indexinf_ansi(driverpack& pack, std::u16string_view folder,
                              std::u16string_view name, std::string text) {
  all_or_nothing(pack, text.size(), [&] { inf_parser{pack, folder, name, text}.run(); });
}

}  // namespace tarnel
