#include "platform/testing/fake_held_connection.h"

#include <utility>

namespace tovix::platform::testing {

bool FakeHeldConnection::sendFinal(std::string bytes, std::function<void(bool)> onSent) {
  {
    std::lock_guard lock(mutex_);
    if (!open_ || sends_ > 0) return false;
    ++sends_;
    written_ = std::move(bytes);
  }
  if (onSent) onSent(true);
  ended();
  return true;
}

void FakeHeldConnection::close() { ended(); }

bool FakeHeldConnection::isOpen() const {
  std::lock_guard lock(mutex_);
  return open_;
}

void FakeHeldConnection::watchForClose(Executor& loop, std::function<void()> onClosed) {
  {
    std::lock_guard lock(mutex_);
    loop_ = &loop;
    if (open_) {
      onClosed_ = std::move(onClosed);
      return;
    }
  }
  // Already ended: reported all the same, as a real connection does.
  loop.post(std::move(onClosed));
}

void FakeHeldConnection::peerCloses() { ended(); }

void FakeHeldConnection::ended() {
  std::function<void()> callback;
  Executor* loop = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    open_ = false;
    callback = std::exchange(onClosed_, nullptr);
    loop = loop_;
  }
  if (callback) loop->post(std::move(callback));
}

std::string FakeHeldConnection::written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

int FakeHeldConnection::sendCount() const {
  std::lock_guard lock(mutex_);
  return sends_;
}

bool FakeHeldConnection::watched() const {
  std::lock_guard lock(mutex_);
  return loop_ != nullptr;
}

}  // namespace tovix::platform::testing
