// The spelling of a verbatim path that every caller takes.
#pragma once

#include <string>
#include <string_view>

namespace tarnel {

// "\??\" names the system's own space, where "\\?\" leads as well: "\??\S:\x" is "\\?\S:\x".
// Windows' file functions take either, while 7-Zip's command line, the setup functions, the shell's
// start of a program and a walk that makes each level of a path take only the second. Any other
// path is kept.
std::u16string with_long_path_mark(std::u16string_view path);

}  // namespace tarnel
