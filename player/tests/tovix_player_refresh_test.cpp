#include <gtest/gtest.h>

#include <stdexcept>

#include "player/testing/player_rig.h"
#include "player/tovix_player.h"

namespace tovix::player::testing {
namespace {

using Event = TovixPlayer::Event;
using Strings = std::vector<std::string>;

json signedDocument(double expiresAt, const std::string& host = "https://cdn.example.com") {
  json document = mascotDocument(host);
  document["deliveryAccess"] = {{"urlMode", "signed"}, {"signedUrlExpiresAt", isoDate(expiresAt)}};
  return document;
}

platform::Outcome<std::string> bytes(const json& document) {
  platform::Outcome<std::string> outcome;
  outcome.setValue(document.dump());
  return outcome;
}

platform::Outcome<std::string> failure(const std::string& why) {
  platform::Outcome<std::string> outcome;
  outcome.setError(std::make_exception_ptr(std::runtime_error(why)));
  return outcome;
}

// A rig whose player asks `answers` for renewed documents.
struct RefreshRig : PlayerRig {
  std::vector<TovixPlayer::DeliveryAnswer> asked;
  double now() { return loop.clock().now(); }

  void makeSigned(double remaining) {
    make(signedDocument(now() + remaining));
    player->setGetDelivery([this](TovixPlayer::DeliveryAnswer answer) { asked.push_back(std::move(answer)); });
  }
  void answer(platform::Outcome<std::string> outcome) {
    ASSERT_FALSE(asked.empty());
    auto next = std::move(asked.front());
    asked.erase(asked.begin());
    next(std::move(outcome));
  }
};

TEST(TovixPlayerRefresh, LinksAreRenewedFiveMinutesAheadOrAtHalfTheirRemainingLife) {
  const std::pair<double, double> cases[] = {{3600, 3300}, {400, 200}, {600, 300}, {601, 301}, {-20, 0}};
  for (const auto& [remaining, delay] : cases) {
    RefreshRig rig;
    rig.makeSigned(remaining);
    ASSERT_EQ(rig.refreshDelays.size(), 1u) << remaining;
    EXPECT_EQ(rig.refreshDelays[0], delay) << remaining;
    EXPECT_TRUE(rig.asked.empty()) << remaining;
    if (delay > 0) {
      rig.loop.advance(delay - 0.01);
      EXPECT_TRUE(rig.asked.empty()) << remaining;
    }
    rig.loop.advance(0.02);
    EXPECT_EQ(rig.asked.size(), 1u) << remaining;
  }
}

TEST(TovixPlayerRefresh, AFailingFetchIsReportedAndRetriedEveryThirtySeconds) {
  RefreshRig rig;
  rig.makeSigned(3600);
  rig.player->refresh();
  for (int attempt = 0; attempt < 3; ++attempt) {
    rig.answer(failure("offline"));
    rig.loop.advance(30);
  }
  EXPECT_EQ(rig.refreshDelays, (std::vector<double>{3300, 30, 30, 30}));
  EXPECT_EQ(rig.events, std::vector<Event>(3, TovixPlayer::ErrorEvent{"refresh_failed", "offline"}));
  EXPECT_EQ(rig.asked.size(), 1u);
}

TEST(TovixPlayerRefresh, WhatTheAnswerLeadsTo) {
  const struct {
    const char* name;
    std::function<json(double now)> answer;
    std::vector<Event> events;
    double nextDelay;
  } cases[] = {
      {"later links are adopted and renewed from their expiry",
       [](double now) { return signedDocument(now + 7200, "https://new.example.com"); }, {}, 6900},
      {"links that expire no later are retried in 30 s",
       [](double now) { return signedDocument(now + 3600, "https://new.example.com"); }, {}, 30},
      {"another release is refused",
       [](double now) {
         json other = signedDocument(now + 7200);
         other["runtimeGraph"]["edges"][0]["duration"] = 9;
         return other;
       },
       {TovixPlayer::ErrorEvent{"refresh_mismatch", "getDelivery returned another release"}}, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RefreshRig rig;
    rig.makeSigned(3600);
    rig.player->refresh();
    rig.answer(bytes(c.answer(rig.now())));
    EXPECT_EQ(rig.events, c.events);
    EXPECT_EQ(rig.refreshDelays.back(), c.nextDelay);
  }
}

TEST(TovixPlayerRefresh, AnUnreadableAnswerIsAFailedRefresh) {
  RefreshRig rig;
  rig.makeSigned(3600);
  rig.player->refresh();
  platform::Outcome<std::string> garbage;
  garbage.setValue("not json");
  rig.answer(std::move(garbage));
  ASSERT_EQ(rig.events.size(), 1u);
  EXPECT_EQ(std::get<TovixPlayer::ErrorEvent>(rig.events[0]).code, "refresh_failed");
  EXPECT_EQ(rig.refreshDelays.back(), 30);
}

TEST(TovixPlayerRefresh, AnAdoptedRefreshFetchesFailedMediaAgainWithTheNewLinks) {
  RefreshRig rig;
  rig.startOnIdle();
  rig.script->replies["click"] = {command(engine::Preload{"wave"})};
  rig.player->click();
  rig.loader->answerFile("wave", std::nullopt);
  EXPECT_TRUE(rig.player->updateDelivery(mascotDocument("https://new.example.com").dump()));
  EXPECT_EQ(rig.loader->requests.back(), "file wave https://new.example.com/wave");
  rig.loader->answerFile("wave", "/media/wave.mp4");
  EXPECT_EQ(rig.engineLog(1).back(), "markPlayable wave");
}

TEST(TovixPlayerRefresh, AnAnswerAfterDestroyDoesNothing) {
  RefreshRig rig;
  rig.makeSigned(3600);
  rig.player->refresh();
  rig.player->destroy();
  rig.answer(failure("late"));
  rig.loop.advance(60);
  EXPECT_TRUE(rig.events.empty());
  EXPECT_EQ(rig.refreshDelays.size(), 1u);
}

}  // namespace
}  // namespace tovix::player::testing
