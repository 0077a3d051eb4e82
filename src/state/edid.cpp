#include "state/edid.h"

#include <array>
#include <cstdint>

#include "core/bytes.h"
#include "core/format.h"

namespace tarnel {
namespace {

// The block as far as the size of the picture.
struct edid_start {
  std::array<std::uint8_t, 8> signature;
  std::array<std::uint8_t, 2> maker;    // three letters of five bits, high byte first
  std::array<std::uint8_t, 2> product;  // low byte first
  std::array<std::uint8_t, 9> unused;
  std::uint8_t width;  // centimetres
  std::uint8_t height;
};
static_assert(sizeof(edid_start) == 23);

std::u16string monitor_id_of(const edid_start& edid) {
  constexpr int LETTER_BITS = 5;
  constexpr int LETTER_MASK = (1 << LETTER_BITS) - 1;
  const int maker = edid.maker[0] << 8 | edid.maker[1];
  std::u16string id;
  for (const int shift : {2 * LETTER_BITS, LETTER_BITS, 0}) {
    id += static_cast<char16_t>(u'A' - 1 + (maker >> shift & LETTER_MASK));
  }
  return id + format_text(u"%02X%02X", edid.product[1], edid.product[0]);
}

}  // namespace

std::optional<monitor_identity> split_monitor_id(std::u16string_view device_id) {
  const std::size_t first = device_id.find(u'\\');
  if (first == device_id.npos) return std::nullopt;
  const std::u16string_view rest = device_id.substr(first + 1);
  const std::size_t second = rest.find(u'\\');
  if (second == rest.npos) return std::nullopt;
  return monitor_identity{.id = std::u16string{rest.substr(0, second)},
                          .driver_key = std::u16string{rest.substr(second + 1)}};
}

std::optional<monitor_size> edid_size(std::string_view edid, std::u16string_view monitor_id) {
  const std::optional<edid_start> start = byte_reader{edid}.read<edid_start>();
  if (!start || monitor_id_of(*start) != monitor_id) return std::nullopt;
  return monitor_size{.height = start->height, .width = start->width};
}

}  // namespace tarnel
