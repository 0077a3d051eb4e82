// The seam between the extraction entry and the front end's two main files.
#pragma once

#include "7zip/UI/Common/Extract.h"

// What those files call their main().
int Z7_CDECL front_end_main();

namespace tarnel {

// What they call in place of GetCommandLineW and of Extract.
const wchar_t* front_end_command_line();
decltype(::Extract) front_end_extract;

}  // namespace tarnel
