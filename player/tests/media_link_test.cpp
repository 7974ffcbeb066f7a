#include "player/media_link.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/temp_folder.h"

namespace tovix::player {
namespace {

using LinkKind = MediaLink::Kind;

TEST(MediaLink, RemoteLinksMustBeHttpsOrLoopbackHttpWhenAllowed) {
  const MediaLinkPolicy strict;
  const MediaLinkPolicy loopback{.loopbackHttp = true};
  struct Case {
    const char* url;
    LinkKind strict;
    LinkKind loopback;
  } cases[] = {
      {"https://cdn.example.com/clips/a.mp4?sig=1", LinkKind::remote, LinkKind::remote},
      {"HTTPS://cdn.example.com/a.mp4", LinkKind::remote, LinkKind::remote},
      {"http://cdn.example.com/a.mp4", LinkKind::refused, LinkKind::refused},
      {"http://127.0.0.1:8080/a.mp4", LinkKind::refused, LinkKind::remote},
      {"http://localhost/a.mp4", LinkKind::refused, LinkKind::remote},
      {"http://[::1]:9/a.mp4", LinkKind::refused, LinkKind::remote},
      {"http://127.0.0.1.example.com/a.mp4", LinkKind::refused, LinkKind::refused},
      {"http://user@127.0.0.1/a.mp4", LinkKind::refused, LinkKind::refused},
      {"https:///a.mp4", LinkKind::refused, LinkKind::refused},
      {"https://cdn.example.com/a b.mp4", LinkKind::refused, LinkKind::refused},
      {"ftp://cdn.example.com/a.mp4", LinkKind::refused, LinkKind::refused},
      {"/etc/passwd", LinkKind::refused, LinkKind::refused},
      {"", LinkKind::refused, LinkKind::refused},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MediaLink::classify(c.url, strict).kind, c.strict) << c.url;
    EXPECT_EQ(MediaLink::classify(c.url, loopback).kind, c.loopback) << c.url;
  }
}

TEST(MediaLink, FileLinksOnlyInsideTheProgramsOwnFolder) {
  platform::testing::TempFolder temp;
  const auto own = temp / "own";
  std::filesystem::create_directories(own / "clips");
  std::filesystem::create_directories(temp / "outside");
  std::ofstream(own / "clips" / "a b.mp4") << "x";
  std::ofstream(temp / "outside" / "secret") << "x";
  std::filesystem::create_directory_symlink(temp / "outside", own / "escape");

  const MediaLinkPolicy policy{.ownFiles = own};
  const std::string base = "file://" + own.string();
  struct Case {
    std::string url;
    LinkKind kind;
  } cases[] = {
      {base + "/clips/a%20b.mp4", LinkKind::localFile},
      {"file://localhost" + own.string() + "/clips/a%20b.mp4", LinkKind::localFile},
      {base + "/clips/missing.mp4", LinkKind::localFile},
      {base + "/../outside/secret", LinkKind::refused},
      {base + "/escape/secret", LinkKind::refused},
      {base + "/clips/%2e%2e/%2e%2e/outside/secret", LinkKind::refused},
      {base + "/clips/a%00.mp4", LinkKind::refused},
      {base, LinkKind::refused},
      {"file://" + (temp / "outside" / "secret").string(), LinkKind::refused},
      {"file://host.example.com/etc/passwd", LinkKind::refused},
  };
  for (const auto& c : cases) EXPECT_EQ(MediaLink::classify(c.url, policy).kind, c.kind) << c.url;

  EXPECT_EQ(MediaLink::classify(base + "/clips/a%20b.mp4", policy).file,
            std::filesystem::canonical(own / "clips" / "a b.mp4"));
  EXPECT_EQ(MediaLink::classify(base + "/clips/a%20b.mp4", {}).kind, LinkKind::refused)
      << "documents from elsewhere never name local files";
}

TEST(MediaLink, DownloadExtensionsAreShortAndAlphanumeric) {
  struct Case {
    const char* url;
    const char* given;
    std::optional<std::string> expected;
  } cases[] = {
      {"https://h/clips/a.mp4", "", "mp4"},
      {"https://h/clips/a.tar.MOV?sig=x.y&z=/q.exe#f.png", "", "MOV"},
      {"https://h/clips/a.mp4", "webm", "webm"},
      {"https://h/clips/a", "", std::nullopt},
      {"https://h/clips.d/a", "", std::nullopt},
      {"https://h/clips/a.", "", std::nullopt},
      {"https://h/clips/a.abcdefghijk", "", std::nullopt},
      {"https://h/clips/a.abcdefghij", "", "abcdefghij"},
      {"https://h/clips/a.mp4", "../x", std::nullopt},
      {"https://h/clips/a.m-4", "", std::nullopt},
      {"https://h/clips/a.%2F", "", std::nullopt},
      {"https://h/clips/a.mp4", "m\xc3\xa4", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(downloadExtension(c.url, c.given), c.expected) << c.url << " given " << c.given;
  }
}

}  // namespace
}  // namespace tovix::player
