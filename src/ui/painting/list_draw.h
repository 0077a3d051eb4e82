// Paints a frame of the driver list.
#pragma once

#include <map>

#include "ui/painting/list_scene.h"
#include "ui/painting/skin.h"

namespace tarnel {

// The icons of device setup classes. Windows reads each from a library, so they are kept.
class class_icons {
 public:
  // Null when the class has none on this machine.
  HICON find(const guid_bytes& setup_class);

 private:
  std::map<guid_bytes, unique_icon> icons_;
};

void manager_draw(HDC dc, const skin& look, class_icons& icons, const list_scene& scene,
                  SIZE client);

}  // namespace tarnel
