#pragma once

#include <exception>
#include <memory>

#include "platform/completion.h"
#include "platform/task.h"

namespace tovix::platform {

// Runs both tasks at once on the awaiting task's loop and ends when both have
// ended. The first failure is rethrown, but only after the other task ended
// too, so nothing it uses goes away under it.
inline Task<void> whenBoth(Task<void> first, Task<void> second) {
  // Only the two tasks hold the join: should both be dropped unfinished, the
  // completion breaks and this task is not left waiting for ever.
  struct Join {
    Completion<std::exception_ptr> done;
    int remaining = 2;
    std::exception_ptr failure;
  };
  auto join = std::make_shared<Join>();
  auto ended = join->done.wait();
  auto onDone = [join](Outcome<void> outcome) {
    if (outcome.failed() && !join->failure) join->failure = outcome.error();
    if (--join->remaining == 0) join->done.resolve(join->failure);
  };
  join.reset();
  Executor& loop = co_await currentExecutor();
  spawn(loop, std::move(first), onDone);
  spawn(loop, std::move(second), std::move(onDone));
  if (const auto failure = co_await ended) std::rethrow_exception(failure);
}

}  // namespace tovix::platform
