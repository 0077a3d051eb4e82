#include "core/lzma86.h"

#include <Lzma86.h>

#include <new>
#include <utility>

#include "core/bytes.h"

namespace tarnel {
namespace {

constexpr std::string_view MAGIC = "TRW";

constexpr int LEVEL = 0;

// LZMA packs even a run of zeros by no more than about 7,100 to 1.
constexpr std::uint64_t MAX_RATIO = 8192;

// The SDK's bound for data that does not shrink.
std::size_t worst_case_size(std::size_t size) {
  return LZMA86_HEADER_SIZE + size + size / 3 + 128;
}

const Byte* input(std::string_view bytes) {
  return reinterpret_cast<const Byte*>(bytes.data());
}

// Lets code(buffer, &size) fill a buffer of `room` bytes and returns what it wrote.
template <typename Code>
std::optional<std::string> run_coder(std::size_t room, Code code) {
  try {
    std::string output(room, '\0');
    if (code(reinterpret_cast<Byte*>(output.data()), &room) != SZ_OK) return std::nullopt;
    output.resize(room);
    return output;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::optional<std::string> encode(std::string_view data, int filter_mode) {
  return run_coder(worst_case_size(data.size()), [&](Byte* output, SizeT* size) {
    return Lzma86_Encode(output, size, input(data), data.size(), LEVEL, LZMA86_DICTIONARY_SIZE,
                         filter_mode);
  });
}

}  // namespace

std::string file_head(std::int32_t version) {
  return std::string(MAGIC).append(bytes_of(version));
}

std::optional<std::int32_t> file_version(std::string_view file) {
  byte_reader reader{file};
  return reader.take(MAGIC.size()) == MAGIC ? reader.read<std::int32_t>() : std::nullopt;
}

std::optional<std::string> lzma86_encode_buf(std::string_view data) {
  return encode(data, SZ_FILTER_AUTO);
}

std::optional<std::string> lzma86_encode_buf(std::string_view data, x86_filter filter) {
  return encode(data, filter == x86_filter::on ? SZ_FILTER_YES : SZ_FILTER_NO);
}

// The SDK encodes the filtered data, then the plain data, which it keeps unless it is longer.
std::optional<std::string> lzma86_shorter(std::optional<std::string> plain,
                                          std::optional<std::string> filtered) {
  if (!plain || !filtered) return std::nullopt;
  return plain->size() <= filtered->size() ? std::move(plain) : std::move(filtered);
}

std::optional<std::string> lzma86_decode_buf(std::string_view block, std::size_t max_size) {
  UInt64 announced = 0;
  if (Lzma86_GetUnpackSize(input(block), block.size(), &announced) != SZ_OK) return std::nullopt;
  if (announced > max_size || announced > block.size() * MAX_RATIO) return std::nullopt;
  auto data = run_coder(static_cast<std::size_t>(announced), [&](Byte* output, SizeT* size) {
    SizeT block_size = block.size();
    return Lzma86_Decode(output, size, input(block), &block_size);
  });
  if (data && data->size() != announced) data.reset();
  return data;
}

}  // namespace tarnel
