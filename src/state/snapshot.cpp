#include "state/snapshot.h"

#include <algorithm>

#include "core/log.h"
#include "core/lzma86.h"
#include "core/options.h"
#include "platform/files.h"

namespace tarnel {
namespace {

// Snapshots from other machines and earlier runs carry it; one of another version is not read.
constexpr std::int32_t SNAPSHOT_VERSION = 258;
// A machine with thousands of devices takes a few megabytes.
constexpr std::size_t MAX_SNAPSHOT_SIZE = 64 << 20;

bool has_texts(const state& machine, std::initializer_list<text_offset> offsets) {
  return std::ranges::all_of(offsets, [&](text_offset at) { return machine.text.has_index(at); });
}

bool has_blocks(const state& machine) {
  byte_reader monitors{machine.text.from(machine.monitors)};
  const std::optional<std::uint16_t> count = monitors.read<std::uint16_t>();
  const bool has_monitors = count && monitors.take(*count * sizeof(monitor_size));
  const bool has_battery = machine.text.from(machine.battery).size() >= sizeof(battery_status);
  return (!machine.monitors || has_monitors) && (!machine.battery || has_battery);
}

bool is_sound(const state& m, const device& d) {
  return (d.driver_index == NO_DRIVER || m.drivers.has_index(d.driver_index)) &&
         has_texts(m, {d.devicedesc, d.hwids, d.compatids, d.driverkey, d.mfg, d.friendlyname,
                       d.instanceid});
}

bool is_sound(const state& m, const driver& d) {
  return has_texts(m, {d.DriverDesc, d.ProviderName, d.DriverDate, d.DriverVersion,
                       d.MatchingDeviceId, d.InfPath, d.InfSection, d.InfSectionExt, d.catalog});
}

bool is_sound(const state& m) {
  const auto sound_record = [&](const auto& record) { return is_sound(m, record); };
  return m.text.size() >= sizeof(char16_t) && has_blocks(m) &&
         has_texts(m, {m.manuf, m.model, m.product, m.windir, m.temp, m.cs_manuf, m.cs_model}) &&
         std::ranges::all_of(m.devices, sound_record) &&
         std::ranges::all_of(m.drivers, sound_record);
}

std::string state_payload(const state& machine) {
  std::string payload{bytes_of<state_head>(machine)};
  heap_save(machine.devices, payload);
  heap_save(machine.drivers, payload);
  heap_save(machine.text, payload);
  return payload;
}

std::optional<state> state_from_file(std::string_view file) {
  if (!file_version(file)) return std::nullopt;
  const auto payload = lzma86_decode_buf(file.substr(FILE_HEAD_SIZE), MAX_SNAPSHOT_SIZE);
  return payload ? state_from_payload(*payload) : std::nullopt;
}

bool refuse(std::u16string_view cause) {
  log_err("FAILED(%ws)\n", cause);
  return false;
}

}  // namespace

void state_save(const state& machine, std::u16string_view path) {
  if (options.flags.has(FLAG_NOSNAPSHOT)) return;
  log_file("Saving state in '%ws'...", path);
  if (!can_write(path)) return log_err("ERROR in state_save(): Write-protected,'%ws'\n", path);

  const std::optional<std::string> block = lzma86_encode_buf(state_payload(machine));
  if (!block) return log_err("ERROR in state_save(): failed Lzma86_Encode(%ws)\n", path);
  if (!replace_file(path, file_head(SNAPSHOT_VERSION) + *block)) {
    return log_err("ERROR in state_save(): failed _wfopen(%ws)\n", path);
  }
  remove_drafts(path);
  log_con("OK\n");
}

bool state_load(state& machine, std::u16string_view path) {
  log_con("Loading state from '%ws'...", path);
  const std::optional<std::string> file = read_file(path, MAX_SNAPSHOT_SIZE);
  if (!file) return refuse(errno_str());
  if (file_version(*file).value_or(SNAPSHOT_VERSION) != SNAPSHOT_VERSION) {
    return refuse(u"invalid version");
  }
  std::optional<state> loaded = state_from_file(*file);
  if (!loaded) return refuse(u"invalid snapshot");

  machine = std::move(*loaded);
  state_fakeosversion(machine);
  log_con("OK\n");
  return true;
}

std::optional<state> state_from_payload(std::string_view payload) {
  byte_reader reader{payload};
  const std::optional<state_head> head = reader.read<state_head>();
  if (!head) return std::nullopt;
  state machine;
  static_cast<state_head&>(machine) = *head;
  if (!heap_load(machine.devices, reader) || !heap_load(machine.drivers, reader) ||
      !heap_load(machine.text, reader) || !is_sound(machine)) {
    return std::nullopt;
  }
  // Whatever a damaged file left unterminated ends here, as a text and as a list.
  heap_memcpy(machine.text, std::string(2 * sizeof(char16_t), '\0'));
  return machine;
}

}  // namespace tarnel
