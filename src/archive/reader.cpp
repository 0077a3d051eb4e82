#include "archive/reader.h"

#include <algorithm>
#include <new>
#include <vector>

#include "7zip/Archive/7z/7zHandler.h"
#include "7zip/Archive/7z/7zIn.h"
#include "7zip/Archive/IArchive.h"
#include "Windows/PropVariant.h"
#include "core/bytes.h"
#include "core/log.h"
#include "platform/files.h"

namespace tarnel {
namespace {

using seven_zip = NArchive::N7z::CHandler;
namespace outcome = NArchive::NExtract::NOperationResult;

constexpr HRESULT E_READ_FAULT = E_FAIL;
constexpr UInt64 MAX_START_OFFSET = 0;  // the signature must open the file

std::u16string_view describe_result(HRESULT result) {
  switch (result) {
    case S_FALSE: return u"not a readable 7z archive";
    case E_OUTOFMEMORY: return u"out of memory";
    case E_NOTIMPL: return u"unsupported method";
    default: return u"read error";
  }
}

std::u16string_view describe_outcome(Int32 code) {
  return code == outcome::kUnsupportedMethod ? describe_result(E_NOTIMPL) : u"damaged data";
}

// 7-Zip's calls must not be left by an exception.
template <typename Action>
HRESULT within_memory(Action action) noexcept {
  try {
    action();
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

class file_stream final : public IInStream, public CMyUnknownImp {
  Z7_COM_UNKNOWN_IMP_2(ISequentialInStream, IInStream)

 public:
  explicit file_stream(unique_file file) : file_(std::move(file)) {}

  STDMETHODIMP Read(void* data, UInt32 size, UInt32* processed) noexcept override {
    const std::size_t count = std::fread(data, 1, size, file_.get());
    if (processed) *processed = static_cast<UInt32>(count);
    return std::ferror(file_.get()) ? E_READ_FAULT : S_OK;
  }

  STDMETHODIMP Seek(Int64 offset, UInt32 origin, UInt64* position) noexcept override {
    static_assert(STREAM_SEEK_SET == SEEK_SET && STREAM_SEEK_CUR == SEEK_CUR &&
                  STREAM_SEEK_END == SEEK_END);
    if (fseeko64(file_.get(), offset, static_cast<int>(origin)) != 0) return E_READ_FAULT;
    if (position) *position = ftello64(file_.get());
    return S_OK;
  }

 private:
  unique_file file_;
};

NWindows::NCOM::CPropVariant entry_property(IInArchive& archive, UInt32 index, PROPID id) {
  NWindows::NCOM::CPropVariant value;
  archive.GetProperty(index, id, &value);
  return value;
}

bool entry_is_folder(IInArchive& archive, UInt32 index) {
  const auto value = entry_property(archive, index, kpidIsDir);
  return value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE;
}

std::uint64_t entry_size(IInArchive& archive, UInt32 index) {
  const auto value = entry_property(archive, index, kpidSize);
  return value.vt == VT_UI8 ? value.uhVal.QuadPart : 0;
}

// The raw name is UTF-16 on every system.
std::u16string entry_path(IArchiveGetRawProps& archive, UInt32 index) {
  const void* data = nullptr;
  UInt32 size = 0;
  UInt32 type = 0;
  archive.GetRawProp(index, kpidPath, &data, &size, &type);
  std::u16string path = utf16_text({static_cast<const char*>(data), size});
  std::ranges::replace(path, u'/', u'\\');
  return path;
}

// Collects one wanted file at a time, and is told of the unwanted ones that lie before it.
class extraction final : public IArchiveExtractCallback,
                         public ISequentialOutStream,
                         public CMyUnknownImp {
  Z7_COM_UNKNOWN_IMP_2(IArchiveExtractCallback, ISequentialOutStream)

 public:
  extraction(seven_zip& archive, archive_consumer& consumer)
      : archive_(archive), consumer_(consumer) {}

  Int32 first_fault() const { return first_fault_; }

  STDMETHODIMP GetStream(UInt32 index, ISequentialOutStream** stream,
                         Int32 mode) noexcept override {
    *stream = nullptr;
    current_.reset();
    if (mode != NArchive::NExtract::NAskMode::kExtract) return S_OK;
    return within_memory([&] {
      bytes_.clear();
      bytes_.reserve(static_cast<std::size_t>(entry_size(archive_, index)));
      current_ = index;
      *stream = CMyComPtr<ISequentialOutStream>{this}.Detach();
    });
  }

  STDMETHODIMP Write(const void* data, UInt32 size, UInt32* processed) noexcept override {
    if (processed) *processed = size;
    return within_memory([&] { bytes_.append(static_cast<const char*>(data), size); });
  }

  STDMETHODIMP SetOperationResult(Int32 code) noexcept override {
    if (first_fault_ == outcome::kOK) first_fault_ = code;
    if (!current_ || code != outcome::kOK) return S_OK;
    return within_memory(
        [&] { consumer_.take(entry_path(archive_, *current_), std::move(bytes_)); });
  }

  STDMETHODIMP PrepareOperation(Int32) noexcept override { return S_OK; }
  STDMETHODIMP SetTotal(UInt64) noexcept override { return S_OK; }
  STDMETHODIMP SetCompleted(const UInt64*) noexcept override { return S_OK; }

 private:
  seven_zip& archive_;
  archive_consumer& consumer_;
  std::optional<UInt32> current_;
  std::string bytes_;
  Int32 first_fault_ = outcome::kOK;
};

std::vector<UInt32> wanted_entries(seven_zip& handler, archive_consumer& consumer) {
  IInArchive& archive = handler;
  UInt32 count = 0;
  archive.GetNumberOfItems(&count);
  std::vector<UInt32> wanted;
  for (UInt32 index = 0; index < count; ++index) {
    if (entry_is_folder(archive, index)) continue;
    if (consumer.wants(entry_path(handler, index), entry_size(archive, index))) {
      wanted.push_back(index);
    }
  }
  return wanted;
}

std::optional<std::u16string_view> read_entries(unique_file file, archive_consumer& consumer) {
  auto* const handler = new seven_zip;
  const CMyComPtr<IInArchive> archive{handler};
  const CMyComPtr<IInStream> stream{new file_stream{std::move(file)}};
  HRESULT result = archive->Open(stream, &MAX_START_OFFSET, nullptr);
  if (result != S_OK) return describe_result(result);

  const std::vector<UInt32> wanted = wanted_entries(*handler, consumer);
  auto* const collector = new extraction{*handler, consumer};
  const CMyComPtr<IArchiveExtractCallback> callback{collector};
  result = archive->Extract(wanted.data(), static_cast<UInt32>(wanted.size()), false, callback);
  if (result != S_OK) return describe_result(result);
  if (collector->first_fault() != outcome::kOK) return describe_outcome(collector->first_fault());
  return std::nullopt;
}

// An LZMA2 coder stores its dictionary size as 2 or 3 times a power of two, in one byte.
std::uint64_t lzma2_dictionary_size(Byte property) {
  constexpr Byte LARGEST = 40;
  if (property >= LARGEST) return UINT32_MAX;
  return (2U | (property & 1U)) << (property / 2 + 11);
}

}  // namespace

std::optional<std::u16string> read_archive(std::u16string_view path, archive_consumer& consumer) {
  unique_file file = open_file(path, "rb");
  if (!file) return std::u16string{errno_str()};
  try {
    return std::optional<std::u16string>{read_entries(std::move(file), consumer)};
  } catch (const std::bad_alloc&) {
    return std::u16string{describe_result(E_OUTOFMEMORY)};
  }
}

std::optional<std::uint64_t> archive_dictionary_size(std::u16string_view path) {
  unique_file file = open_file(path, "rb");
  if (!file) return std::nullopt;
  const CMyComPtr<IInStream> stream{new file_stream{std::move(file)}};
  NArchive::N7z::CInArchive archive{false};
  NArchive::N7z::CDbEx database;
  // The header reader throws exceptions of several kinds, and of none that it declares.
  try {
    if (archive.Open(stream, &MAX_START_OFFSET) != S_OK) return std::nullopt;
    if (archive.ReadDatabase(database) != S_OK) return std::nullopt;
  } catch (...) {
    return std::nullopt;
  }
  const NArchive::N7z::CParsedMethods& methods = database.ParsedMethods;
  const bool has_lzma2 = methods.IDs.FindInSorted(NArchive::N7z::k_LZMA2) >= 0;
  return std::max<std::uint64_t>(methods.LzmaDic,
                                 has_lzma2 ? lzma2_dictionary_size(methods.Lzma2Prop) : 0);
}

}  // namespace tarnel
