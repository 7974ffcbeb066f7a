#include "player/link_trust.h"

#include <gtest/gtest.h>

#include "player/file_link.h"

namespace tovix::player {
namespace {

TEST(LinkTrust, DeliveredDocumentsOnlyReachHttpsAndLoopbackHttp) {
  const std::pair<const char*, bool> cases[] = {
      {"https://cdn.example.com/clip.mp4?X-Signature=abc", true},
      {"HTTPS://cdn.example.com:8443/clip.mp4", true},
      {"http://127.0.0.1:45999/clip.mp4", true},
      {"http://localhost/clip.mp4", true},
      {"http://[::1]:8080/clip.mp4", true},
      {"http://cdn.example.com/clip.mp4", false},
      {"http://127.0.0.1.example.com/clip.mp4", false},
      {"http://127.0.0.1@cdn.example.com/clip.mp4", false},
      {"http://localhost:80x/clip.mp4", false},
      {"https:///clip.mp4", false},
      {"https:cdn.example.com/clip.mp4", false},
      {"https://cdn.example.com/a clip.mp4", false},
      {"file:///tmp/clip.mp4", false},
      {"data:video/mp4;base64,AAAA", false},
      {"ftp://cdn.example.com/clip.mp4", false},
      {"clip.mp4", false},
      {"", false},
  };
  const LinkTrust trust = LinkTrust::delivered();
  for (const auto& [link, admitted] : cases) EXPECT_EQ(trust.admits(link), admitted) << link;
}

TEST(LinkTrust, DocumentsMadeHereReachFilesInsideTheirFolderOnly) {
  const std::pair<const char*, bool> cases[] = {
      {"file:///home/u/.cache/tovix/media/clip.mp4", true},
      {"file://localhost/home/u/.cache/tovix/media/sub/a%20clip.mp4", true},
      {"https://cdn.example.com/clip.mp4", true},
      {"http://cdn.example.com/clip.mp4", false},
      {"file:///home/u/.cache/tovix/media", false},
      {"file:///home/u/.cache/tovix/media-other/clip.mp4", false},
      {"file:///home/u/.cache/tovix/media/../secrets", false},
      {"file:///home/u/.cache/tovix/media/%2e%2e/secrets", false},
      {"file:///etc/passwd", false},
      {"file://evil.example.com/home/u/.cache/tovix/media/clip.mp4", false},
      {"file:///home/u/.cache/tovix/media/clip.mp4?x=1", false},
      {"file:///home/u/.cache/tovix/media/clip%2", false},
      {"file:///home/u/.cache/tovix/media/a%00b", false},
      {"file:home/u/.cache/tovix/media/clip.mp4", false},
  };
  for (const char* folder : {"/home/u/.cache/tovix/media", "/home/u/.cache/tovix/media/"}) {
    const LinkTrust trust = LinkTrust::madeHere(folder);
    for (const auto& [link, admitted] : cases) EXPECT_EQ(trust.admits(link), admitted) << folder << " " << link;
  }
  EXPECT_FALSE(LinkTrust::madeHere("relative/media").admits("file:///relative/media/clip.mp4"));
}

TEST(FileLink, EncodesAndDecodesPaths) {
  const std::pair<const char*, const char*> cases[] = {
      {"/tmp/clip.mp4", "file:///tmp/clip.mp4"},
      {"/tmp/my clips/ünï.mp4", "file:///tmp/my%20clips/%C3%BCn%C3%AF.mp4"},
      {"/tmp/a?b#c%d.mp4", "file:///tmp/a%3Fb%23c%25d.mp4"},
  };
  for (const auto& [path, link] : cases) {
    EXPECT_EQ(fileLink(path), link);
    EXPECT_EQ(filePathOfLink(link), std::filesystem::path(path));
  }
  EXPECT_EQ(fileLink("tmp/clip.mp4"), std::nullopt);
}

}  // namespace
}  // namespace tovix::player
