#include "app/desktop_account_context_from_store.h"

#include "platform/url_components.h"
#include "store/account_storage_transition.h"

namespace tovix::app {

DesktopAccountContext desktopAccountContextFromStore(store::AppStore& store, platform::Executor& main,
                                                     const platform::Clock& clock) {
  std::string webHost;
  if (const auto origin = store.webServiceOrigin()) {
    if (const auto url = platform::UrlComponents::parse(*origin)) webHost = url->host().value_or("");
  }
  return {.auth = store.auth(),
          .analytics = store.analytics(),
          .clock = clock,
          .main = main,
          .notifications = store.notifications(),
          .overlay = store.overlaySeam(),
          .webHost = std::move(webHost),
          .prepareAccountStorageAfterSignIn =
              [&store](std::string userId) {
                return store.accountStorage().prepareAccountStorageAfterSignIn(std::move(userId));
              },
          .rebindAccountStorageForAccountSwitch =
              [&store](const std::optional<std::string>& previousUserId, const std::string& newUserId,
                       bool markSetupComplete) {
                return store.accountStorage().rebindAccountStorageForAccountSwitch(previousUserId, newUserId,
                                                                                   markSetupComplete);
              },
          .resetDesktopOnboardingAfterSignOut =
              [&store](const std::optional<std::string>& previousUserId, bool clearSetupCompletion) {
                store.accountStorage().resetDesktopOnboardingAfterSignOut(previousUserId, clearSetupCompletion);
              },
          .desktopSetupCompletedVersion =
              [&store](const std::optional<std::string>& userId) {
                return store.desktopSetupCompletedVersion(userId);
              }};
}

}  // namespace tovix::app
