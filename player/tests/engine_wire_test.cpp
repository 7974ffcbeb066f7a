#include "player/engine_wire.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/wire_encoding.h"
#include "engine/wire_writer.h"
#include "player/engine_call_error.h"

namespace tovix::player {
namespace {

using Kind = EngineCallError::Kind;
using C = EngineCommand;

TEST(EngineWire, CommandsRoundTripFromEngineToHost) {
  const std::vector<engine::Command> sent = {
      engine::ShowClip{"walk", engine::ClipKind::Move, 0.2},
      engine::ShowClip{"idle_loop", engine::ClipKind::Pose, 4.0},
      engine::ShowStill{"idle"},
      engine::Preload{"go"},
      engine::PlaySound{"hum"},
      engine::StopSounds{true},
      engine::PoseEntered{"walk"},
      engine::Interrupted{"go"},
      engine::Spent{"action::click", true},
      engine::Error{"clip_failed", "go"},
  };
  std::vector<EngineCommand> expected;
  for (const engine::Command& command : sent) expected.push_back(C{command});
  EXPECT_EQ(readCommands(engine::encode_commands(sent)), expected);
  EXPECT_TRUE(readCommands(engine::encode_commands({})).empty());
}

TEST(EngineWire, StateValuesWakesNamesAndRefusalsRoundTrip) {
  engine::Snapshot snapshot;
  snapshot.now = 1234;
  snapshot.pose = "idle";
  snapshot.showing = "still:idle";
  snapshot.shown_at = 1000;
  snapshot.length = 1500;
  snapshot.pending_move = "go";
  snapshot.pending = true;
  EXPECT_EQ(readState(engine::encode_snapshot(snapshot)),
            (EngineState{1234, "idle", "still:idle", false, 1000, 1500, "go", std::nullopt, true}));
  EXPECT_EQ(readState(engine::encode_snapshot(engine::Snapshot{})), EngineState{});

  EXPECT_EQ(readValue(engine::encode_value(engine::Value::boolean(true))), EngineValue(true));
  EXPECT_EQ(readValue(engine::encode_value(engine::Value::number(-2.5))), EngineValue(-2.5));
  EXPECT_EQ(readWake(engine::encode_wake(std::nullopt)), std::nullopt);
  EXPECT_EQ(readWake(engine::encode_wake(18446744073709551614ULL)), 18446744073709551614ULL);
  EXPECT_EQ(readNames(engine::encode_names({"a", "b::c"})), (std::vector<std::string>{"a", "b::c"}));
  EXPECT_EQ(readLoadFailure(engine::encode_refusal({"invalid_graph", "duplicate node a"})),
            LoadFailure("invalid_graph", "duplicate node a"));
}

std::vector<std::uint8_t> bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (const int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

Kind refusal(const std::function<void()>& read) {
  try {
    read();
  } catch (const EngineCallError& error) {
    return error.kind();
  }
  ADD_FAILURE() << "the bytes were accepted";
  return Kind::enginePanic;
}

TEST(EngineWire, MalformedBytesAreRefused) {
  const auto commands = [](std::vector<std::uint8_t> b) { return [b] { readCommands(b); }; };
  struct Case {
    std::string name;
    std::function<void()> read;
    Kind kind;
  } cases[] = {
      {"empty", commands({}), Kind::bufferOverflow},
      {"count without commands", commands(bytes({0, 0, 0, 1})), Kind::bufferOverflow},
      {"negative count", commands(bytes({0x80, 0, 0, 0})), Kind::bufferOverflow},
      {"huge count", commands(bytes({0x7f, 0xff, 0xff, 0xff, 0, 0, 0, 5, 1})), Kind::bufferOverflow},
      {"left-over byte", commands(bytes({0, 0, 0, 0, 0})), Kind::incompleteData},
      {"unknown command", commands(bytes({0, 0, 0, 1, 0, 0, 0, 10})), Kind::unexpectedEnumCase},
      {"command tag 0", commands(bytes({0, 0, 0, 1, 0, 0, 0, 0})), Kind::unexpectedEnumCase},
      {"boolean byte 2", commands(bytes({0, 0, 0, 1, 0, 0, 0, 5, 2})), Kind::unexpectedEnumCase},
      {"string past the end", commands(bytes({0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 9, 'a'})), Kind::bufferOverflow},
      {"unknown clip kind", commands(bytes({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3})),
       Kind::unexpectedEnumCase},
      {"optional tag 2", commands(bytes({0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 0, 2})), Kind::unexpectedOptionalTag},
      {"value tag 3", [] { readValue(bytes({0, 0, 0, 3, 1})); }, Kind::unexpectedEnumCase},
      {"value number cut short", [] { readValue(bytes({0, 0, 0, 2, 1, 2, 3})); }, Kind::bufferOverflow},
      {"wake tag 7", [] { readWake(bytes({7})); }, Kind::unexpectedOptionalTag},
      {"load failure tag 2", [] { readLoadFailure(bytes({0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0})); },
       Kind::unexpectedEnumCase},
      {"state without its last field", [] { readState(std::vector<std::uint8_t>(8 + 1 + 1 + 1 + 8 + 8 + 1 + 1)); },
       Kind::bufferOverflow},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(c.read), c.kind) << c.name;
}

TEST(EngineWire, InvalidTextIsRepaired) {
  engine::WireWriter out;
  out.count(1);
  out.string("caf\xc3");
  EXPECT_EQ(readNames(out.take()), (std::vector<std::string>{"caf\xEF\xBF\xBD"}));
}

TEST(EngineWire, CommandsAndFailuresAreHashableValues) {
  const std::unordered_set<EngineCommand> commands = {
      C{engine::Preload{"a"}}, C{engine::Preload{"a"}}, C{engine::PlaySound{"a"}}, C{engine::Error{"x", std::nullopt}},
      C{engine::Error{"x", "d"}}};
  EXPECT_EQ(commands.size(), 4u);
  const std::unordered_set<LoadFailure> failures = {LoadFailure("a", "b"), LoadFailure("a", "b"),
                                                    LoadFailure("a", "c")};
  EXPECT_EQ(failures.size(), 2u);
  EXPECT_STREQ(LoadFailure("unreadable", "expected value").what(), "Refused(unreadable: expected value)");
}

}  // namespace
}  // namespace tovix::player
