// Work on the files of an unpacked driver.
#pragma once

#include <functional>
#include <string_view>

#include "installer/job.h"

namespace tarnel {

// Deletes the other .inf files beside this one.
void removeextrainfs(std::u16string_view inf);

// Copies the job's folder from one root to another. It replaces no file and follows no link: where
// something else is in the way it logs that and copies nothing. The .inf files come last, so a copy
// that fails, or ends because go_on() says no, cannot pass for a driver.
bool copy_driver(const install_job& job, std::u16string_view from, std::u16string_view to,
                 const std::function<bool()>& go_on);

}  // namespace tarnel
