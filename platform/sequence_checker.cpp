#include "platform/sequence_checker.h"

#include <cstdio>
#include <cstdlib>

namespace tovix::platform {

void SequenceChecker::checkThread() const {
  const auto self = std::this_thread::get_id();
  std::thread::id owner{};
  if (owner_.compare_exchange_strong(owner, self) || owner == self) return;
  std::fprintf(stderr, "[tovix-desktop] %s used off the thread of its loop\n", typeName_);
  std::abort();
}

}  // namespace tovix::platform
