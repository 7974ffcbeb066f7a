#include "engine/tovix_player_ffi.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/testing/graph_doc.h"
#include "engine/wire_encoding.h"
#include "engine/wire_reader.h"

namespace tovix::engine {
namespace {

EngineBuffer buffer_of(std::string_view bytes) {
  EngineCallStatus status{};
  const EngineBuffer buffer = tovix_player_ffi_buffer_from_bytes(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::int64_t>(bytes.size()), &status);
  EXPECT_EQ(status.code, 0);
  return buffer;
}

// The bytes of a returned buffer, which is then handed back.
std::string take(EngineBuffer buffer) {
  std::string bytes(reinterpret_cast<const char*>(buffer.data), static_cast<std::size_t>(buffer.len));
  EngineCallStatus status{};
  tovix_player_ffi_buffer_free(buffer, &status);
  EXPECT_EQ(status.code, 0);
  return bytes;
}

std::span<const std::uint8_t> span_of(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

class EngineBoundary : public ::testing::Test {
 protected:
  EngineBoundary() {
    testing::GraphDoc doc;
    doc.loop("idle_loop", "idle").input("x", "number", 0);
    EngineCallStatus status{};
    handle_ = tovix_player_ffi_fn_constructor_tovixengine_new(buffer_of(doc.text()), &status);
    EXPECT_EQ(status.code, 0);
  }
  ~EngineBoundary() override {
    EngineCallStatus status{};
    tovix_player_ffi_fn_free_tovixengine(handle_, &status);
  }

  // A reference for one method call.
  std::uint64_t ref() {
    EngineCallStatus status{};
    const std::uint64_t clone = tovix_player_ffi_fn_clone_tovixengine(handle_, &status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(clone, handle_);
    return clone;
  }

  std::vector<std::string> pending_fires() {
    EngineCallStatus status{};
    const std::string bytes = take(tovix_player_ffi_fn_method_tovixengine_pending_fires(ref(), &status));
    WireReader in(span_of(bytes));
    std::vector<std::string> names(in.count());
    for (auto& name : names) name = in.string();
    return names;
  }

  std::uint64_t handle_ = 0;
};

TEST_F(EngineBoundary, CommandListsAreSequencesEvenWhenEmpty) {
  EngineCallStatus status{};
  EXPECT_EQ(take(tovix_player_ffi_fn_method_tovixengine_advance(ref(), 5, &status)), std::string(4, '\0'));
  EXPECT_EQ(status.code, 0);
  const std::string started = take(tovix_player_ffi_fn_method_tovixengine_start(ref(), 10, &status));
  WireReader in(span_of(started));
  EXPECT_EQ(in.count(), 2u);
  EXPECT_EQ(in.i32(), 6);  // poseEntered
  EXPECT_EQ(in.string(), "idle");
  EXPECT_EQ(in.i32(), 1);  // showClip
  EXPECT_EQ(in.string(), "idle_loop");
  EXPECT_EQ(in.i32(), 1);  // pose
  EXPECT_EQ(in.f64(), 1.0);
  EXPECT_TRUE(in.at_end());
}

TEST_F(EngineBoundary, MalformedArgumentsFailTheCallAndLeaveTheEngineAlone) {
  struct Case {
    std::string name;
    std::function<EngineBuffer(EngineCallStatus*)> call;
    std::string message;
  } cases[] = {
      {"bool byte 2",
       [&](EngineCallStatus* s) { return tovix_player_ffi_fn_method_tovixengine_fire(ref(), buffer_of("x"), 2, 0, s); },
       "argument instant: unexpected byte for Boolean"},
      {"bool byte -1",
       [&](EngineCallStatus* s) { return tovix_player_ffi_fn_method_tovixengine_hover(ref(), -1, 0, s); },
       "argument on: unexpected byte for Boolean"},
      {"set value byte",
       [&](EngineCallStatus* s) {
         return tovix_player_ffi_fn_method_tovixengine_set_bool(ref(), buffer_of("x"), 7, 0, 0, s);
       },
       "argument value: unexpected byte for Boolean"},
      {"invalid UTF-8 name",
       [&](EngineCallStatus* s) {
         return tovix_player_ffi_fn_method_tovixengine_fire(ref(), buffer_of("bad\xff"), 0, 0, s);
       },
       "argument name: invalid UTF-8"},
      {"invalid UTF-8 edge",
       [&](EngineCallStatus* s) {
         return tovix_player_ffi_fn_method_tovixengine_clip_ended(ref(), buffer_of("\xc0\x80"), 0, s);
       },
       "argument edge: invalid UTF-8"},
      {"invalid UTF-8 pose",
       [&](EngineCallStatus* s) {
         return tovix_player_ffi_fn_method_tovixengine_preview_show_pose(ref(), buffer_of("\xed\xa0\x80"), 0, s);
       },
       "argument pose: invalid UTF-8"},
      {"null handle", [&](EngineCallStatus* s) { return tovix_player_ffi_fn_method_tovixengine_start(0, 0, s); },
       "null engine handle"},
  };
  for (const auto& c : cases) {
    EngineCallStatus status{};
    const EngineBuffer result = c.call(&status);
    EXPECT_EQ(status.code, 2) << c.name;
    EXPECT_EQ(result.len, 0) << c.name;
    EXPECT_EQ(take(status.error_buf), c.message) << c.name;
  }
  EXPECT_TRUE(pending_fires().empty());

  for (const std::string& rolls : {std::string("\x00\x00\x00\x01", 4), std::string("\xff\xff\xff\xff", 4),
                                   std::string(4, '\0') + "x"}) {
    EngineCallStatus status{};
    tovix_player_ffi_fn_method_tovixengine_use_rolls(ref(), buffer_of(rolls), &status);
    EXPECT_EQ(status.code, 2);
    EXPECT_EQ(take(status.error_buf), "argument rolls: malformed sequence");
  }
  const auto rolls = encode_rolls(std::vector<double>{0.25});
  EngineCallStatus status{};
  tovix_player_ffi_fn_method_tovixengine_use_rolls(
      ref(), buffer_of(std::string(rolls.begin(), rolls.end())), &status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(EngineBoundary, ArgumentsReachTheEngine) {
  EngineCallStatus status{};
  take(tovix_player_ffi_fn_method_tovixengine_fire(ref(), buffer_of("wave"), 1, 0, &status));
  take(tovix_player_ffi_fn_method_tovixengine_set_number(ref(), buffer_of("x"), 2.5, 0, 0, &status));
  EXPECT_EQ(pending_fires(), (std::vector<std::string>{"action::wave"}));
  const std::string value = take(tovix_player_ffi_fn_method_tovixengine_value(ref(), buffer_of("x"), &status));
  WireReader in(span_of(value));
  EXPECT_EQ(in.i32(), 2);
  EXPECT_EQ(in.f64(), 2.5);
}

TEST(EngineBoundaryConstructor, RefusalsAndBadTextAreReportedByStatus) {
  EngineCallStatus status{};
  EXPECT_EQ(tovix_player_ffi_fn_constructor_tovixengine_new(buffer_of("{}"), &status), 0u);
  ASSERT_EQ(status.code, 1);
  const std::string failure = take(status.error_buf);
  WireReader in(span_of(failure));
  EXPECT_EQ(in.i32(), 1);
  EXPECT_EQ(in.string(), "unsupported_delivery");
  EXPECT_EQ(in.string(), "deliverySchemaVersion must be 1");
  EXPECT_TRUE(in.at_end());

  EXPECT_EQ(tovix_player_ffi_fn_constructor_tovixengine_new(buffer_of("{\"a\":\"\xff\"}"), &status), 0u);
  ASSERT_EQ(status.code, 2);
  EXPECT_EQ(take(status.error_buf), "argument delivery: invalid UTF-8");
}

TEST(EngineBoundaryContract, VersionAndChecksumsComeFromTheInterfaceDescription) {
  EXPECT_EQ(tovix_player_ffi_contract_version(), 30u);
  std::set<std::uint16_t> distinct;
#define CHECK_CHECKSUM(name, signature)                                                   \
  EXPECT_EQ(tovix_player_ffi_checksum_method_tovixengine_##name(), ffi::checksum(signature)); \
  distinct.insert(tovix_player_ffi_checksum_method_tovixengine_##name());
  TOVIX_ENGINE_OPERATIONS(CHECK_CHECKSUM)
#undef CHECK_CHECKSUM
  distinct.insert(tovix_player_ffi_checksum_constructor_tovixengine_new());
  EXPECT_EQ(distinct.size(), 22u);
  EXPECT_NE(ffi::checksum("advance(now: UInt64) -> [EngineCommand]"),
            ffi::checksum("advance(now: UInt32) -> [EngineCommand]"));
}

}  // namespace
}  // namespace tovix::engine
