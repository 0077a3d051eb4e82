// The names of the motherboard and the computer and the kind of its case, through WMI.
#pragma once

#include "scan/sysinfo.h"

namespace tarnel {

// After a failure, which goes to standard output, the result holds what was learnt until then.
board_info wmi_getsysinfo();

}  // namespace tarnel
