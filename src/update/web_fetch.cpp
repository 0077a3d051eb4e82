#include "update/web_fetch.h"

#include <array>
#include <new>
#include <optional>

#include "core/format.h"
#include "core/text.h"
#include "platform/clock.h"
#include "platform/event.h"
#include "platform/win32.h"

// After windows.h.
#include <wininet.h>

namespace tarnel {
namespace {

using std::chrono::milliseconds;

// A torrent of a hundred gigabytes in pieces of a megabyte takes two megabytes.
constexpr std::size_t MAX_SIZE = 16 << 20;
constexpr milliseconds MAX_TIME = std::chrono::minutes{2};
constexpr milliseconds MAX_SILENCE = std::chrono::seconds{20};
constexpr int MAX_REDIRECTS = 5;

// WinINet is not among the libraries that Windows always takes from its own folder, so an import
// could be answered by a file on the stick. A system library is never unloaded, and WinINet's
// threads outlive a fetch.
struct wininet_functions {
  bool is_complete = true;

  template <typename Function>
  Function* find(system_function name) {
    Function* const function = find_function<Function>(name);
    if (!function) is_complete = false;
    return function;
  }

#define TARNEL_IMPORT(name) decltype(::name)* name = find<decltype(::name)>(system_function::name)
  TARNEL_IMPORT(HttpOpenRequestW);
  TARNEL_IMPORT(HttpQueryInfoW);
  TARNEL_IMPORT(HttpSendRequestW);
  TARNEL_IMPORT(InternetCloseHandle);
  TARNEL_IMPORT(InternetCombineUrlW);
  TARNEL_IMPORT(InternetConnectW);
  TARNEL_IMPORT(InternetCrackUrlW);
  TARNEL_IMPORT(InternetOpenW);
  TARNEL_IMPORT(InternetReadFile);
  TARNEL_IMPORT(InternetSetStatusCallbackW);
#undef TARNEL_IMPORT
};

const wininet_functions& wininet() {
  static const wininet_functions functions;
  return functions;
}

void close_internet(HINTERNET handle) {
  wininet().InternetCloseHandle(handle);
}
using unique_internet = unique_any<HINTERNET, close_internet>;

// What WinINet's threads write to. It belongs to the request's handle, whose last notice may come
// after the fetch has gone.
struct request_context {
  event completed{event::reset_mode::automatic};
  DWORD error = ERROR_SUCCESS;
  DWORD received = 0;
  std::array<char, 16 << 10> buffer;

  // For a call that may have ended at once, and then sends no notice.
  void note_start(BOOL has_succeeded) {
    const DWORD code = has_succeeded ? ERROR_SUCCESS : GetLastError();
    if (code != ERROR_IO_PENDING) complete(code);
  }

  void complete(DWORD code) {
    error = code;
    completed.set();
  }
};

void CALLBACK on_status(HINTERNET, DWORD_PTR cookie, DWORD status, void* details, DWORD) {
  auto* const context = reinterpret_cast<request_context*>(cookie);
  if (status == INTERNET_STATUS_HANDLE_CLOSING) {
    delete context;
  } else if (status == INTERNET_STATUS_REQUEST_COMPLETE) {
    const auto& result = *static_cast<const INTERNET_ASYNC_RESULT*>(details);
    context->complete(result.dwResult ? ERROR_SUCCESS : result.dwError);
  }
}

struct web_address {
  bool is_secure;
  std::u16string host;
  INTERNET_PORT port;
  std::u16string path;  // with its query
};

std::optional<web_address> parse_address(const std::u16string& address) {
  // With a length and no buffer, a part is returned as a place in the address.
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = parts.dwUrlPathLength = 1;
  if (!wininet().InternetCrackUrlW(wide(address), 0, 0, &parts)) return std::nullopt;
  const bool is_secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  if (!is_secure && parts.nScheme != INTERNET_SCHEME_HTTP) return std::nullopt;
  return web_address{is_secure,
                     {parts.lpszHostName, parts.lpszHostName + parts.dwHostNameLength},
                     parts.nPort,
                     {parts.lpszUrlPath, parts.lpszUrlPath + parts.dwUrlPathLength}};
}

milliseconds time_since(tick start) {
  return milliseconds{milliseconds_since(start)};
}

constexpr bool is_redirect(int status) {
  return status >= HTTP_STATUS_AMBIGUOUS && status < HTTP_STATUS_BAD_REQUEST;
}

}  // namespace

class web_fetch::transfer {
 public:
  transfer(std::u16string_view address, const std::u16string& user_agent) : address_(address) {
    if (!wininet().is_complete) {
      end("WinINet is not available");
      return;
    }
    internet_.reset(wininet().InternetOpenW(wide(user_agent), INTERNET_OPEN_TYPE_PRECONFIG, nullptr,
                                            nullptr, INTERNET_FLAG_ASYNC));
    internet_ ? send_request() : end_with_code(GetLastError());
  }

  bool advance(milliseconds limit) {
    const tick start = tick_count();
    while (phase_ != phase::ended) {
      const milliseconds left = limit - time_since(start);
      if (time_since(began_) > MAX_TIME || time_since(last_heard_) > MAX_SILENCE) {
        end("the server took too long");
      } else if (left <= milliseconds::zero() || !context_->completed.wait_for(left)) {
        return false;
      } else if (context_->error != ERROR_SUCCESS) {
        end_with_code(context_->error);
      } else {
        last_heard_ = tick_count();
        phase_ == phase::requesting ? take_answer() : take_bytes();
      }
    }
    return true;
  }

  std::string error;
  std::string contents;

 private:
  enum class phase { requesting, reading, ended };

  void send_request() {
    const std::optional<web_address> target = parse_address(address_);
    if (!target) return end("not an http or https address");
    if (was_secure_ && !target->is_secure) return end("redirected from https to http");
    was_secure_ = target->is_secure;
    if (!open_request(*target)) return end_with_code(GetLastError());
    context_->note_start(wininet().HttpSendRequestW(request_.get(), nullptr, 0, nullptr, 0));
  }

  bool open_request(const web_address& target) {
    // Redirects are followed here: whether WinINet leaves https for http is up to a user's setting.
    constexpr DWORD FLAGS = INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_RELOAD |
                            INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES |
                            INTERNET_FLAG_NO_UI;
    request_.reset();
    server_.reset(wininet().InternetConnectW(internet_.get(), wide(target.host), target.port,
                                             nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!server_) return false;
    auto context = std::make_unique<request_context>();
    request_.reset(
        wininet().HttpOpenRequestW(server_.get(), L"GET", wide(target.path), nullptr, nullptr,
                                   nullptr, target.is_secure ? FLAGS | INTERNET_FLAG_SECURE : FLAGS,
                                   reinterpret_cast<DWORD_PTR>(context.get())));
    if (!request_) return false;
    wininet().InternetSetStatusCallbackW(request_.get(), on_status);
    context_ = context.release();
    return true;
  }

  std::u16string header(DWORD which) const {
    return filled_text(MAX_SYSTEM_TEXT, [&](wchar_t* buffer, DWORD capacity) {
      DWORD bytes = capacity;  // half of what there is: the text stays terminated
      wininet().HttpQueryInfoW(request_.get(), which, buffer, &bytes, nullptr);
    });
  }

  void take_answer() {
    const int status = to_number(header(HTTP_QUERY_STATUS_CODE));
    if (is_redirect(status)) return follow(header(HTTP_QUERY_LOCATION));
    if (status != HTTP_STATUS_OK) return end(format_text("HTTP status %d", status));
    phase_ = phase::reading;
    read();
  }

  void follow(const std::u16string& location) {
    if (++redirects_ > MAX_REDIRECTS) return end("too many redirects");
    address_ = filled_text(MAX_SYSTEM_TEXT, [&](wchar_t* buffer, DWORD capacity) {
      wininet().InternetCombineUrlW(wide(address_), wide(location), buffer, &capacity,
                                    ICU_NO_ENCODE);
    });
    send_request();
  }

  void read() {
    context_->note_start(wininet().InternetReadFile(request_.get(), context_->buffer.data(),
                                                    static_cast<DWORD>(context_->buffer.size()),
                                                    &context_->received));
  }

  void take_bytes() {
    if (context_->received == 0) return end({});
    if (contents.size() + context_->received > MAX_SIZE) return end("the file is too large");
    try {
      contents.append(context_->buffer.data(), context_->received);
    } catch (const std::bad_alloc&) {
      return end("out of memory");
    }
    read();
  }

  void end_with_code(DWORD code) {
    switch (code) {
      case ERROR_INTERNET_NAME_NOT_RESOLVED: return end("the server's name is unknown");
      case ERROR_INTERNET_CANNOT_CONNECT: return end("cannot connect to the server");
      case ERROR_INTERNET_INVALID_CA:
      case ERROR_INTERNET_SEC_CERT_CN_INVALID:
      case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
      case ERROR_INTERNET_SEC_CERT_ERRORS: return end("the server's certificate is not trusted");
      default: return end(format_text("WinINet error %u", code));
    }
  }

  void end(std::string why) {
    error = std::move(why);
    phase_ = phase::ended;
  }

  std::u16string address_;
  const tick began_ = tick_count();
  tick last_heard_ = began_;
  phase phase_ = phase::requesting;
  int redirects_ = 0;
  bool was_secure_ = false;
  unique_internet internet_;
  unique_internet server_;
  unique_internet request_;
  request_context* context_ = nullptr;  // request_'s
};

web_fetch::web_fetch(std::u16string_view address, std::u16string_view user_agent)
    : transfer_(std::make_unique<transfer>(address, std::u16string{user_agent})) {}

web_fetch::~web_fetch() = default;

bool web_fetch::advance(milliseconds limit) {
  return transfer_->advance(limit);
}

const std::string& web_fetch::error() const {
  return transfer_->error;
}

const std::string& web_fetch::contents() const {
  return transfer_->contents;
}

}  // namespace tarnel
