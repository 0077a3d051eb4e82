// What each item of the list says.
#pragma once

#include <string>

#include "manager/manager.h"

namespace tarnel {

struct item_lines {
  std::u16string first;
  std::u16string second = {};
};

item_lines item_texts(const manager& list, int index);

// The pack of a driver item, named from the driver-pack folder on.
std::u16string pack_place(const manager& list, const hwidmatch& match);

}  // namespace tarnel
