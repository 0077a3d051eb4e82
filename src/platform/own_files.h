// The files that the run writes itself, known by place, so that a watch of their folder can pass
// over the changes that the run makes: each line of the log would otherwise be a change that the
// watch logs, and so on without end.
#pragma once

#include <string_view>

namespace tarnel {

enum class own_kind {
  written,    // a file that the run writes
  replaced,   // one that it replaces whole, with the drafts that it writes beside it to do so
  kept_open,  // one that it writes as it goes, known also by what the system opens for it, under
              // whatever name a change comes
  folder,     // a folder that it makes, with all that it puts in it
};

// Before the file is written; one that is kept open, once it is open; a folder once it is made,
// before anything is put in it. The file is known by the full path that the system makes of this.
void own_file_add(std::u16string_view path, own_kind kind);

// Once the run has removed the file or folder, or given up on removing it: what comes by its name
// from then on is another's, while the changes that removed it stay the run's own.
void own_file_remove(std::u16string_view path);

// Whether the file, a path below the folder as a watch of that folder reports it, is one of the
// run's own or lies in one of its folders. A name that Windows would read as another one never is.
bool is_own_file(std::u16string_view folder, std::u16string_view relative_path);

}  // namespace tarnel
