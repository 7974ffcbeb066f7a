#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "platform/held_connection.h"

namespace tovix::platform::testing {

// Records what is written to it; the test plays the peer.
class FakeHeldConnection final : public HeldConnection {
 public:
  bool sendFinal(std::string bytes, std::function<void(bool)> onSent = {}) override;
  void close() override;
  bool isOpen() const override;
  void watchForClose(Executor& loop, std::function<void()> onClosed) override;

  // The peer hangs up.
  void peerCloses();
  std::string written() const;
  int sendCount() const;
  bool watched() const;

 private:
  void ended();

  mutable std::mutex mutex_;
  std::string written_;
  int sends_ = 0;
  bool open_ = true;
  Executor* loop_ = nullptr;
  std::function<void()> onClosed_;
};

}  // namespace tovix::platform::testing
