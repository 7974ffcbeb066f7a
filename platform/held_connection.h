#pragma once

#include <functional>
#include <string>

#include "platform/executor.h"

namespace tovix::platform {

// A client connection whose request has been read and which is kept open for
// one final reply written later, possibly from another thread. Whoever holds it
// owns the answer.
class HeldConnection {
 public:
  virtual ~HeldConnection() = default;

  // Writes `bytes` as the connection's last message, then closes it. Only the
  // first call writes; later calls, and calls after the connection closed,
  // return false and write nothing. `onSent` learns whether every byte was
  // handed to the peer; it runs on an I/O thread.
  virtual bool sendFinal(std::string bytes, std::function<void(bool written)> onSent = {}) = 0;
  // Closes without writing anything.
  virtual void close() = 0;
  // False once the connection is closed, by us or by the peer, or failed.
  virtual bool isOpen() const = 0;
  // Reads and drops whatever the peer still sends and calls `onClosed` on
  // `loop` once when the connection ends: the peer closes its side, it fails,
  // or it is closed here. Called once per connection.
  virtual void watchForClose(Executor& loop, std::function<void()> onClosed) = 0;
};

}  // namespace tovix::platform
