#include "platform/sequence_checker.h"

#include <gtest/gtest.h>

#include <thread>

namespace tovix::platform {
namespace {

#ifndef NDEBUG
TEST(SequenceCheckerDeathTest, AbortsWhenUsedFromASecondThread) {
  EXPECT_DEATH(
      {
        SequenceChecker checker("SessionStore");
        checker.check();
        std::thread([&] { checker.check(); }).join();
      },
      "SessionStore used off the thread of its loop");
}
#endif

TEST(SequenceChecker, BindsToTheFirstThreadThatChecksAndCopiesStartUnbound) {
  SequenceChecker checker("Store");
  std::thread([&] { checker.check(); }).join();
  SequenceChecker copy = checker;
  copy.check();
  copy.check();
}

}  // namespace
}  // namespace tovix::platform
