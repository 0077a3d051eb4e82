#include <condition_variable>
#include <mutex>

struct snapshot {
  std::mutex mutex;
  std::condition_variable_any saved;
};
