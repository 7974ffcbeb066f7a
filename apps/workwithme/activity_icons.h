#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/http_client.h"
#include "platform/lifetime_gate.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::apps {

// The cache of step art for the user's own words. It asks the web service to
// make a picture for a word, asks again while the service is still making it,
// downloads the finished picture (over https only) and keeps it only when it
// decodes as an image, named by the hash of the word's key. Files outlive the
// run; what is loading and what the service refused do not. Main thread only;
// transfers and file work run on the background queue, and its destruction
// waits for one under way.
class ActivityIcons {
 public:
  static constexpr const char* kFolderName = "activity-icons";
  static constexpr const char* kServicePath = "/api/desktop/activity-icons";
  static constexpr int kMaxAttempts = 24;
  static constexpr double kServiceTimeoutSeconds = 20;
  static constexpr double kDownloadTimeoutSeconds = 60;

  // The signed-in account's request identity.
  struct SignedIn {
    std::string credential;
    std::string deviceId;
  };

  struct Dependencies {
    // The cache folder: "activity-icons" in the application-support folder.
    std::filesystem::path directory;
    // The web service's origin (a setting): https, or http to a loopback
    // address. Without one no request is made.
    std::optional<std::string> serviceOrigin;
    std::function<std::optional<SignedIn>()> signedIn;
    // The application's defaults suite, for the request's identity headers.
    const platform::Defaults& appDefaults;
    platform::HttpClient& http;
    platform::WorkQueue& background;
    platform::Executor& main;
    // Whether the file holds a picture the program can draw.
    std::function<bool(const std::filesystem::path&)> decodesAsImage;
    double pauseSeconds = 5;
  };

  static std::shared_ptr<ActivityIcons> create(Dependencies dependencies);

  // Keys to the art files known to exist.
  const std::map<std::string, std::filesystem::path>& files() const { return files_; }
  std::optional<std::filesystem::path> file(std::string_view word) const;
  // Makes the word's art available in files() if it can; never fails.
  void load(const std::string& word);

  // NFKC, white space runs as one space, lower case, at most 32 characters,
  // trimmed; none when empty.
  static std::optional<std::string> key(std::string_view word);
  // The first 24 hexadecimal digits of the key's SHA-256, then ".png".
  static std::string fileName(const std::string& key);
  // The service request for the word; none without a service address or
  // without a signed-in account.
  std::optional<platform::HttpClientRequest> serverRequest(const std::string& word) const;

  platform::Signal<> filesChanged;

 private:
  enum class Answer { ready, later, never };
  struct Reply {
    Answer answer = Answer::later;
    std::string url;
  };

  explicit ActivityIcons(Dependencies dependencies);
  void attempt(const std::string& key, const std::string& word, int number);
  void handle(const std::string& key, const std::string& word, int number, const Reply& reply);
  void pauseThenAttempt(const std::string& key, const std::string& word, int number);
  void finish(const std::string& key);
  Reply answer(const platform::HttpClientRequest& request) const;
  // Runs on the background queue.
  bool save(const std::string& url, const std::filesystem::path& file) const;

  Dependencies deps_;
  std::map<std::string, std::filesystem::path> files_;
  std::set<std::string> loading_;
  std::set<std::string> givenUp_;
  bool reportedMissingOrigin_ = false;
  platform::SequenceChecker sequence_{"ActivityIcons"};
  platform::LifetimeGate backgroundGate_;
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::apps
