#pragma once

#include <atomic>
#include <memory>

#include "platform/held_connection.h"

namespace tovix::server {

// A held connection that counts itself in a shared tally while any owner
// keeps it, so that the number of connections held at once can be bounded.
class CountedConnection final : public platform::HeldConnection {
 public:
  CountedConnection(std::shared_ptr<platform::HeldConnection> inner, std::shared_ptr<std::atomic<int>> tally)
      : inner_(std::move(inner)), tally_(std::move(tally)) {
    tally_->fetch_add(1);
  }
  ~CountedConnection() override { tally_->fetch_sub(1); }
  CountedConnection(const CountedConnection&) = delete;
  CountedConnection& operator=(const CountedConnection&) = delete;

  bool sendFinal(std::string bytes, std::function<void(bool)> onSent = {}) override {
    return inner_->sendFinal(std::move(bytes), std::move(onSent));
  }
  void close() override { inner_->close(); }
  bool isOpen() const override { return inner_->isOpen(); }
  void watchForClose(platform::Executor& loop, std::function<void()> onClosed) override {
    inner_->watchForClose(loop, std::move(onClosed));
  }

 private:
  std::shared_ptr<platform::HeldConnection> inner_;
  std::shared_ptr<std::atomic<int>> tally_;
};

}  // namespace tovix::server
