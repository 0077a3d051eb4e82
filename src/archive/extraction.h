// What an install pass has a pack extract, and 7-Zip's command line for it. The line is built
// only where the extraction runs; this part builds everywhere, so that its quoting can be tested.
#pragma once

#include <string>
#include <vector>

namespace tarnel {

struct extraction_request {
  std::u16string pack;                  // the .7z file
  std::u16string target;                // the folder that receives what the pack holds
  std::vector<std::u16string> folders;  // inside the pack, each ending in a backslash; none: all
};

// Names that 7-Zip would take for a switch or a list file stay names.
std::u16string extraction_command(const extraction_request& request);

}  // namespace tarnel
