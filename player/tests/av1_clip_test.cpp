#include "player/av1_clip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/testing/temp_folder.h"
#include "player/av1_error.h"
#include "player/iso_box.h"
#include "player/testing/stacked_clip_maker.h"

namespace tovix::player {
namespace {

using platform::testing::TempFolder;

std::string be32(std::uint64_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string box(const std::string& type, const std::string& payload) {
  return be32(payload.size() + 8) + type + payload;
}

std::string box64(const std::string& type, const std::string& payload, std::uint64_t size) {
  return be32(1) + type + be32(size >> 32) + be32(size & 0xffffffff) + payload;
}

// A movie box with one track per sample-entry type.
std::string movie(std::initializer_list<std::string> entries) {
  std::string traks;
  for (const auto& entry : entries) {
    const std::string stsd = box("stsd", be32(0) + be32(1) + box(entry, std::string(78, '\0')));
    traks += box("trak", box("mdia", box("minf", box("stbl", stsd))));
  }
  return box("moov", traks);
}

std::filesystem::path write(const TempFolder& folder, const std::string& name, const std::string& bytes) {
  const auto path = folder / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(AV1Clip, RecognisesAV1FromBoxHeadersAlone) {
  const TempFolder folder;
  const std::string ftyp = box("ftyp", "isom0000");
  const std::string mdat = box("mdat", std::string(4000, 'x'));
  struct Case {
    const char* name;
    std::string bytes;
    bool av1;
  } cases[] = {
      {"movie after media data", ftyp + mdat + movie({"av01"}), true},
      {"movie first", ftyp + movie({"av01"}) + mdat, true},
      {"hevc track then av1 track", ftyp + movie({"hvc1", "av01"}), true},
      {"hevc only", ftyp + movie({"hvc1"}), false},
      {"last box of size zero runs to the end", ftyp + be32(0) + movie({"av01"}).substr(4), true},
      {"64-bit media data size", ftyp + box64("mdat", "abcd", 20) + movie({"av01"}), true},
      {"64-bit size overflowing", ftyp + box64("mdat", "", ~std::uint64_t{0} - 4) + movie({"av01"}), false},
      {"64-bit size below its header", ftyp + box64("mdat", "", 12) + movie({"av01"}), false},
      {"box size below eight", be32(4) + "moov" + movie({"av01"}), false},
      {"shorter than a box header", "\0\0\0\x08moo", false},
      {"empty", "", false},
      {"sample description cut short", ftyp + movie({"av01"}).substr(0, 60), false},
      {"not a media file", std::string(200, 'z'), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AV1Clip::isAV1(write(folder, "clip", c.bytes)), c.av1) << c.name;
  }
  EXPECT_FALSE(AV1Clip::isAV1(folder / "missing.mp4"));
  EXPECT_FALSE(AV1Clip::isAV1(folder.path()));
}

TEST(IsoBox, ChildrenStayInsideTheirBuffer) {
  const std::string tail = box("tail", "xyz");
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> types;
    std::vector<std::size_t> sizes;
  } cases[] = {
      {"plain boxes", box("ftyp", "abcd") + tail, {"ftyp", "tail"}, {4, 3}},
      {"64-bit size", box64("mdat", "abcd", 20) + tail, {"mdat", "tail"}, {4, 3}},
      {"size zero runs to the end", tail + be32(0) + "mdat" + "12345", {"tail", "mdat"}, {3, 5}},
      {"size past the end", tail + be32(99) + "mdat" + "12345", {"tail"}, {3}},
      {"64-bit size below its header", box64("mdat", "", 12) + tail, {}, {}},
      {"64-bit size past the end", box64("mdat", "", ~std::uint64_t{0}) + tail, {}, {}},
      {"size below eight", be32(7) + "mdat" + tail, {}, {}},
      {"header cut short", tail + "\0\0\0", {"tail"}, {3}},
  };
  for (const auto& c : cases) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    std::vector<std::string> types;
    std::vector<std::size_t> sizes;
    for (const auto& child : IsoBox::children({data, c.bytes.size()})) {
      types.emplace_back(child.type, 4);
      sizes.push_back(child.payload.size());
    }
    EXPECT_EQ(types, c.types) << c.name;
    EXPECT_EQ(sizes, c.sizes) << c.name;
  }
}

TEST(AV1Clip, FrameIndexFindsTheLastDueFrameWithHalfAMillisecondToSpare) {
  AV1Clip clip;
  clip.times = {0, 0.04, 0.08};
  struct Case {
    double t;
    std::size_t index;
  } cases[] = {{-1, 0}, {0, 0}, {0.0394, 0}, {0.0396, 1}, {0.05, 1}, {0.0796, 2}, {0.08, 2}, {100, 2}};
  for (const auto& c : cases) EXPECT_EQ(clip.frameIndex(c.t), c.index) << c.t;
  clip.times = {0};
  EXPECT_EQ(clip.frameIndex(5), 0u);
}

// Clips made once for the whole suite: encoding takes a while.
class GeneratedClip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder();
    silent_ = testing::makeStackedClip(folder_->path(), {.frames = 10});
    voiced_ = testing::makeStackedClip(folder_->path(), {.withSound = true});
  }
  static void TearDownTestSuite() { delete folder_; }
  void SetUp() override {
    if (!silent_ || !voiced_) GTEST_SKIP() << "ffmpeg with libaom is not available";
  }

  static inline TempFolder* folder_ = nullptr;
  static inline std::optional<std::filesystem::path> silent_;
  static inline std::optional<std::filesystem::path> voiced_;
};

TEST_F(GeneratedClip, ReadsFramesTimesSizeAndSound) {
  EXPECT_TRUE(AV1Clip::isAV1(*silent_));
  const AV1Clip clip = AV1Clip::read(*silent_);
  ASSERT_EQ(clip.frames.size(), 10u);
  ASSERT_EQ(clip.times.size(), 10u);
  for (std::size_t i = 0; i < clip.times.size(); ++i) EXPECT_NEAR(clip.times[i], i * 0.1, 1e-6) << i;
  for (const auto& frame : clip.frames) EXPECT_FALSE(frame.empty());
  EXPECT_NEAR(clip.duration, 1.0, 1e-6);
  EXPECT_EQ(clip.width, 64);
  EXPECT_EQ(clip.height, 128);
  EXPECT_FALSE(clip.format.empty());
  EXPECT_EQ(clip.format[0], 0x81) << "av1C marker and version 1";
  EXPECT_EQ(clip.sound, std::nullopt);

  std::string unknownLength = platform::testing::fileText(*silent_);
  const auto mdhd = unknownLength.find("mdhd");
  ASSERT_NE(mdhd, std::string::npos);
  unknownLength.replace(mdhd + 20, 4, be32(0));
  const TempFolder folder;
  EXPECT_NEAR(AV1Clip::read(write(folder, "unknown-length.mp4", unknownLength)).duration, 0.9 + 1.0 / 24, 1e-6)
      << "a track of length 0 lasts until its last frame's time plus 1/24 s";

  const AV1Clip voiced = AV1Clip::read(*voiced_);
  EXPECT_EQ(voiced.sound, *voiced_);
  EXPECT_EQ(voiced.frames.size(), 10u);
}

TEST_F(GeneratedClip, DamagedFilesNeverCrashAndAreRefused) {
  const std::string whole = platform::testing::fileText(*silent_);
  const auto moov = whole.find("moov");
  ASSERT_NE(moov, std::string::npos);
  const auto patched = [&](const char* tag, std::ptrdiff_t after, const std::string& bytes) {
    std::string copy = whole;
    const auto at = copy.find(tag, moov);
    EXPECT_NE(at, std::string::npos) << tag;
    copy.replace(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + after), bytes.size(), bytes);
    return copy;
  };
  struct Case {
    const char* name;
    std::string bytes;
    AV1Error error;
  } cases[] = {
      {"empty", "", AV1Error::notAV1},
      {"no movie box", whole.substr(0, moov - 4), AV1Error::notAV1},
      {"truncated movie box", whole.substr(0, moov + 200), AV1Error::notAV1},
      {"truncated inside the sample tables", whole.substr(0, whole.size() - 60), AV1Error::notAV1},
      {"huge sample count", patched("stsz", 12, be32(0x7fffffff)), AV1Error::unreadable},
      {"zero sample count", patched("stsz", 12, be32(0)), AV1Error::unreadable},
      {"huge chunk count", patched("stco", 8, be32(0x7fffffff)), AV1Error::unreadable},
      {"chunk offset past the end", patched("stco", 12, be32(0x7ffffff0)), AV1Error::unreadable},
      {"zero sample-to-chunk runs", patched("stsc", 8, be32(0)), AV1Error::unreadable},
      {"zero time-to-sample entries", patched("stts", 8, be32(0)), AV1Error::unreadable},
      {"zero timescale", patched("mdhd", 16, be32(0)), AV1Error::unreadable},
      {"huge track box", patched("trak", -4, be32(0xfffffff0)), AV1Error::notAV1},
      {"not AV1", patched("av01", 0, "hvc1"), AV1Error::notAV1},
  };
  const TempFolder folder;
  for (const auto& c : cases) {
    try {
      AV1Clip::read(write(folder, "damaged.mp4", c.bytes));
      ADD_FAILURE() << c.name << " was read";
    } catch (const AV1Exception& failure) {
      EXPECT_EQ(failure.error(), c.error) << c.name;
    }
  }
  EXPECT_THROW(AV1Clip::read(folder / "missing.mp4"), AV1Exception);
}

}  // namespace
}  // namespace tovix::player
