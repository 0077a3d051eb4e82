#include <stop_token>

void wake_at_stop(std::stop_token stop, void (*wake)()) {
  const std::stop_callback woken{stop, wake};
}
