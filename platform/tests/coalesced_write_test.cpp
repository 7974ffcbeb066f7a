#include "platform/coalesced_write.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/manual_loop.h"

namespace tovix::platform {
namespace {

// The write records the owner's state at the moment it runs.
struct Owner {
  ManualLoop loop;
  int state = 0;
  std::vector<int> written;
  std::optional<CoalescedWrite> write{std::in_place, loop, 0.5, [this] { written.push_back(state); }};

  void change(int value) {
    state = value;
    write->request();
  }
};

TEST(CoalescedWrite, ABurstIsWrittenOnceWithItsLastStateShortlyAfterItsFirstChange) {
  Owner owner;
  owner.change(1);
  owner.loop.advance(0.3);
  owner.change(2);
  owner.change(3);
  EXPECT_TRUE(owner.written.empty());
  owner.loop.advance(0.2);
  EXPECT_EQ(owner.written, std::vector<int>{3}) << "due half a second after the first change, not the last";
  owner.loop.advance(5);
  owner.change(4);
  owner.loop.advance(0.5);
  EXPECT_EQ(owner.written, (std::vector<int>{3, 4}));
}

TEST(CoalescedWrite, FlushWritesAScheduledWriteOnceAndOnlyThen) {
  Owner owner;
  owner.write->flush();
  EXPECT_TRUE(owner.written.empty()) << "nothing changed, nothing to write";
  owner.change(7);
  owner.write->flush();
  EXPECT_EQ(owner.written, std::vector<int>{7});
  EXPECT_FALSE(owner.write->scheduled());
  owner.loop.advance(1);
  EXPECT_EQ(owner.written, std::vector<int>{7}) << "the timer of the flushed write does not write again";
  owner.change(8);
  owner.write.reset();
  owner.loop.advance(1);
  EXPECT_EQ(owner.written, std::vector<int>{7}) << "gone with its owner";
}

}  // namespace
}  // namespace tovix::platform
