#include "platform/notification_center.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/manual_loop.h"

namespace tovix::platform {
namespace {

struct Received {
  std::string observer;
  std::string name;
  nlohmann::json userInfo;
};

TEST(NotificationCenter, DeliversOnTheObserversLoopOnALaterTurn) {
  NotificationCenter center;
  ManualLoop first;
  ManualLoop second;
  std::vector<Received> received;
  auto record = [&](std::string observer) {
    return [&received, observer](const Notification& n) { received.push_back({observer, n.name, n.userInfo}); };
  };
  center.addObserver("session.changed", first, record("first"));
  center.addObserver("session.changed", second, record("second"));
  center.addObserver("other", first, record("other"));

  center.post("session.changed", {{"id", "s1"}});
  center.post("unobserved");
  EXPECT_TRUE(received.empty());

  first.runPending();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].observer, "first");
  EXPECT_EQ(received[0].name, "session.changed");
  EXPECT_EQ(received[0].userInfo, (nlohmann::json{{"id", "s1"}}));

  second.runPending();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].observer, "second");

  center.post("other");
  first.runPending();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[2].observer, "other");
  EXPECT_EQ(received[2].userInfo, nlohmann::json::object());
}

TEST(NotificationCenter, PostsFromOtherThreadsRunOnTheLoop) {
  NotificationCenter center;
  ManualLoop loop;
  std::vector<int> values;
  std::vector<std::thread::id> threads;
  center.addObserver("tick", loop, [&](const Notification& n) {
    values.push_back(n.userInfo.at("value").get<int>());
    threads.push_back(std::this_thread::get_id());
  });

  std::vector<std::thread> posters;
  for (int i = 0; i < 4; ++i)
    posters.emplace_back([&center, i] {
      for (int k = 0; k < 25; ++k) center.post("tick", {{"value", i * 100 + k}});
    });
  for (auto& poster : posters) poster.join();
  EXPECT_TRUE(values.empty());

  loop.runPending();
  EXPECT_EQ(values.size(), 100u);
  for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(NotificationCenter, NothingIsDeliveredAfterRemoval) {
  NotificationCenter center;
  ManualLoop loop;
  int kept = 0;
  int removed = 0;
  center.addObserver("n", loop, [&](const Notification&) { ++kept; });
  const auto token = center.addObserver("n", loop, [&](const Notification&) { ++removed; });

  center.post("n");  // already queued when the observer goes
  center.removeObserver(token);
  center.post("n");
  loop.runPending();
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(kept, 2);

  center.removeObserver(token);
  center.removeObserver({});
}

TEST(NotificationCenter, AnObserverRemovedByAnEarlierDeliveryIsSkipped) {
  NotificationCenter center;
  ManualLoop loop;
  NotificationCenter::Token later;
  int laterCalls = 0;
  center.addObserver("n", loop, [&](const Notification&) { center.removeObserver(later); });
  later = center.addObserver("n", loop, [&](const Notification&) { ++laterCalls; });
  center.post("n");
  loop.runPending();
  EXPECT_EQ(laterCalls, 0);
}

}  // namespace
}  // namespace tovix::platform
