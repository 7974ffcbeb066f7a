#include "platform/when_both.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/manual_loop.h"

namespace tovix::platform {
namespace {

// Logs its start and end around a wait the test ends; fails when asked to.
Task<void> step(std::vector<std::string>& log, std::string name, Completion<void> gate, bool fails) {
  log.push_back(name + " starts");
  co_await gate.wait();
  log.push_back(name + " ends");
  if (fails) throw std::runtime_error(name + " failed");
}

TEST(WhenBoth, EndsAfterBothAndRethrowsTheFirstFailureOnlyThen) {
  struct Case {
    const char* name;
    bool firstFails;
    bool secondFails;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"both succeed", false, false, ""},
      {"the first to end fails", false, true, "second failed"},
      {"both fail", true, true, "second failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ManualLoop loop;
    std::vector<std::string> log;
    Completion<void> first;
    Completion<void> second;
    std::optional<std::string> error;
    bool ended = false;
    spawn(loop, whenBoth(step(log, "first", first, c.firstFails), step(log, "second", second, c.secondFails)),
          [&](Outcome<void> outcome) {
            ended = true;
            try {
              outcome.take();
            } catch (const std::runtime_error& failure) {
              error = failure.what();
            }
          });
    loop.runPending();
    EXPECT_EQ(log, (std::vector<std::string>{"first starts", "second starts"}));

    second.resolve();
    loop.runPending();
    EXPECT_FALSE(ended) << "the first still runs";

    first.resolve();
    loop.runPending();
    EXPECT_TRUE(ended);
    EXPECT_EQ(error.value_or(""), c.error);
  }
}

}  // namespace
}  // namespace tovix::platform
