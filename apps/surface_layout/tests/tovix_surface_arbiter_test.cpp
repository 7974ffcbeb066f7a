#include "apps/surface_layout/tovix_surface_arbiter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovix::apps {
namespace {

using Mode = TovixAppSurfaceAttentionMode;
using Cardinality = TovixSurfaceCardinality;

const TovixAppSurfaceRect kCentre{100, 100, 200, 100};

TovixSurfaceParticipant::Parameters make(std::string id, Mode mode, double priority,
                                         TovixAppSurfaceRect frame = kCentre) {
  return {.id = std::move(id), .frame = frame, .priority = priority, .mode = mode};
}

TovixSurfaceParticipant in(TovixSurfaceParticipant::Parameters parameters, std::string key, Cardinality cardinality) {
  parameters.multiplicityKey = std::move(key);
  parameters.cardinality = cardinality;
  return TovixSurfaceParticipant(std::move(parameters));
}

// "id:visible" or "id:reason:blocker", in decision order.
std::vector<std::string> verdicts(const std::vector<TovixSurfaceParticipant>& participants) {
  std::vector<std::string> result;
  for (const auto& decision : TovixSurfaceArbiter::resolve(participants)) {
    EXPECT_EQ(decision.isVisible, !decision.visibilityReason);
    result.push_back(decision.participant.id + ":" +
                     (decision.isVisible ? "visible"
                                         : *decision.visibilityReason + ":" + decision.blockerId.value_or("-")));
  }
  return result;
}

using Verdicts = std::vector<std::string>;

TEST(TovixSurfaceArbiterTest, ModePreemptionFollowsTheTable) {
  EXPECT_TRUE(verdicts({}).empty());
  const Mode modes[] = {Mode::coexist, Mode::background, Mode::exclusive, Mode::interrupt};
  // preempts[visible][candidate]
  const bool preempts[4][4] = {{false, false, false, false},
                               {false, false, false, false},
                               {false, true, true, false},
                               {false, true, true, true}};
  for (int a = 0; a < 4; ++a) {
    for (int c = 0; c < 4; ++c) {
      const TovixSurfaceParticipant visible(make("a", modes[a], 60));
      const TovixSurfaceParticipant candidate(make("c", modes[c], 50));
      EXPECT_EQ(TovixSurfaceArbiter::preempts(visible, candidate), preempts[a][c]) << a << " over " << c;
    }
  }
}

TEST(TovixSurfaceArbiterTest, OverlapsAreSettledByRankInInputOrder) {
  const TovixAppSurfaceRect beside{300, 100, 50, 50};  // shares the right edge of kCentre only
  EXPECT_EQ(verdicts({TovixSurfaceParticipant(make("low", Mode::exclusive, 40)),
                      TovixSurfaceParticipant(make("high", Mode::exclusive, 60)),
                      TovixSurfaceParticipant(make("edge", Mode::exclusive, 10, beside))}),
            (Verdicts{"low:mode-preempted:high", "high:visible", "edge:visible"}));
  EXPECT_EQ(verdicts({TovixSurfaceParticipant(make("e", Mode::exclusive, 100)),
                      TovixSurfaceParticipant(make("i", Mode::interrupt, 0))}),
            (Verdicts{"e:mode-preempted:i", "i:visible"}));
  EXPECT_EQ(verdicts({TovixSurfaceParticipant(make("b1", Mode::background, 50)),
                      TovixSurfaceParticipant(make("b2", Mode::background, 90)),
                      TovixSurfaceParticipant(make("c", Mode::coexist, 0))}),
            (Verdicts{"b1:visible", "b2:visible", "c:visible"}));
}

TEST(TovixSurfaceArbiterTest, AHiddenParticipantHidesNobody) {
  EXPECT_EQ(verdicts({TovixSurfaceParticipant(make("i", Mode::interrupt, 50, {0, 0, 100, 100})),
                      TovixSurfaceParticipant(make("e1", Mode::exclusive, 60, {50, 0, 100, 100})),
                      TovixSurfaceParticipant(make("e2", Mode::exclusive, 50, {120, 0, 100, 100}))}),
            (Verdicts{"i:visible", "e1:mode-preempted:i", "e2:visible"}));
}

TEST(TovixSurfaceArbiterTest, TiesFallToUpdateThenSequenceThenId) {
  auto a = make("a", Mode::exclusive, 50);
  auto b = make("b", Mode::exclusive, 50);
  EXPECT_TRUE(TovixSurfaceArbiter::ranksAhead(TovixSurfaceParticipant(a), TovixSurfaceParticipant(b)));
  b.sequence = 2;
  EXPECT_TRUE(TovixSurfaceArbiter::ranksAhead(TovixSurfaceParticipant(b), TovixSurfaceParticipant(a)));
  a.updatedAt = 10;
  EXPECT_TRUE(TovixSurfaceArbiter::ranksAhead(TovixSurfaceParticipant(a), TovixSurfaceParticipant(b)));
  EXPECT_FALSE(TovixSurfaceArbiter::ranksAhead(TovixSurfaceParticipant(a), TovixSurfaceParticipant(a)));
}

TEST(TovixSurfaceArbiterTest, MultiplicityGroupsHideBeyondTheirCapacity) {
  const TovixAppSurfaceRect apart[] = {{0, 0, 10, 10}, {20, 0, 10, 10}, {40, 0, 10, 10}, {60, 0, 10, 10},
                                       {80, 0, 10, 10}};
  auto member = [&](std::string id, double priority, int slot, platform::Date createdAt, Cardinality cardinality) {
    auto parameters = make(std::move(id), Mode::background, priority, apart[slot]);
    parameters.createdAt = createdAt;
    return in(parameters, "group", cardinality);
  };
  const auto queued = Cardinality::oneQueued();
  EXPECT_EQ(verdicts({member("old", 10, 0, 1, queued), member("new", 90, 1, 5, queued),
                      member("mid", 50, 2, 3, queued)}),
            (Verdicts{"old:visible", "new:multiplicity-capacity:old", "mid:multiplicity-capacity:old"}));

  std::vector<TovixSurfaceParticipant> stack;
  for (int i = 0; i < 5; ++i) stack.push_back(member("s" + std::to_string(i), 50 + i, i, 0, Cardinality::stack(3)));
  EXPECT_EQ(verdicts(stack), (Verdicts{"s0:multiplicity-capacity:s4", "s1:multiplicity-capacity:s4", "s2:visible",
                                       "s3:visible", "s4:visible"}));

  EXPECT_EQ(verdicts({member("x", 50, 0, 0, Cardinality::stack(0)), member("y", 40, 1, 0, Cardinality::stack(0))}),
            (Verdicts{"x:multiplicity-capacity:x", "y:multiplicity-capacity:x"}));
  EXPECT_EQ(verdicts({member("one", 50, 0, 0, Cardinality::one()), member("many", 40, 1, 0, Cardinality::unlimited())}),
            (Verdicts{"one:visible", "many:visible"}));
}

TEST(TovixSurfaceArbiterTest, AnUnplaceableLeaderKeepsItsOwnReasonAndStillBlocks) {
  auto leader = make("leader", Mode::interrupt, 90, {0, 0, 10, 10});
  leader.layoutEligibilityReason = "placement-unavailable";
  EXPECT_EQ(verdicts({in(leader, "g", Cardinality::one()),
                      in(make("other", Mode::background, 10, {50, 0, 10, 10}), "g", Cardinality::one())}),
            (Verdicts{"leader:placement-unavailable:-", "other:multiplicity-capacity:leader"}));
  // An explicit key equal to another participant's id joins its group.
  EXPECT_EQ(verdicts({TovixSurfaceParticipant(make("host", Mode::background, 50, {0, 0, 10, 10})),
                      in(make("guest", Mode::background, 60, {50, 0, 10, 10}), "host", Cardinality::one())}),
            (Verdicts{"host:multiplicity-capacity:guest", "guest:visible"}));
}

TEST(TovixSurfaceArbiterTest, PreconditionsAreProgrammingErrors) {
  EXPECT_THROW(TovixSurfaceParticipant(make(" \n", Mode::exclusive, 50)), std::invalid_argument);
  EXPECT_THROW(TovixSurfaceParticipant(make("a", Mode::exclusive, 100.5)), std::invalid_argument);
  EXPECT_THROW(TovixSurfaceArbiter::resolve({TovixSurfaceParticipant(make("a", Mode::exclusive, 1)),
                                             TovixSurfaceParticipant(make("a", Mode::exclusive, 2))}),
               std::invalid_argument);
  const TovixSurfaceParticipant participant(make("a", Mode::exclusive, 50));
  EXPECT_EQ(participant.multiplicityKey, "a");
  EXPECT_EQ(participant.cardinality, Cardinality::one());
  const auto ordered = participant.ordered(7, 1000);
  EXPECT_EQ(ordered.sequence, 7);
  EXPECT_EQ(ordered.createdAt, 1000);
  EXPECT_EQ(ordered.updatedAt, kTovixSurfaceDistantPast);
}

}  // namespace
}  // namespace tovix::apps
