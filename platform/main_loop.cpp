#include "platform/main_loop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "platform/drop_queued_work.h"

namespace tovix::platform {

MainLoop::MainLoop() {
  epollFd_ = epoll_create1(EPOLL_CLOEXEC);
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (epollFd_ < 0 || wakeFd_ < 0) throw std::system_error(errno, std::generic_category(), "MainLoop");
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = wakeFd_;
  if (epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &event) != 0)
    throw std::system_error(errno, std::generic_category(), "MainLoop epoll_ctl");
}

MainLoop::~MainLoop() {
  dropQueuedWork(mutex_, posted_, timers_);
  close(wakeFd_);
  close(epollFd_);
}

double MainLoop::uptime() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void MainLoop::post(Job job) {
  bool wasEmpty = false;
  {
    std::lock_guard lock(mutex_);
    wasEmpty = posted_.empty();
    posted_.push_back(std::move(job));
  }
  // A queue that already held jobs has its wake-up on the way, or the loop
  // sees the jobs before it waits again.
  if (wasEmpty) wake();
}

void MainLoop::schedule(double seconds, Job job, std::shared_ptr<std::atomic<bool>> cancelled) {
  {
    std::lock_guard lock(mutex_);
    timers_.add(uptime() + std::max(0.0, seconds), std::move(job), std::move(cancelled));
  }
  wake();
}

void MainLoop::wake() {
  const std::uint64_t one = 1;
  // A full counter already guarantees a wake-up, so a failed write is fine.
  [[maybe_unused]] auto written = write(wakeFd_, &one, sizeof one);
}

void MainLoop::drainWakeups() {
  // One read takes the whole counter.
  std::uint64_t count = 0;
  [[maybe_unused]] auto taken = read(wakeFd_, &count, sizeof count);
}

void MainLoop::quit(int code) {
  exitCode_.store(code);
  quitting_.store(true);
  wake();
}

bool MainLoop::isLoopThread() const { return loopThread_.load() == std::this_thread::get_id(); }

void MainLoop::watch(int fd, std::function<void()> onReadable) {
  post([this, fd, onReadable = std::move(onReadable)]() mutable {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    const int op = watchers_.count(fd) ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
    if (epoll_ctl(epollFd_, op, fd, &event) != 0)
      throw std::system_error(errno, std::generic_category(), "MainLoop::watch");
    watchers_[fd] = std::move(onReadable);
  });
}

void MainLoop::unwatch(int fd) {
  post([this, fd] {
    if (watchers_.erase(fd)) epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
  });
}

int MainLoop::timeoutMillis() {
  std::lock_guard lock(mutex_);
  if (!posted_.empty()) return 0;
  auto due = timers_.nextDue();
  if (!due) return -1;
  const double wait = *due - uptime();
  return wait <= 0 ? 0 : static_cast<int>(std::ceil(wait * 1000.0));
}

void MainLoop::runDueTimers() {
  const double now = uptime();
  for (;;) {
    std::optional<Job> job;
    {
      std::lock_guard lock(mutex_);
      job = timers_.popDue(now);
    }
    if (!job) return;
    (*job)();
  }
}

void MainLoop::runPosted() {
  // Only the jobs posted before this turn run now; jobs they post wait for the
  // next turn, so watchers and timers are not starved.
  std::deque<Job> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(posted_);
  }
  for (auto& job : batch) job();
}

int MainLoop::run() {
  loopThread_.store(std::this_thread::get_id());
  quitting_.store(false);
  constexpr int kMaxEvents = 32;
  epoll_event events[kMaxEvents];
  while (!quitting_.load()) {
    const int count = epoll_wait(epollFd_, events, kMaxEvents, timeoutMillis());
    if (count < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "epoll_wait");
    for (int i = 0; i < count; ++i) {
      const int fd = events[i].data.fd;
      if (fd == wakeFd_) {
        drainWakeups();
        continue;
      }
      auto it = watchers_.find(fd);
      if (it != watchers_.end()) {
        auto callback = it->second;  // the callback may unwatch itself
        callback();
      }
    }
    runDueTimers();
    runPosted();
  }
  loopThread_.store(std::thread::id{});
  return exitCode_.load();
}

}  // namespace tovix::platform
