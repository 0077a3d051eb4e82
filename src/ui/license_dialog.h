// The licence agreement.
#pragma once

namespace tarnel {

// True when the user accepts it.
bool ask_for_license();

}  // namespace tarnel
