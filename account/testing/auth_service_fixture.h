#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "account/app_defaults.h"
#include "account/auth_service.h"
#include "account/testing/storage_fixture.h"
#include "diagnostics/analytics_service.h"
#include "diagnostics/testing/recording_analytics_sink.h"
#include "platform/http_client.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/refusing_secret_store.h"

namespace tovix::account::testing {

inline constexpr const char* kCredential = "tovix_0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
inline constexpr const char* kOrigin = "https://service.example";
inline constexpr const char* kDeviceId = "DEVICE-1";

using Reply = std::variant<platform::HttpClientResponse, platform::HttpTransferError>;

// Answers each request with the next of `replies`, then with `reply`, or
// fails the transfer.
class FakeHttpClient final : public platform::HttpClient {
 public:
  Reply reply = platform::HttpClientResponse{200, ""};
  std::deque<Reply> replies;
  std::vector<platform::HttpClientRequest> requests;

  platform::HttpClientResponse perform(const platform::HttpClientRequest& request) override {
    requests.push_back(request);
    Reply next = reply;
    if (!replies.empty()) {
      next = std::move(replies.front());
      replies.pop_front();
    }
    if (const auto* error = std::get_if<platform::HttpTransferError>(&next)) throw *error;
    return std::get<platform::HttpClientResponse>(next);
  }
};

// An AuthService over an in-memory secret store, a fake web service and a
// manual loop whose clock is the service's.
class AuthServiceFixture : public ::testing::Test, protected StorageFixture {
 protected:
  AuthServiceFixture() {
    registerAppDefaults(*defaults);
    signOutObserver = notifications.addObserver(AuthService::kDidSignOutNotification, loop,
                                                [this](const platform::Notification&) { ++signOutsPosted; });
  }
  ~AuthServiceFixture() override { notifications.removeObserver(signOutObserver); }

  // A home holding a signed-in session with its profile cache.
  void storeSession(const std::string& credential = kCredential) {
    ASSERT_TRUE(credentials.writeActiveCredential(credential));
    defaults->set(AuthService::kUserIdKey, "user-1");
    defaults->set(AuthService::kUserEmailKey, "old@example.com");
    defaults->set(AuthService::kUserNameKey, "Old Name");
    defaults->set(AuthService::kUserAvatarUrlKey, "https://cdn.example/old.png");
  }

  AuthService::Dependencies dependencies(DesktopCredentialStore& store, std::optional<std::string> origin = kOrigin,
                                         platform::HttpClient* client = nullptr) {
    return {
        .credentialStore = store,
        .appDefaults = *defaults,
        .http = client ? *client : http,
        .background = background,
        .main = loop,
        .clock = loop.clock(),
        .notifications = notifications,
        .analytics = analytics,
        .serviceOrigin = std::move(origin),
        .deviceId = kDeviceId,
    };
  }

  std::unique_ptr<AuthService> makeService(std::optional<std::string> origin = kOrigin,
                                           platform::HttpClient* client = nullptr) {
    return std::make_unique<AuthService>(dependencies(credentials, std::move(origin), client));
  }

  // Runs the main loop and the transfers until both are idle.
  void settle() {
    while (loop.runPending() + background.runPending() > 0) {
    }
  }

  // Runs `task` until it is idle; its outcome, if it has ended.
  template <class T>
  std::shared_ptr<platform::Outcome<T>> start(platform::Task<T> task) {
    auto result = std::make_shared<platform::Outcome<T>>();
    platform::spawn(loop, std::move(task), [result](platform::Outcome<T> outcome) { *result = std::move(outcome); });
    settle();
    return result;
  }

  template <class T>
  T run(platform::Task<T> task) {
    return start(std::move(task))->take();
  }

  // Whether a log line holds `secret`.
  bool logged(const std::string& secret) const {
    for (const auto& line : log.lines()) {
      if (line.find(secret) != std::string::npos) return true;
    }
    return false;
  }

  platform::testing::CapturedLog log;
  platform::ManualLoop loop;
  platform::ManualLoop background;
  platform::testing::RefusingSecretStore secrets;
  DesktopCredentialStore credentials{DesktopCredentialStore::kDefaultBundleIdentifier, secrets};
  FakeHttpClient http;
  platform::NotificationCenter notifications;
  diagnostics::testing::RecordingAnalyticsSink sink;
  diagnostics::AnalyticsService analytics{{*defaults, paths, sink, loop, clock}};
  platform::NotificationCenter::Token signOutObserver;
  int signOutsPosted = 0;
};

}  // namespace tovix::account::testing
