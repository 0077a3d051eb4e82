#include "archive/extract.h"

#include <cstdio>
#include <string>

#include "archive/front_end.h"

namespace tarnel {
namespace {

// The front end's main() takes no arguments, so the run under way is kept here.
struct front_end_run {
  std::wstring cmdline;
  extract_progress* progress = nullptr;
};
front_end_run current_run;

// Stands between the extraction and the console's callback, which still does all the printing and
// looks out for Ctrl+C. It lives on the stack of the call that uses it.
class progress_relay final : public IFolderArchiveExtractCallback {
 public:
  progress_relay(IFolderArchiveExtractCallback& console, extract_progress& progress)
      : console_(console), progress_(progress) {}

  Z7_COM7F_IMF(QueryInterface(REFIID id, void** object)) override {
    return console_.QueryInterface(id, object);
  }
  STDMETHODIMP_(ULONG) AddRef() noexcept override { return 1; }
  STDMETHODIMP_(ULONG) Release() noexcept override { return 1; }

  Z7_COM7F_IMF(SetTotal(UInt64 total)) override {
    RINOK(console_.SetTotal(total))
    progress_.extract_settotal(total);
    return S_OK;
  }

  Z7_COM7F_IMF(SetCompleted(const UInt64* completed)) override {
    RINOK(console_.SetCompleted(completed))
    return !completed || progress_.extract_setcompleted(*completed) ? S_OK : E_ABORT;
  }

  // The console would name every file here.
  Z7_COM7F_IMF(PrepareOperation(const wchar_t*, Int32, Int32, const UInt64*)) override {
    return S_OK;
  }

  Z7_COM7F_IMF(AskOverwrite(const wchar_t*, const FILETIME*, const UInt64*, const wchar_t*,
                            const FILETIME*, const UInt64*, Int32* answer))
  override {
    *answer = NOverwriteAnswer::kNo;
    return S_OK;
  }

  Z7_COM7F_IMF(MessageError(const wchar_t* message)) override {
    return console_.MessageError(message);
  }

  Z7_COM7F_IMF(SetOperationResult(Int32 result, Int32 encrypted)) override {
    return console_.SetOperationResult(result, encrypted);
  }

 private:
  IFolderArchiveExtractCallback& console_;
  extract_progress& progress_;
};

CExtractOptions for_untrusted_pack(CExtractOptions options) {
  options.OverwriteMode = NExtract::NOverwriteMode::kSkip;
  options.NtOptions.SymLinks.Val = false;
  options.NtOptions.HardLinks.Val = false;
  return options;
}

int run_front_end(std::u16string_view cmdline, extract_progress* progress) {
  current_run = {{cmdline.begin(), cmdline.end()}, progress};
  const int exit_code = front_end_main();
  current_run = {};
  std::fflush(stdout);
  return exit_code;
}

}  // namespace

const wchar_t* front_end_command_line() {
  return current_run.cmdline.c_str();
}

HRESULT front_end_extract(CCodecs* codecs, const CObjectVector<COpenType>& types,
                          const CIntVector& excluded_formats, UStringVector& archives,
                          UStringVector& full_paths, const NWildcard::CCensorNode& wanted,
                          const CExtractOptions& options, IOpenCallbackUI* open_ui,
                          IExtractCallbackUI* extract_ui, IFolderArchiveExtractCallback* console,
                          IHashCalc* hash, UString& error, CDecompressStat& totals) {
  const auto extract = [&](const CExtractOptions& how, IFolderArchiveExtractCallback* callback) {
    return Extract(codecs, types, excluded_formats, archives, full_paths, wanted, how, open_ui,
                   extract_ui, callback, hash, error, totals);
  };
  if (!current_run.progress) return extract(options, console);
  progress_relay relay{*console, *current_run.progress};
  return extract(for_untrusted_pack(options), &relay);
}

int sevenzip_main(std::u16string_view cmdline) {
  return run_front_end(cmdline, nullptr);
}

int sevenzip_main(std::u16string_view cmdline, extract_progress& progress) {
  return run_front_end(cmdline, &progress);
}

}  // namespace tarnel
