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
  job_fits_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void job_pool::enqueue(job waiting) {
  const std::lock_guard lock{mutex_};
  if (is_closing_) return;
  waiting_.push_back(std::move(waiting));
  // Each waiting job has a worker to take it when it fits, as far as there are cores. A worker that
  // runs no job is waiting for one, or about to.
  if (workers_.size() < cores_ && workers_.size() - running_ < waiting_.size()) {
    workers_.emplace_back(&job_pool::work_through_jobs, this);
  }
  job_fits_.notify_all();
}

// A job that is larger than the limit runs alone.
bool job_pool::has_room_for(const job& next) const {
  return running_ < cores_ && (running_ == 0 || memory_in_use_ + next.memory <= memory_limit_);
}

bool job_pool::can_start() const {
  return !waiting_.empty() && has_room_for(waiting_.front());
}

void job_pool::work_through_jobs() {
  std::unique_lock lock{mutex_};
  for (;;) {
    job_fits_.wait(lock, [&] { return is_closing_ || can_start(); });
    if (is_closing_) return;
    job started = std::move(waiting_.front());
    waiting_.pop_front();
    ++running_;
    memory_in_use_ += started.memory;

    lock.unlock();
    started.work();
    lock.lock();
    --running_;
    memory_in_use_ -= started.memory;
    // What this one leaves may let more than one begin.
    job_fits_.notify_all();
  }
}

}  // namespace tarnel
