#include "app/deep_link_router.h"

#include "app/deep_link_route.h"
#include "app/tovix_url_scheme.h"
#include "app/url_log_redaction.h"
#include "platform/log.h"
#include "platform/overloaded.h"

namespace tovix::app {

DeepLinkRouter::DeepLinkRouter(DeepLinkActions& actions, const platform::Clock& clock, std::string codePrefix)
    : actions_(actions), duplicates_(clock), codePrefix_(std::move(codePrefix)) {}

DeepLinkRouter::~DeepLinkRouter() {
  if (notifications_) notifications_->removeObserver(forwarded_);
}

void DeepLinkRouter::listen(platform::NotificationCenter& notifications, platform::WorkQueue& loop) {
  sequence_.check();
  if (notifications_) notifications_->removeObserver(forwarded_);
  notifications_ = &notifications;
  forwarded_ = notifications.addObserver(kForwardedUrlNotification, loop, [this](const platform::Notification& note) {
    const auto url = note.userInfo.find("url");
    if (url != note.userInfo.end() && url->is_string()) handle(url->get<std::string>());
  });
}

void DeepLinkRouter::open(const std::vector<std::string>& urls) {
  sequence_.check();
  std::string line = "AppDelegate.open received " + std::to_string(urls.size()) + " URL(s): ";
  for (std::size_t i = 0; i < urls.size(); ++i) line += (i == 0 ? "" : ", ") + sanitizedUrlForLog(urls[i]);
  platform::consoleLine(line);
  for (const auto& url : urls) {
    if (isTovixUrlScheme(platform::UrlComponents::schemeOf(url).value_or(""))) actions_.forwardTovixUrl(url);
  }
  actions_.showDashboard();
}

void DeepLinkRouter::handle(std::string_view text) {
  sequence_.check();
  if (!isTovixUrlScheme(platform::UrlComponents::schemeOf(text).value_or(""))) return;
  if (!duplicates_.shouldHandle(text)) {
    platform::consoleLine("ignored duplicate Tovix URL delivery");
    return;
  }
  const auto url = platform::UrlComponents::parse(text);
  if (!url) {
    platform::consoleLine("ignoring malformed Tovix URL " + sanitizedUrlForLog(text));
    return;
  }
  platform::consoleLine("handleTovixURL " + sanitizedUrlForLog(text));
  std::visit(
      platform::Overloaded{
          [&](const DeepLinkRoute::DesktopAuthorization& route) { actions_.startDesktopAuthorization(route.link); },
          [&](const DeepLinkRoute::SignInCallback& route) { actions_.startSignInCallback(route.url); },
          [&](const DeepLinkRoute::MascotPlace& route) {
            platform::consoleLine(route.host + " link opens the Mascot page");
            actions_.showDashboard();
            actions_.showMascotsTab();
          },
          [](const DeepLinkRoute::MalformedAuthorization&) {
            platform::consoleLine("ignoring malformed secure deep link");
          },
          [](const DeepLinkRoute::Unrecognised&) { platform::consoleLine("ignoring Tovix URL with unknown host"); },
      },
      DeepLinkRoute::of(*url, codePrefix_).action);
}

}  // namespace tovix::app
