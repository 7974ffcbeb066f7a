#include "player/tovix_engine.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/testing/graph_doc.h"
#include "engine/tovix_player_ffi.h"
#include "player/contract_check.h"
#include "player/load_failure.h"

namespace tovix::player {
namespace {

using engine::testing::GraphDoc;
using C = EngineCommand;

std::string walk_document() {
  GraphDoc doc;
  doc.loop("idle_loop", "idle").loop("idle_variation", "idle");
  doc.move("go", "idle", "walk").when("x", "==", 1).loop("walk_loop", "walk");
  doc.input("x", "number", 0);
  return doc.text();
}

TEST(TovixEngine, RefusedDocumentsThrowLoadFailure) {
  struct Case {
    std::string text;
    LoadFailure failure;
  } cases[] = {
      {"", LoadFailure("unreadable", "EOF while parsing a value at line 1 column 0")},
      {"{\"deliverySchemaVersion\": \"1\"}", LoadFailure("unsupported_delivery", "deliverySchemaVersion must be 1")},
      {"{\"deliverySchemaVersion\": 1, \"requires\": [\"teleport\"]}", LoadFailure("missing_feature", "teleport")},
  };
  for (const auto& c : cases) {
    try {
      TovixEngine engine(c.text);
      ADD_FAILURE() << "loaded " << c.text;
    } catch (const LoadFailure& failure) {
      EXPECT_EQ(failure, c.failure);
    }
  }
}

TEST(TovixEngine, OperationsCrossTheBoundaryInBothDirections) {
  TovixEngine engine(walk_document());
  EXPECT_EQ(engine.nextWake(), std::nullopt);
  EXPECT_EQ(engine.state(), EngineState{});
  EXPECT_EQ(engine.value("plain"), EngineValue(false));
  EXPECT_EQ(engine.value("x"), EngineValue(0.0));

  EXPECT_EQ(engine.start(0),
            (std::vector<EngineCommand>{C{engine::PoseEntered{"idle"}}, C{engine::Preload{"go"}},
                                        C{engine::ShowClip{"idle_loop", engine::ClipKind::Pose, 1.0}}}));
  EXPECT_EQ(engine.nextWake(), 10000u);
  EXPECT_TRUE(engine.advance(100).empty());
  EXPECT_TRUE(engine.clipShown("idle_loop", 100).empty());

  engine.useRolls({0.0});
  EXPECT_EQ(engine.clipEnded("idle_loop", 1100),
            (std::vector<EngineCommand>{C{engine::ShowClip{"idle_variation", engine::ClipKind::Pose, 1.0}}}));

  engine.fire("wave", false, 1200);
  engine.click(1200);
  EXPECT_EQ(engine.pendingFires(), (std::vector<std::string>{"action::click", "action::wave"}));
  EXPECT_TRUE(engine.hover(true, 1200).empty());
  EXPECT_EQ(engine.value("pointerHover"), EngineValue(true));
  EXPECT_EQ(engine.setNumber("x", 1, true, 1300).at(1), (C{engine::ShowClip{"go", engine::ClipKind::Move, 1.0}}));
  EXPECT_EQ(engine.state().showing, "go");
  EXPECT_TRUE(engine.state().moving);
  EXPECT_EQ(engine.setBool("rest", true, false, 1300), (std::vector<EngineCommand>{
                                                           C{engine::Error{"read_only", "behavior::rest"}}}));

  engine.markUnplayable("walk_loop");
  EXPECT_EQ(engine.clipFailed("go", 1400).front(), (C{engine::Error{"clip_failed", "go"}}));
  engine.markPlayable("walk_loop");
  EXPECT_EQ(engine.previewPlayMove("nope", 1500), (std::vector<EngineCommand>{
                                                      C{engine::Error{"preview_refused", "nope"}}}));
  EXPECT_EQ(engine.previewShowPose("idle", 1600).front(), (C{engine::PoseEntered{"idle"}}));
  engine.seed(7);
  EXPECT_EQ(engine.reset(1700).front(), (C{engine::PoseEntered{"idle"}}));
  EXPECT_EQ(engine.value("x"), EngineValue(0.0));
}

TEST(TovixEngine, CallsFromSeveralThreadsAreSerialised) {
  TovixEngine engine(walk_document());
  engine.start(0);
  const auto drive = [&engine](std::uint64_t offset) {
    for (std::uint64_t t = 0; t < 2000; ++t) {
      engine.setNumber("x", static_cast<double>(t % 2), false, offset + t);
      engine.clipShown("idle_loop", offset + t);
      engine.state();
    }
  };
  std::thread other(drive, 0);
  drive(0);
  other.join();
  EXPECT_EQ(engine.state().now, 1999u);
}

TEST(TovixEngine, AdoptsARawHandle) {
  EngineCallStatus status{};
  const std::string text = walk_document();
  const EngineBuffer delivery = tovix_player_ffi_buffer_from_bytes(
      reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::int64_t>(text.size()), &status);
  const std::uint64_t handle = tovix_player_ffi_fn_constructor_tovixengine_new(delivery, &status);
  ASSERT_EQ(status.code, 0);
  TovixEngine engine(TovixEngine::RawHandle{handle});
  EXPECT_EQ(engine.start(0).front(), (C{engine::PoseEntered{"idle"}}));
}

TEST(TovixEngineDeathTest, AnInstanceWithoutAnEngineStopsOnUse) {
  TovixEngine standIn{TovixEngine::NoHandle{}};
  EXPECT_DEATH(standIn.advance(0), "TovixPlayer/tovix_player_ffi: Fatal error: unexpectedStaleHandle");
}

TEST(ContractCheck, ComparesTheVersionThenEveryChecksum) {
  const ChecksumPair same[] = {{1, 1}, {2, 2}};
  const ChecksumPair differ[] = {{1, 1}, {2, 3}};
  EXPECT_EQ(checkContract(30, 30, same), ContractCheck::ok);
  EXPECT_EQ(checkContract(30, 30, differ), ContractCheck::checksumMismatch);
  EXPECT_EQ(checkContract(29, 30, differ), ContractCheck::versionMismatch);
  EXPECT_EQ(linkedContract(), ContractCheck::ok);
}

}  // namespace
}  // namespace tovix::player
