#include "mascot/media/mascot_delivery_localization.h"

#include <gtest/gtest.h>

#include "mascot/media/video_cache_key.h"
#include "platform/json_text.h"

namespace tovix::mascot {
namespace {

using nlohmann::json;

const std::filesystem::path kCache = "/cache/tovix-desktop/videos";
const player::LinkTrust kLocalizedLinks = player::LinkTrust::delivered();

std::string cached(const char* link) { return "file://" + (kCache / stableCacheKey(*MediaURL::parse(link))).string(); }

json localizedGraph(json graph, const player::LinkTrust& trust = kLocalizedLinks,
                    const std::filesystem::path& cache = kCache) {
  MascotDeliveryDocument document(json{{"runtimeGraph", std::move(graph)}});
  localize(document, trust, cachedFileLinks(cache));
  return document.root["runtimeGraph"];
}

TEST(MascotDeliveryLocalizationTest, ThePlayableClipsSoundsAndThumbnailsPointAtTheCache) {
  const json graph = {
      {"edges",
       {{{"id", "av1"},
         {"duration", 1.5},
         {"videos",
          {{"av1", "https://cdn.example/idle.mp4?sig=1"},
           {"hevc", "https://cdn.example/idle.mov"},
           {"variants",
            {{"small", {{"av1", "https://cdn.example/idle-s.mp4"}, {"hevc", "https://cdn.example/idle-s.mov"}}},
             {"relative", {{"av1", "clips/idle-r.mp4"}}}}}}},
         {"sound", {{"url", "https://cdn.example/hop.m4a"}, {"volume", 0.5}}}},
        {{"id", "hevc-only"}, {"videos", {{"hevc", "https://cdn.example/wave.mov"}}}, {"sound", {{"url", ""}}}}}},
      {"nodes", {{{"id", "idle"}, {"transparentThumbnailUrl", "https://cdn.example/idle.mp4?thumb"}}}}};
  const json expected = {
      {"edges",
       {{{"id", "av1"},
         {"duration", 1.5},
         {"videos",
          {{"av1", cached("https://cdn.example/idle.mp4")},
           {"hevc", "https://cdn.example/idle.mov"},
           {"variants",
            {{"small", {{"av1", cached("https://cdn.example/idle-s.mp4")}, {"hevc", "https://cdn.example/idle-s.mov"}}},
             {"relative", {{"av1", "clips/idle-r.mp4"}}}}}}},
         {"sound", {{"url", cached("https://cdn.example/hop.m4a")}, {"volume", 0.5}}}},
        {{"id", "hevc-only"},
         {"videos", {{"hevc", cached("https://cdn.example/wave.mov")}}},
         {"sound", {{"url", ""}}}}}},
      {"nodes", {{{"id", "idle"}, {"transparentThumbnailUrl", cached("https://cdn.example/idle.mp4")}}}}};
  EXPECT_EQ(localizedGraph(graph), expected);
}

TEST(MascotDeliveryLocalizationTest, TheLocalizedDocumentIsTrustedInFullForItsCacheFolder) {
  // Nothing is cached yet: the links name where the files will be, and the
  // document made from them reads every file with the cache folder's trust.
  MascotDeliveryDocument document(json{
      {"runtimeGraph",
       {{"edges", {{{"id", "e"}, {"videos", {{"av1", "https://cdn.example/a/b.mp4"}}}}}},
        {"nodes", {{{"id", "n"}, {"transparentThumbnailUrl", "https://cdn.example/n.png"}}}}}}});
  const auto remote = document.mediaFiles(kLocalizedLinks);
  localize(document, kLocalizedLinks, cachedFileLinks(kCache));

  const auto local = document.mediaFiles(player::LinkTrust::madeHere(kCache));
  ASSERT_EQ(local.size(), remote.size());
  for (std::size_t i = 0; i < local.size(); ++i) {
    EXPECT_EQ(local[i].url.text(), cached(remote[i].url.text().c_str()));
    EXPECT_EQ(local[i].kind, remote[i].kind);
  }
  const std::string text = platform::compactText(document.root);
  EXPECT_NE(text.find("\"file:///cache/tovix-desktop/videos/"), std::string::npos) << text;
  EXPECT_EQ(text.find("\\/"), std::string::npos) << "written files keep forward slashes plain: " << text;
}

TEST(MascotDeliveryLocalizationTest, LinksOutsideTheTrustOrTheCacheFolderAreLeftAlone) {
  const json clip = {{"edges", {{{"videos", {{"av1", "file:///etc/passwd.mp4"}}}}}}};
  EXPECT_EQ(localizedGraph(clip), clip) << "a delivered document may not name files";
  EXPECT_EQ(localizedGraph(clip, player::LinkTrust::madeHere("/etc"))["edges"][0]["videos"]["av1"],
            cached("file:///etc/passwd.mp4"))
      << "a document made here has its own files copied into the cache";

  const json remote = {{"edges", {{{"videos", {{"av1", "https://cdn.example/a.mp4"}}}}}}};
  for (const std::filesystem::path cache : {"videos", "../videos", ""}) {
    EXPECT_EQ(localizedGraph(remote, kLocalizedLinks, cache), remote) << "cache folder " << cache;
  }
  EXPECT_EQ(localizedGraph(remote, kLocalizedLinks, "/cache/../videos/")["edges"][0]["videos"]["av1"],
            "file:///videos/" + stableCacheKey(*MediaURL::parse("https://cdn.example/a.mp4")));
}

TEST(MascotDeliveryLocalizationTest, AnyTransformIsCalledOncePerLinkWithItsKind) {
  std::vector<std::string> calls;
  const LocalMediaLink transform = [&calls](const MediaURL& link, MascotMediaKind kind) -> std::optional<std::string> {
    calls.push_back(std::string(rawValue(kind)) + " " + link.text());
    if (link.pathExtension() == "png") return std::nullopt;
    return "https://mirror.example/" + std::to_string(calls.size());
  };
  MascotDeliveryDocument document(
      json{{"runtimeGraph",
            {{"edges",
              {{{"videos", {{"av1", "https://a.example/x.mp4"}}}, {"sound", {{"url", "https://a.example/s.m4a"}}}}}},
             {"nodes", {{{"transparentThumbnailUrl", "https://a.example/t.png"}}}}}}});
  localize(document, kLocalizedLinks, transform);
  EXPECT_EQ(calls, (std::vector<std::string>{"video https://a.example/x.mp4", "sound https://a.example/s.m4a",
                                             "image https://a.example/t.png"}));
  const json& graph = document.root["runtimeGraph"];
  EXPECT_EQ(graph["edges"][0]["videos"]["av1"], "https://mirror.example/1");
  EXPECT_EQ(graph["nodes"][0]["transparentThumbnailUrl"], "https://a.example/t.png");
}

}  // namespace
}  // namespace tovix::mascot
