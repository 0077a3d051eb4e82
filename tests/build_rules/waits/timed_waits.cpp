// A condition variable's waits with a limit, and a thread that is asked to stop.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

void work(std::stop_token stop);

bool wait_briefly(std::condition_variable& changed, std::mutex& mutex, const bool& ready) {
  std::unique_lock lock{mutex};
  if (changed.wait_for(lock, std::chrono::milliseconds{50}, [&] { return ready; })) return true;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds{50};
  return changed.wait_until(lock, until, [&] { return ready; });
}

void run_and_stop() {
  std::jthread worker{work};
  worker.request_stop();
}
