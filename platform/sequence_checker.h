#pragma once

#include <atomic>
#include <thread>

namespace tovix::platform {

// Guards a type that lives on one loop's thread: in debug builds, the first
// check binds it to the calling thread and a check from any other thread
// aborts with the type's name. Release builds check nothing. A copy starts
// unbound.
class SequenceChecker {
 public:
  explicit SequenceChecker(const char* typeName) : typeName_(typeName) {}
  SequenceChecker(const SequenceChecker& other) : typeName_(other.typeName_) {}
  SequenceChecker& operator=(const SequenceChecker&) { return *this; }

  void check() const {
#ifndef NDEBUG
    checkThread();
#endif
  }

 private:
  void checkThread() const;

  const char* typeName_;
  mutable std::atomic<std::thread::id> owner_{};
};

}  // namespace tovix::platform
