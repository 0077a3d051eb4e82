// Looks at the root of the current drive for the traces of viruses that travel on sticks.
#pragma once

#include <string_view>

#include "manager/live_list.h"

namespace tarnel {

// Shows a warning item for each finding; none is ever taken back. `changed_file` is only printed.
void virus_check(live_list& live, std::u16string_view changed_file = {});

}  // namespace tarnel
