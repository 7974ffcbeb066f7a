#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

#include "platform/cancellation.h"

namespace tovix::platform {

// Runs blocking calls that may never return (a service that does not answer)
// one at a time on a thread of its own, and lets the caller stop waiting after
// a time limit. The thread is detached: a call that hangs holds that thread
// only, and neither the destructor nor the program's exit waits for it.
class DetachedWorker {
 public:
  DetachedWorker();
  // Drops the calls not yet started; the thread ends after the current one.
  ~DetachedWorker();
  DetachedWorker(const DetachedWorker&) = delete;
  DetachedWorker& operator=(const DetachedWorker&) = delete;

  // Runs `job` on the worker and waits at most `seconds` for it. When time is
  // up, the job's token is cancelled, and a job not yet started never starts.
  // Returns whether the job ended in time. The job may outlive this
  // call, so it must own what it uses.
  bool run(double seconds, std::function<void(const CancellationToken&)> job);

  // The job's value, or none when it did not finish in time or threw.
  template <class Fn>
  auto call(double seconds, Fn job) -> std::optional<std::invoke_result_t<Fn&, const CancellationToken&>> {
    using Value = std::invoke_result_t<Fn&, const CancellationToken&>;
    auto value = std::make_shared<std::optional<Value>>();
    const bool finished = run(
        seconds, [value, job = std::move(job)](const CancellationToken& token) mutable { value->emplace(job(token)); });
    if (!finished) return std::nullopt;
    return std::move(*value);
  }

 private:
  struct Call {
    std::function<void(const CancellationToken&)> job;
    CancellationToken token;
    bool finished = false;
    bool abandoned = false;
  };
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Call>> calls;
    bool stopping = false;
  };
  static void work(const std::shared_ptr<Shared>& shared);

  std::shared_ptr<Shared> shared_;
};

}  // namespace tovix::platform
