#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "diagnostics/tovix_timeline_context.h"
#include "platform/executor.h"
#include "platform/outcome.h"
#include "platform/task.h"

namespace tovix::diagnostics {

// Carries the current timeline context through synchronous work (on the
// calling thread) and through tasks (across their suspension points and into
// the tasks they await). An inner binding hides the outer one completely.
class TovixTimelineScope {
 public:
  TovixTimelineScope() = delete;

  // The context bound where the caller runs; absent by default.
  static std::optional<TovixTimelineContext> context();

  // Runs `operation` on this thread with `context` bound, restoring the
  // previous binding however it ends.
  template <class Operation>
  static decltype(auto) withValue(std::optional<TovixTimelineContext> context, Operation&& operation) {
    Binding binding(std::move(context));
    return std::forward<Operation>(operation)();
  }

  // Runs `operation` with `context` bound wherever it resumes. It starts in a
  // later turn of the awaiting task's loop, and the awaiting task goes on in a
  // later turn without the binding. Detached tasks spawned inside must be
  // spawned on a loop of their own, not on the scope's.
  template <class T>
  static platform::Task<T> withValue(std::optional<TovixTimelineContext> context, platform::Task<T> operation);

  // Binds a context on this thread for its lifetime.
  class Binding {
   public:
    explicit Binding(std::optional<TovixTimelineContext> context);
    ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

   private:
    std::optional<TovixTimelineContext> previous_;
  };

 private:
  // Forwards to a loop, binding the context around every job it runs.
  class BindingExecutor final : public platform::Executor {
   public:
    BindingExecutor(platform::Executor& loop, std::optional<TovixTimelineContext> context)
        : loop_(loop), context_(std::move(context)) {}
    void post(platform::Job job) override;
    double uptime() const override { return loop_.uptime(); }

   protected:
    void schedule(double seconds, platform::Job job, std::shared_ptr<std::atomic<bool>> cancelled) override;

   private:
    platform::Job bound(platform::Job job) const;
    platform::Executor& loop_;
    std::optional<TovixTimelineContext> context_;
  };

  // Starts a task on a given loop and resumes the awaiter when it ends.
  template <class T>
  struct StartOn {
    platform::Task<T>& task;
    platform::Executor& loop;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> caller) {
      task.awaitedBy(caller, loop);
      task.startOnLoop();
    }
    platform::Outcome<T> await_resume() { return task.takeOutcome(); }
  };

  // Resumes the awaiter in a later turn of its own loop.
  struct Hop {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> caller) {
      platform::SuspendedTask(caller).resumeOnLoop();
    }
    void await_resume() const noexcept {}
  };
};

template <class T>
platform::Task<T> TovixTimelineScope::withValue(std::optional<TovixTimelineContext> context,
                                                platform::Task<T> operation) {
  platform::Executor& loop = co_await platform::currentExecutor();
  BindingExecutor scoped(loop, std::move(context));
  auto outcome = co_await StartOn<T>{operation, scoped};
  co_await Hop{};
  co_return outcome.take();
}

}  // namespace tovix::diagnostics
