#pragma once

#include <memory>

namespace tovix::platform {

// Lets callbacks, posted tasks and resumed coroutines that run on the owner's
// own thread use its members only while the owner lives: the work carries an
// entry and enters before it touches the owner. It reads as LifetimeGate does,
// which work on other threads needs instead, since only a gate makes the
// owner's destruction wait for work already inside.
class LifetimeGuard {
 public:
  // Open while the owner lives. It holds nothing: the owner's thread is busy
  // with the work that holds it, so the owner cannot go meanwhile unless that
  // work destroys it.
  class Pass {
   public:
    explicit operator bool() const { return open_; }

   private:
    friend class LifetimeGuard;
    explicit Pass(bool open) : open_(open) {}
    bool open_;
  };

  // What work carries to enter by, on the owner's thread.
  class Entry {
   public:
    [[nodiscard]] Pass enter() const { return Pass(!token_.expired()); }

   private:
    friend class LifetimeGuard;
    explicit Entry(std::weak_ptr<const bool> token) : token_(std::move(token)) {}
    std::weak_ptr<const bool> token_;
  };

  LifetimeGuard() = default;
  LifetimeGuard(const LifetimeGuard&) = delete;
  LifetimeGuard& operator=(const LifetimeGuard&) = delete;

  Entry entry() const { return Entry(token_); }
  // Refuses every entry from now on, for an owner whose teardown must not be
  // reentered; destruction closes at the latest.
  void close() { token_.reset(); }

 private:
  std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
};

}  // namespace tovix::platform
