// Ownership of handles: one move-only owner for anything that a function closes, and two guards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace tarnel {

// A handle whose empty value is not null, as its owner holds it: -1 for the handles that
// CreateFileW and FindFirstFileW give on failure. The owner reads as empty for that value alone,
// and closes nothing then; null, as in `return nullptr;`, stands for it.
template <typename Handle, std::intptr_t Empty>
class nonnull_empty {
 public:
  nonnull_empty() = default;
  nonnull_empty(std::nullptr_t) {}
  nonnull_empty(Handle handle) : handle_(handle) {}

  operator Handle() const { return handle_; }

  friend bool operator==(nonnull_empty, nonnull_empty) = default;
  friend bool operator==(nonnull_empty held, std::nullptr_t) { return held == nonnull_empty{}; }

 private:
  Handle handle_ = reinterpret_cast<Handle>(Empty);
};

template <auto Close>
struct closer {
  void operator()(auto* handle) const noexcept { Close(handle); }
};

template <typename Handle, auto Close, std::intptr_t Empty>
struct nonnull_closer {
  using pointer = nonnull_empty<Handle, Empty>;
  void operator()(pointer handle) const noexcept { Close(handle); }
};

// For example: using unique_pen = unique_any<HPEN, DeleteObject>; and for a handle that is empty
// when it is INVALID_HANDLE_VALUE: using unique_hfile = unique_any<HANDLE, CloseHandle, -1>;
template <typename Handle, auto Close, std::intptr_t Empty = 0>
using unique_any = std::unique_ptr<
    std::remove_pointer_t<Handle>,
    std::conditional_t<Empty == 0, closer<Close>, nonnull_closer<Handle, Close, Empty>>>;

// Lets a call fill an owner through an out parameter: RegOpenKeyExW(..., out_param{key}).
// The owner takes the handle at the end of the full expression.
template <typename Owner>
class out_param {
 public:
  explicit out_param(Owner& owner) : owner_(owner) {}
  out_param(const out_param&) = delete;
  out_param& operator=(const out_param&) = delete;
  ~out_param() { owner_.reset(handle_); }

  operator typename Owner::pointer *() { return &handle_; }
  void** as_void() { return reinterpret_cast<void**>(&handle_); }

 private:
  Owner& owner_;
  typename Owner::pointer handle_ = nullptr;
};

// Runs a step when the scope is left, by whichever way.
template <typename Step>
class scope_exit {
 public:
  explicit scope_exit(Step step) : step_(std::move(step)) {}
  scope_exit(const scope_exit&) = delete;
  scope_exit& operator=(const scope_exit&) = delete;
  ~scope_exit() { step_(); }

 private:
  Step step_;
};

}  // namespace tarnel
