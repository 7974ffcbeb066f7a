#include "player/file_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <mutex>
#include <regex>

#include "platform/curl_http_client.h"
#include "platform/files.h"
#include "platform/http_response.h"
#include "platform/manual_loop.h"
#include "platform/testing/loopback_http_server.h"
#include "platform/testing/temp_folder.h"
#include "platform/thread_pool.h"
#include "player/download_folder.h"

namespace tovix::player {
namespace {

namespace fs = std::filesystem;
using Path = std::optional<fs::path>;

// Answers from a table, "transfer error" for unknown links, and counts
// requests.
class FakeHttpClient final : public platform::HttpClient {
 public:
  platform::HttpClientResponse perform(const platform::HttpClientRequest& request) override {
    std::lock_guard lock(mutex_);
    ++requests_[request.url];
    const auto answer = answers_.find(request.url);
    if (answer == answers_.end()) throw platform::HttpTransferError("no route");
    return answer->second;
  }
  void answer(const std::string& url, long status, std::string body) {
    std::lock_guard lock(mutex_);
    answers_[url] = {status, std::move(body)};
  }
  int requests(const std::string& url) {
    std::lock_guard lock(mutex_);
    return requests_[url];
  }

 private:
  std::mutex mutex_;
  std::map<std::string, platform::HttpClientResponse> answers_;
  std::map<std::string, int> requests_;
};

std::string link(int n) {
  return "https://cdn.example.com/clips/" + std::to_string(n) + ".mp4?sig=s" + std::to_string(n);
}
MediaRequest request(int n) { return {.url = link(n), .key = "k" + std::to_string(n)}; }

struct FileCacheTest : ::testing::Test {
  platform::testing::TempFolder temp;
  platform::ManualLoop main;
  platform::ManualLoop background;
  FakeHttpClient http;
  std::shared_ptr<const DownloadFolder> process = DownloadFolder::claim(temp / "root");
  int decodes = 0;
  std::shared_ptr<FileCache> cache = makeCache({}, 16);

  std::shared_ptr<FileCache> makeCache(MediaLinkPolicy policy, std::size_t capacity) {
    FileCache::Readers readers{
        .decodePicture = [this](const fs::path& path) -> std::shared_ptr<const StillPicture> {
          ++decodes;  // runs on `background`, which this thread drives
          if (platform::testing::fileText(path) != "picture") return nullptr;
          return std::make_shared<StillPicture>(StillPicture{.width = 1, .height = 1});
        },
        .measureClip = [](const fs::path& path) -> std::optional<ClipFile> {
          const std::string text = platform::testing::fileText(path);
          if (text == "silent") return ClipFile{.seconds = 2.5, .voiced = false};
          if (text == "voiced") return ClipFile{.seconds = 1, .voiced = true};
          if (text == "empty") return ClipFile{.seconds = 0};
          if (text == "endless") return ClipFile{.seconds = std::numeric_limits<double>::infinity()};
          return std::nullopt;
        },
    };
    return FileCache::create({main, background, http}, process, std::move(readers), std::move(policy), capacity);
  }

  // Runs downloads and their completions until nothing is left.
  void settle() {
    while (background.runPending() + main.runPending() > 0) {
    }
  }

  // Asks for `n` and records every answer in `answers`.
  void ask(int n, std::vector<Path>& answers) {
    cache->file(request(n), [&answers](Path path) { answers.push_back(path); });
  }

  Path fetch(int n) {
    std::vector<Path> answers;
    ask(n, answers);
    settle();
    EXPECT_EQ(answers.size(), 1u);
    return answers.empty() ? std::nullopt : answers.front();
  }
};

TEST_F(FileCacheTest, CallersOfOneKeyShareOneDownload) {
  http.answer(link(1), 200, "clip one");
  std::vector<Path> answers;
  ask(1, answers);
  ask(1, answers);
  EXPECT_TRUE(answers.empty()) << "nothing is answered before the download arrives";
  settle();

  ASSERT_EQ(answers.size(), 2u);
  ASSERT_TRUE(answers[0]);
  EXPECT_EQ(answers[0], answers[1]);
  EXPECT_EQ(platform::testing::fileText(*answers[0]), "clip one");
  EXPECT_EQ(http.requests(link(1)), 1);

  ask(1, answers);
  ASSERT_EQ(answers.size(), 3u) << "a cached key answers at once";
  EXPECT_EQ(answers[2], answers[0]);
  EXPECT_EQ(http.requests(link(1)), 1);
}

TEST_F(FileCacheTest, FailedDownloadsAndErrorAnswersAreNeverKept) {
  struct Case {
    std::optional<long> status;  // none: the transfer fails
  } cases[] = {{404}, {500}, {302}, {199}, {std::nullopt}};
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    if (c.status) http.answer(link(n), *c.status, "<html>error page</html>");
    std::vector<Path> answers;
    ask(n, answers);
    ask(n, answers);
    settle();
    EXPECT_EQ(answers, (std::vector<Path>{std::nullopt, std::nullopt})) << n;
    EXPECT_EQ(fetch(n), std::nullopt) << "a failed key downloads again";
    EXPECT_EQ(http.requests(link(n)), 2) << n;
  }
  EXPECT_TRUE(fs::is_empty(cache->folder()));
}

TEST_F(FileCacheTest, DownloadsAreNamedByUuidAndACheckedExtension) {
  http.answer("https://cdn.example.com/a/..%2F..%2Fevil.sh?x=1", 200, "a");
  http.answer("https://cdn.example.com/b/clip.webm?sig=abc", 200, "b");
  http.answer("https://cdn.example.com/c/clip", 200, "c");
  const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
  struct Case {
    MediaRequest request;
    std::string extension;
  } cases[] = {
      {{.url = "https://cdn.example.com/a/..%2F..%2Fevil.sh?x=1", .key = "a"}, ".sh"},
      {{.url = "https://cdn.example.com/b/clip.webm?sig=abc", .key = "b"}, ".webm"},
      {{.url = "https://cdn.example.com/b/clip.webm?sig=abc", .key = "b2", .extension = "mp4"}, ".mp4"},
      {{.url = "https://cdn.example.com/c/clip", .key = "c"}, ""},
      {{.url = "https://cdn.example.com/b/clip.webm?sig=abc", .key = "b3", .extension = "x/y"}, ""},
  };
  for (const auto& c : cases) {
    Path path;
    cache->file(c.request, [&path](Path answer) { path = answer; });
    settle();
    ASSERT_TRUE(path) << c.request.key;
    EXPECT_EQ(path->parent_path(), cache->folder());
    EXPECT_EQ(path->extension().string(), c.extension) << c.request.key;
    EXPECT_TRUE(std::regex_match(path->stem().string(), uuid)) << *path;
  }
  EXPECT_EQ(cache->folder().parent_path(), process->path());
}

TEST_F(FileCacheTest, KeepsTheSixteenMostRecentlyUsedFiles) {
  std::vector<fs::path> files;
  for (int n = 0; n < 17; ++n) http.answer(link(n), 200, "clip");
  for (int n = 0; n < 16; ++n) files.push_back(fetch(n).value());
  EXPECT_EQ(fetch(0), files[0]) << "a hit makes key 0 the most recent";

  const Path seventeenth = fetch(16);
  ASSERT_TRUE(seventeenth);
  EXPECT_FALSE(fs::exists(files[1])) << "the least recently used file is deleted";
  EXPECT_TRUE(fs::exists(files[0]));
  EXPECT_EQ(std::distance(fs::directory_iterator(cache->folder()), fs::directory_iterator()), 16);

  EXPECT_EQ(fetch(0), files[0]);
  EXPECT_EQ(http.requests(link(0)), 1);
  EXPECT_NE(fetch(1), files[1]);
  EXPECT_EQ(http.requests(link(1)), 2) << "an evicted key downloads again";
}

TEST_F(FileCacheTest, RefusedLinksAndLocalFiles) {
  const fs::path own = temp / "own";
  fs::create_directories(own);
  std::ofstream(own / "clip.mp4") << "local";
  cache = makeCache({.ownFiles = own}, 16);
  struct Case {
    std::string url;
    Path expected;
  } cases[] = {
      {"file://" + (own / "clip.mp4").string(), fs::canonical(own / "clip.mp4")},
      {"file://" + (own / "missing.mp4").string(), std::nullopt},
      {"file://" + (temp / "root").string(), std::nullopt},
      {"http://cdn.example.com/clip.mp4", std::nullopt},
      {"http://127.0.0.1:1/clip.mp4", std::nullopt},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      std::vector<Path> answers;
      cache->file({.url = c.url, .key = "k"}, [&answers](Path path) { answers.push_back(path); });
      EXPECT_EQ(answers, std::vector<Path>{c.expected}) << c.url << " answered at once, also after clear()";
    }
    cache->clear();
  }
  EXPECT_FALSE(background.hasPending()) << "nothing was downloaded";
}

TEST_F(FileCacheTest, ClearDropsCallersAndDeletesLateDownloads) {
  http.answer(link(1), 200, "one");
  http.answer(link(2), 200, "two");
  const fs::path kept = fetch(1).value();
  std::vector<Path> answers;
  ask(2, answers);
  background.runPending();  // the download has landed; its completion waits on
                            // the main loop
  cache->clear();
  settle();

  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(fs::exists(kept));
  EXPECT_FALSE(fs::exists(cache->folder())) << "the late download was deleted, and the folder never came back";
  ask(1, answers);
  settle();
  EXPECT_TRUE(answers.empty()) << "a closed cache never answers remote requests";
  EXPECT_EQ(http.requests(link(1)), 1);
}

TEST_F(FileCacheTest, DestroyingTheCacheDeletesItsFolderAndLateDownloads) {
  http.answer(link(1), 200, "one");
  http.answer(link(2), 200, "two");
  const fs::path folder = fetch(1)->parent_path();
  std::vector<Path> answers;
  ask(2, answers);
  background.runPending();
  cache.reset();
  settle();
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(FileCacheTest, PicturesAreDecodedOnceAndOnlyWhenTheyDecode) {
  http.answer(link(1), 200, "picture");
  http.answer(link(2), 200, "not a picture");
  std::vector<std::shared_ptr<const StillPicture>> pictures;
  const auto record = [&pictures](std::shared_ptr<const StillPicture> picture) { pictures.push_back(picture); };
  cache->image(request(1), record);
  cache->image(request(2), record);
  cache->image({.url = "http://cdn.example.com/3.png", .key = "k3"}, record);
  settle();
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0], nullptr) << "the refused link answers first, at once";
  EXPECT_NE(pictures[1], nullptr);
  EXPECT_EQ(pictures[2], nullptr);

  const int decoded = decodes;
  cache->image(request(1), record);
  ASSERT_EQ(pictures.size(), 4u) << "a known picture answers at once";
  EXPECT_EQ(pictures[3], pictures[1]);
  cache->image(request(2), record);
  settle();
  EXPECT_EQ(decodes, decoded + 1) << "only the failed picture is decoded again";
}

TEST_F(FileCacheTest, ClipFilesNeedAFinitePositiveLength) {
  struct Case {
    std::string body;
    std::optional<ClipFile> expected;
  } cases[] = {
      {"silent", ClipFile{.seconds = 2.5, .voiced = false}},
      {"voiced", ClipFile{.seconds = 1, .voiced = true}},
      {"empty", std::nullopt},
      {"endless", std::nullopt},
      {"garbage", std::nullopt},
  };
  int n = 0;
  for (const auto& c : cases) {
    http.answer(link(++n), 200, c.body);
    std::vector<std::optional<ClipFile>> answers;
    cache->clipFile(request(n), [&answers](std::optional<ClipFile> clip) { answers.push_back(clip); });
    settle();
    EXPECT_EQ(answers, std::vector<std::optional<ClipFile>>{c.expected}) << c.body;
  }
  std::vector<std::optional<ClipFile>> late;
  cache->clipFile(request(1), [&late](std::optional<ClipFile> clip) { late.push_back(clip); });
  cache->clear();
  settle();
  EXPECT_TRUE(late.empty()) << "a measurement in flight calls nothing after clear()";
}

TEST_F(FileCacheTest, WithoutAProcessFolderNothingIsDownloaded) {
  cache = FileCache::create({main, background, http}, nullptr, {}, {}, 16);
  http.answer(link(1), 200, "one");
  EXPECT_EQ(fetch(1), std::nullopt);
  EXPECT_EQ(http.requests(link(1)), 0);
}

// The real client against a local server: the bytes land, an error page does
// not.
TEST(FileCacheOverLoopback, DownloadsOnlySuccessfulAnswers) {
  platform::testing::TempFolder temp;
  platform::ManualLoop main;
  platform::ThreadPool background(1);
  platform::CurlHttpClient http;
  const auto cache =
      FileCache::create({main, background, http}, DownloadFolder::claim(temp / "root"), {}, {.loopbackHttp = true});
  struct Case {
    std::string response;
    std::optional<std::string> body;
  } cases[] = {
      {platform::plainResponse("200 OK", "clip bytes"), "clip bytes"},
      {platform::plainResponse("404 Not Found", "<html>missing</html>"), std::nullopt},
  };
  for (const auto& c : cases) {
    platform::testing::LoopbackHttpServer server(c.response);
    Path path = fs::path("<not answered>");
    cache->file({.url = server.origin() + "/clips/a.mp4?sig=secret", .key = c.response},
                [&path](Path answer) { path = answer; });
    background.waitUntilIdle();
    main.runPending();
    EXPECT_EQ(server.request().substr(0, 32), "GET /clips/a.mp4?sig=secret HTTP");
    ASSERT_EQ(path.has_value(), c.body.has_value());
    if (path) EXPECT_EQ(platform::testing::fileText(*path), *c.body);
  }
}

}  // namespace
}  // namespace tovix::player
