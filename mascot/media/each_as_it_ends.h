#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/completion.h"
#include "platform/task.h"

namespace tovix::mascot {

// Starts every task at once on the awaiting task's loop and hands each result
// to `onEach`, on that loop, as its task ends; ends when all have ended. The
// tasks are meant never to throw: one that does is left out.
template <class T, class OnEach>
platform::Task<void> eachAsItEnds(std::vector<platform::Task<T>> tasks, OnEach onEach) {
  if (tasks.empty()) co_return;
  struct Join {
    platform::Completion<void> done;
    std::size_t remaining = 0;
  };
  auto join = std::make_shared<Join>();
  join->remaining = tasks.size();
  platform::Executor& loop = co_await platform::currentExecutor();
  for (auto& task : tasks) {
    platform::spawn(loop, std::move(task), [join, &onEach](platform::Outcome<T> outcome) {
      if (!outcome.failed()) onEach(outcome.take());
      if (--join->remaining == 0) join->done.resolve();
    });
  }
  co_await join->done.wait();
}

}  // namespace tovix::mascot
