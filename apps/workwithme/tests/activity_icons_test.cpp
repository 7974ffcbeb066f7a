#include "apps/workwithme/activity_icons.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>

#include "platform/curl_http_client.h"
#include "platform/http_response.h"
#include "platform/json_text.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/loopback_http_server.h"
#include "platform/testing/temp_folder.h"

namespace tovix::apps {
namespace {

// Answers from a script; an empty script answers the service with "making".
class ScriptedHttp final : public platform::HttpClient {
 public:
  platform::HttpClientResponse perform(const platform::HttpClientRequest& request) override {
    requests.push_back(request);
    if (script.empty()) return {200, R"({"status":"making"})"};
    auto next = script.front();
    script.pop_front();
    if (next.statusCode < 0) throw platform::HttpTransferError("offline");
    return next;
  }
  std::deque<platform::HttpClientResponse> script;
  std::vector<platform::HttpClientRequest> requests;
};

constexpr const char* kPng = "\x89PNG picture";

class ActivityIconsTest : public ::testing::Test {
 protected:
  std::shared_ptr<ActivityIcons> make(std::optional<std::string> origin = "https://service.example",
                                      platform::HttpClient* http = nullptr) {
    return ActivityIcons::create({.directory = folder_ / "support" / ActivityIcons::kFolderName,
                                  .serviceOrigin = std::move(origin),
                                  .signedIn = [this] { return signedIn_; },
                                  .appDefaults = defaults_,
                                  .http = http ? *http : http_,
                                  .background = background_,
                                  .main = main_,
                                  .decodesAsImage = [](const std::filesystem::path& file) {
                                    std::ifstream in(file, std::ios::binary);
                                    std::string head(4, '\0');
                                    in.read(head.data(), 4);
                                    return head == "\x89PNG";
                                  }});
  }
  // Runs the background and main work of the attempts so far.
  void drain() {
    while (background_.runPending() + main_.runPending() > 0) {
    }
  }
  std::filesystem::path artOf(const std::string& key) const {
    return folder_ / "support" / ActivityIcons::kFolderName / ActivityIcons::fileName(key);
  }

  platform::testing::TempFolder folder_;
  platform::ManualLoop main_;
  platform::ManualLoop background_;
  platform::Defaults defaults_{folder_ / "defaults.json", main_.clock()};
  ScriptedHttp http_;
  std::optional<ActivityIcons::SignedIn> signedIn_ = ActivityIcons::SignedIn{"secret-credential", "device-1"};
};

TEST(ActivityIconsKeyTest, KeysAndFileNames) {
  for (const auto& [word, key] : std::vector<std::pair<std::string, std::optional<std::string>>>{
           {"  Deep   Work ", "deep work"},
           {"Deep\nWork", "deep work"},
           {"\uFF24\uFF45\uFF45\uFF50 work", "deep work"},
           {"   ", std::nullopt},
           {std::string(31, 'a') + " bcd", std::string(31, 'a')},
       }) {
    EXPECT_EQ(ActivityIcons::key(word), key) << word;
  }
  EXPECT_EQ(ActivityIcons::fileName("read"), "3316348dbadfb7b11c7c2ea2.png");
  EXPECT_EQ(ActivityIcons::fileName("deep work"), "05394a7d082c0693ee230afc.png");
}

TEST_F(ActivityIconsTest, ReadyArtIsDownloadedCheckedAndListed) {
  http_.script = {{200, R"({"status":"ready","url":"https://cdn.example/a.png"})"}, {200, kPng}};
  auto icons = make();
  int changes = 0;
  auto counted = icons->filesChanged.connect([&] { ++changes; });
  icons->load(" Deep Work");
  icons->load("deep work");
  drain();
  ASSERT_EQ(http_.requests.size(), 2u);
  const auto& ask = http_.requests[0];
  EXPECT_EQ(ask.method, "POST");
  EXPECT_EQ(ask.url, "https://service.example/api/desktop/activity-icons");
  EXPECT_EQ(*ask.header("Authorization"), "Bearer secret-credential");
  EXPECT_EQ(*platform::parseJson(ask.body), (nlohmann::json{{"word", " Deep Work"}}));
  EXPECT_EQ(ask.timeoutSeconds, 20);
  EXPECT_EQ(http_.requests[1].header("Authorization"), nullptr);
  EXPECT_EQ(icons->file("DEEP work"), artOf("deep work"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(artOf("x").parent_path()), {}), 1);

  auto relaunched = make();
  relaunched->load("deep work");
  EXPECT_EQ(relaunched->file("deep work"), artOf("deep work"));
  EXPECT_EQ(http_.requests.size(), 2u);
}

TEST_F(ActivityIconsTest, ArtThatIsNoImageOrNotHttpsIsNeverStored) {
  http_.script = {{200, R"({"status":"ready","url":"http://cdn.example/a.png"})"},
                  {200, R"({"status":"ready","url":"https://cdn.example/a.png"})"},
                  {200, "<html>not a picture</html>"},
                  {200, R"({"status":"ready","url":"https://cdn.example/a.png"})"},
                  {404, ""},
                  {200, R"({"status":"ready"})"}};
  auto icons = make();
  icons->load("inbox");
  for (int i = 0; i < 4; ++i) {
    drain();
    main_.advance(5);
  }
  EXPECT_EQ(http_.requests.size(), 6u);
  EXPECT_EQ(http_.requests[2].url, "https://cdn.example/a.png");
  EXPECT_EQ(icons->file("inbox"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(artOf("inbox")));
  for (const auto& entry : std::filesystem::directory_iterator(artOf("x").parent_path())) {
    ADD_FAILURE() << "left behind: " << entry.path();
  }
}

TEST_F(ActivityIconsTest, MakingIsAskedTwentyFourTimesAndOtherStatusesGiveUp) {
  auto icons = make();
  icons->load("inbox");
  for (int i = 0; i < 30; ++i) {
    drain();
    main_.advance(5);
  }
  EXPECT_EQ(http_.requests.size(), 24u);
  icons->load("inbox");
  drain();
  EXPECT_EQ(http_.requests.size(), 25u);

  icons.reset();
  http_.requests.clear();
  http_.script = {{200, R"({"status":"failed"})"}};
  auto fresh = make();
  fresh->load("later");
  drain();
  main_.advance(5);
  fresh->load("later");
  drain();
  EXPECT_EQ(http_.requests.size(), 1u);
}

TEST_F(ActivityIconsTest, WorkLeftBehindByAGoneCacheDoesNothing) {
  auto icons = make();
  icons->load("inbox");
  icons.reset();
  drain();
  EXPECT_TRUE(http_.requests.empty());

  http_.script = {{200, R"({"status":"ready","url":"https://cdn.example/a.png"})"}, {200, kPng}};
  icons = make();
  icons->load("inbox");
  background_.runPending();
  icons.reset();
  drain();
  EXPECT_EQ(http_.requests.size(), 2u);

  icons = make();
  icons->load("later");
  drain();
  icons.reset();
  main_.advance(5);
  drain();
  EXPECT_EQ(http_.requests.size(), 3u);
}

TEST_F(ActivityIconsTest, NoRequestWithoutSignInOrServiceAddress) {
  signedIn_.reset();
  auto icons = make();
  icons->load("inbox");
  drain();
  EXPECT_TRUE(http_.requests.empty());
  signedIn_ = ActivityIcons::SignedIn{"c", "d"};
  icons->load("inbox");
  drain();
  EXPECT_EQ(http_.requests.size(), 1u);

  platform::testing::CapturedLog log;
  for (const std::optional<std::string>& origin :
       std::vector<std::optional<std::string>>{std::nullopt, "http://service.example", "https://a.example/path"}) {
    auto off = make(origin);
    EXPECT_EQ(off->serverRequest("inbox"), std::nullopt);
    off->load("other words");
    drain();
  }
  EXPECT_EQ(http_.requests.size(), 1u);
  EXPECT_TRUE(log.contains("activity icons are off"));
  EXPECT_FALSE(log.contains("secret"));
}

TEST_F(ActivityIconsTest, TheServiceIsAskedOverRealHttp) {
  platform::testing::LoopbackHttpServer server(platform::jsonResponse("200 OK", R"({"status":"nope"})"));
  platform::CurlHttpClient curl;
  auto icons = make(server.origin(), &curl);
  icons->load("deep work");
  drain();
  const std::string& request = server.request();
  EXPECT_NE(request.find("POST /api/desktop/activity-icons HTTP/1.1"), std::string::npos);
  EXPECT_NE(request.find("Content-Type: application/json"), std::string::npos);
  EXPECT_NE(request.find(R"({"word":"deep work"})"), std::string::npos);
  icons->load("deep work");
  drain();
  EXPECT_TRUE(icons->files().empty());
}

}  // namespace
}  // namespace tovix::apps
