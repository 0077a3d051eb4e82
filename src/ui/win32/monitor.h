// Watches a folder, and tells a client about each file whose change is complete.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace tarnel {

struct monitor;

// Must run on the thread that started the monitor.
struct monitor_stop {
  void operator()(monitor* watch) const;
};
using unique_monitor = std::unique_ptr<monitor, monitor_stop>;

// Gets the file's name within the folder; an empty one when changes came too fast to be listed.
using monitor_client = std::function<void(std::u16string_view name)>;

enum class monitor_depth { folder, subtree };

// Null when the folder cannot be watched. The client runs on the calling thread, during its
// alertable waits; without one the changes are only logged.
unique_monitor monitor_start(std::u16string_view folder, monitor_depth depth,
                             monitor_client client = {});

}  // namespace tarnel
