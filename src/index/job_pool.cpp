#include "index/job_pool.h"

namespace tarnel {

std::uint64_t job_pool::memory_limit_for(const memory_sizes& memory) {
  constexpr std::uint64_t SHARE = 4;  // the rest is for the packs and everything else
  return std::min(memory.address_space, memory.physical) / SHARE;
}

job_pool::~job_pool() {
  {
    const std::lock_guard lock{mutex_};
    is_closing_ = true;
    waiting_.clear();
  }
  for (std::thread& thread : threads_) thread.join();
}

void job_pool::enqueue(job waiting) {
  const std::lock_guard lock{mutex_};
  if (is_closing_) return;
  waiting_.push_back(std::move(waiting));
  start_what_fits();
}

// A job that is larger than the limit runs alone.
bool job_pool::has_room_for(const job& next) const {
  return running_ < cores_ && (running_ == 0 || memory_in_use_ + next.memory <= memory_limit_);
}

void job_pool::start_what_fits() {
  while (!waiting_.empty() && has_room_for(waiting_.front())) {
    ++running_;
    memory_in_use_ += waiting_.front().memory;
    threads_.emplace_back(&job_pool::run, this, std::move(waiting_.front()));
    waiting_.pop_front();
  }
}

void job_pool::run(job started) {
  started.work();
  const std::lock_guard lock{mutex_};
  --running_;
  memory_in_use_ -= started.memory;
  start_what_fits();
}

}  // namespace tarnel
