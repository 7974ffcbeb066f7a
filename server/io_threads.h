#pragma once

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace tovix::server {

// The threads that accept, read and write the server's connections: each runs
// a context of its own, so whatever is bound to one context runs on one
// thread, in order, with no strand and no hand-off between threads.
class IoThreads {
 public:
  explicit IoThreads(unsigned count);
  ~IoThreads();
  IoThreads(const IoThreads&) = delete;
  IoThreads& operator=(const IoThreads&) = delete;

  // The contexts in turn, to spread listeners over the threads.
  asio::io_context& next();

 private:
  struct Worker {
    asio::io_context context{1};
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(context);
    std::thread thread;
  };

  std::vector<std::unique_ptr<Worker>> workers_;
  std::atomic<unsigned> turn_{0};
};

}  // namespace tovix::server
