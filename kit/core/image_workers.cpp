/*
 * Runs image decodes on a small pool of worker threads fed by a queue. DecodeInBackground packs
 * the name, bytes and a promise into a Job, hands back the promise's shared future and queues the
 * job. A worker pops the job, decodes it outside the lock, prints one stderr line on failure and
 * sets the value. The pool is one process-wide object. Its threads start with the first job queued
 * after construction or after Stop, and Stop lets the workers drain the queue before joining them.
 */
#include "kit/core/image_workers.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace kit {
namespace {

struct Job {
  std::string name;
  std::vector<uint8_t> bytes;
  std::promise<std::shared_ptr<const ImagePixels>> result;
};

class Workers {
 public:
  Workers() = default;
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  ~Workers() { Stop(); }

  void Add(Job job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (threads_.empty()) {
      // Two are enough for a screen's worth of pictures and leave the other cores to the renderer.
      const unsigned cores = std::thread::hardware_concurrency();
      // Example: 8 cores give clamp(7, 1, 2) = 2 threads; 2 cores give 1; hardware_concurrency
      // returning 0 also gives 1.
      const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 2u);
      // Reset so that workers started after a Stop do not return as soon as the queue runs empty.
      stopping_ = false;
      for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
    }
    jobs_.push_back(std::move(job));
    wake_.notify_one();
  }

  void Stop() {
    std::vector<std::thread> threads;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      threads.swap(threads_);
    }
    wake_.notify_all();
    for (std::thread& thread : threads) thread.join();
  }

 private:
  // Runs until told to stop and the queue is empty, so every future handed out gets its value.
  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Reached only with stopping_ set, so a Stop still lets every queued job be decoded first.
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Decoded without the lock held, so the other worker can take the next job meanwhile.
      std::shared_ptr<const ImagePixels> pixels = DecodeImageBytes(job.bytes);
      if (!pixels) std::fprintf(stderr, "veltrane: cannot load image \"%s\" (corrupt image data)\n", job.name.c_str());
      job.result.set_value(std::move(pixels));
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

Workers& TheWorkers() {
  static Workers workers;
  return workers;
}

}  // namespace

PendingPixels DecodeInBackground(std::string name, std::vector<uint8_t> bytes) {
  Job job{std::move(name), std::move(bytes), {}};
  PendingPixels pending = job.result.get_future().share();
  TheWorkers().Add(std::move(job));
  return pending;
}

void StopImageWorkers() { TheWorkers().Stop(); }

}  // namespace kit
