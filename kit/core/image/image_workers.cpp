#include "kit/core/image/image_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "kit/core/base/load_guard.h"
#include "kit/core/image/image_decode.h"

namespace kit {

struct DecodeJob {
  std::string name;
  std::vector<uint8_t> bytes;
  std::promise<std::shared_ptr<ImagePixels>> result;
  std::atomic<bool> claimed{false};

  // True for exactly one caller, who then alone touches name, bytes and result.
  bool Claim() { return !claimed.exchange(true, std::memory_order_acq_rel); }

  void Decode() {
    std::shared_ptr<ImagePixels> pixels = GuardLoad("image", name, std::shared_ptr<ImagePixels>(), [this] {
      std::shared_ptr<ImagePixels> decoded = DecodeImageBytes(bytes);
      if (!decoded) std::fprintf(stderr, "veltrane: cannot load image \"%s\" (corrupt image data)\n", name.c_str());
      return decoded;
    });
    bytes = {};
    result.set_value(std::move(pixels));
  }
};

namespace {

class Workers {
 public:
  Workers() = default;
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  ~Workers() { Stop(); }

  void Add(std::shared_ptr<DecodeJob> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (threads_.empty()) {
      // Two are enough for a screen's worth of pictures and leave the other cores to the renderer.
      const unsigned cores = std::thread::hardware_concurrency();
      const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 2u);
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
  // Runs until told to stop and the queue is empty, so no queued decode is lost.
  void Run() {
    for (;;) {
      std::shared_ptr<DecodeJob> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      if (job->Claim()) job->Decode();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<DecodeJob>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

// Made at first use and kept for the process. Its threads start with the first queued decode and are
// joined by StopImageWorkers (at DxLib_End); the next decode starts them again.
Workers& TheWorkers() {
  static Workers workers;
  return workers;
}

}  // namespace

PendingImage::PendingImage(std::string name, std::vector<uint8_t> bytes) : job_(std::make_shared<DecodeJob>()) {
  job_->name = std::move(name);
  job_->bytes = std::move(bytes);
  result_ = job_->result.get_future().share();
  TheWorkers().Add(job_);
}

PendingImage::~PendingImage() {
  if (job_->Claim()) {
    job_->bytes = {};
    job_->result.set_value(nullptr);
  }
  result_.wait();
}

std::shared_ptr<ImagePixels> PendingImage::Pixels() {
  if (job_->Claim()) job_->Decode();
  return result_.get();
}

void StopImageWorkers() { TheWorkers().Stop(); }

}  // namespace kit
