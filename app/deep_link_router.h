#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/deep_link_actions.h"
#include "app/tovix_url_duplicate_filter.h"
#include "platform/clock.h"
#include "platform/notification_center.h"
#include "platform/sequence_checker.h"

namespace tovix::app {

// The one road of every "tovix" and "tovix-dev" URL: the platform's open
// request, the duplicate filter, the console lines (credentials redacted) and
// the choice of flow. No link opens a file or runs a program: a link only
// reaches the actions. Main thread only.
class DeepLinkRouter {
 public:
  // Carries a forwarded URL, under the user-info key "url".
  static constexpr const char* kForwardedUrlNotification = "tovix.handleTovixURL";

  // `codePrefix` is the web service's marker of desktop authorization codes.
  DeepLinkRouter(DeepLinkActions& actions, const platform::Clock& clock, std::string codePrefix);
  ~DeepLinkRouter();
  DeepLinkRouter(const DeepLinkRouter&) = delete;
  DeepLinkRouter& operator=(const DeepLinkRouter&) = delete;

  // The platform asks the program to open `urls`: each URL of our schemes is
  // forwarded to the dashboard window, and the dashboard comes forward.
  void open(const std::vector<std::string>& urls);
  // Routes one URL; other schemes are ignored silently.
  void handle(std::string_view url);
  // Routes every URL forwarded on `notifications` from now until the router
  // goes; a forwarded notification without a URL is ignored.
  void listen(platform::NotificationCenter& notifications, platform::WorkQueue& loop);

 private:
  DeepLinkActions& actions_;
  TovixUrlDuplicateFilter duplicates_;
  std::string codePrefix_;
  platform::NotificationCenter* notifications_ = nullptr;
  platform::NotificationCenter::Token forwarded_;
  platform::SequenceChecker sequence_{"DeepLinkRouter"};
};

}  // namespace tovix::app
