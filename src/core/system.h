// Starting programs, and the program's own resources. Windows only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnel {

enum class wait_mode { no_wait, wait };

// Starts a program, or with the program "open" opens the document or address in `parameters`. A
// bare name ("cmd", "explorer.exe") is one of Windows' own and is taken from the system's folders.
// Returns the exit code when waiting, else 0; when nothing started, an error code above 1.
std::uint32_t run_command(std::u16string_view program, std::u16string_view parameters, int show,
                          wait_mode wait);

// Runs a command that the user configured through "cmd", hidden and without waiting. An empty one
// runs nothing.
void run_user_command(std::u16string_view command);

// Shows a folder in Explorer.
void explore_folder(std::u16string_view folder);

// The bytes of a custom resource, valid for the whole run; none when it is missing.
std::string_view get_resource(int id);

}  // namespace tarnel
