// Owners for COM: a thread's initialisation and an interface pointer.
#pragma once

#include "platform/win32.h"

#include <objbase.h>

namespace tarnel {

inline void com_release(IUnknown* object) {
  object->Release();
}

template <typename Interface>
using com_ptr = unique_any<Interface*, com_release>;

class com_scope {
 public:
  explicit com_scope(COINIT apartment) : result_(CoInitializeEx(nullptr, apartment)) {}
  com_scope(const com_scope&) = delete;
  com_scope& operator=(const com_scope&) = delete;
  ~com_scope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }

  HRESULT result() const { return result_; }

 private:
  HRESULT result_;
};

}  // namespace tarnel
