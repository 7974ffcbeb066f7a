#include "server/io_threads.h"

#include <algorithm>

#include "platform/log.h"

namespace tovix::server {

IoThreads::IoThreads(unsigned count) {
  count = std::max(1u, count);
  for (unsigned i = 0; i < count; ++i) workers_.push_back(std::make_unique<Worker>());
  for (auto& worker : workers_) {
    worker->thread = std::thread([context = &worker->context] {
      for (;;) {
        try {
          context->run();
          return;
        } catch (const std::exception& error) {
          platform::logLine("LocalServer", std::string("I/O handler threw: ") + error.what());
        }
      }
    });
  }
}

IoThreads::~IoThreads() {
  for (auto& worker : workers_) {
    worker->work.reset();
    worker->context.stop();
  }
  for (auto& worker : workers_) worker->thread.join();
}

asio::io_context& IoThreads::next() { return workers_[turn_.fetch_add(1) % workers_.size()]->context; }

}  // namespace tovix::server
