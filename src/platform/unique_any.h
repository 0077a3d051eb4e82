// Ownership of handles: one move-only owner for anything that a function closes, and two guards.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace tarnel {

template <auto Close>
struct closer {
  void operator()(auto* handle) const noexcept { Close(handle); }
};

// For example: using unique_pen = unique_any<HPEN, DeleteObject>;
template <typename Handle, auto Close>
using unique_any = std::unique_ptr<std::remove_pointer_t<Handle>, closer<Close>>;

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
