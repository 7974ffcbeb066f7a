#include "platform/detached_worker.h"

#include <chrono>
#include <thread>

#include "platform/log.h"

namespace tovix::platform {

DetachedWorker::DetachedWorker() : shared_(std::make_shared<Shared>()) {
  std::thread([shared = shared_] { work(shared); }).detach();
}

DetachedWorker::~DetachedWorker() {
  std::lock_guard lock(shared_->mutex);
  shared_->stopping = true;
  shared_->calls.clear();
  shared_->changed.notify_all();
}

bool DetachedWorker::run(double seconds, std::function<void(const CancellationToken&)> job) {
  auto call = std::make_shared<Call>();
  call->job = std::move(job);
  std::unique_lock lock(shared_->mutex);
  shared_->calls.push_back(call);
  shared_->changed.notify_all();
  const bool finished =
      shared_->changed.wait_for(lock, std::chrono::duration<double>(seconds), [&call] { return call->finished; });
  if (finished) return true;
  call->abandoned = true;
  lock.unlock();
  call->token.cancel();
  return false;
}

void DetachedWorker::work(const std::shared_ptr<Shared>& shared) {
  for (;;) {
    std::shared_ptr<Call> call;
    {
      std::unique_lock lock(shared->mutex);
      shared->changed.wait(lock, [&shared] { return shared->stopping || !shared->calls.empty(); });
      if (shared->stopping) return;
      call = std::move(shared->calls.front());
      shared->calls.pop_front();
      if (call->abandoned) continue;
    }
    try {
      call->job(call->token);
    } catch (...) {
      logLine("DetachedWorker", "a call ended with an exception");
    }
    std::lock_guard lock(shared->mutex);
    call->finished = true;
    shared->changed.notify_all();
  }
}

}  // namespace tovix::platform
