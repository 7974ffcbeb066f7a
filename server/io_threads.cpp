#include "server/io_threads.h"

#include <algorithm>

#include "platform/log.h"

namespace tovix::server {

IoThreads::IoThreads(unsigned count) : work_(asio::make_work_guard(context_)) {
  count = std::max(1u, count);
  for (unsigned i = 0; i < count; ++i) {
    threads_.emplace_back([this] {
      for (;;) {
        try {
          context_.run();
          return;
        } catch (const std::exception& error) {
          platform::logLine("LocalServer", std::string("I/O handler threw: ") + error.what());
        }
      }
    });
  }
}

IoThreads::~IoThreads() {
  work_.reset();
  context_.stop();
  for (auto& thread : threads_) thread.join();
}

}  // namespace tovix::server
