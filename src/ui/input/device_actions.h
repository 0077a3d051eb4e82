// What the item menu does with the texts of a device. They may come from a snapshot that anybody
// wrote, so none of them decides which program runs or what else it is told.
#pragma once

#include <string>
#include <string_view>

namespace tarnel {

// Both refuse, and log, a path that is not a plain one on a drive; opening needs an .inf file too.
void open_inf_file(std::u16string_view path);
void locate_inf_file(std::u16string_view path);

void copy_to_clipboard(std::u16string_view text);

std::u16string catalog_search_address(std::u16string_view id);
void search_catalog(std::u16string_view id);

}  // namespace tarnel
