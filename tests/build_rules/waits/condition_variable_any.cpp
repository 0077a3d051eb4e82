#include <stop_token>

#include "condition_variable_any.h"

void wait_saved(snapshot& shown, std::stop_token stop) {
  std::unique_lock lock{shown.mutex};
  shown.saved.wait(lock, stop, [] { return false; });
}
