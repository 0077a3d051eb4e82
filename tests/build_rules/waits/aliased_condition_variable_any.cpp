#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace sync = std;

void wait_for_stop(sync::condition_variable_any& changed, std::mutex& mutex, std::stop_token stop) {
  std::unique_lock lock{mutex};
  changed.wait(lock, stop, [] { return false; });
}
