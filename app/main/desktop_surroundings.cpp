#include "app/main/desktop_surroundings.h"

#include <unistd.h>

#include "app/main/desktop_screens.h"
#include "platform/clock.h"
#include "platform/system_wake_observer.h"
#include "platform/thread_pool.h"
#include "ui/qt/folder_chooser.h"
#include "ui/qt/screen_space.h"

namespace tovix::app {

namespace {

std::optional<std::string> displayOf(const std::map<std::string, std::string>& environment) {
  const auto display = platform::Paths::lookupIn(environment)("DISPLAY");
  return display && !display->empty() ? display : std::nullopt;
}

}  // namespace

DesktopSurroundings::DesktopSurroundings(Inputs inputs)
    : inputs_(std::move(inputs)),
      secrets_(platform::SecretStore::open(
          {.fallbackFile = inputs_.paths.appConfigFolder() / "secrets.json",
           .sessionBusAddress = platform::Paths::lookupIn(inputs_.environment)("DBUS_SESSION_BUS_ADDRESS")},
          platform::SystemClock::shared())),
      analyticsSink_(diagnostics::FileAnalyticsSink::defaultFile(inputs_.paths), platform::SystemClock::shared()),
      windows_(displayOf(inputs_.environment)),
      soundPlayers_(inputs_.loop, platform::ThreadPool::background()),
      keyboardTap_(displayOf(inputs_.environment).value_or("")),
      pointerIntents_(
          inputs_.loop,
          [](int x, int y) {
            const ui::Point at = ui::ScreenSpace::ofPrimaryScreen().pointFromQt(QPointF(x, y));
            return platform::ScreenLocation{at.x, at.y};
          },
          displayOf(inputs_.environment).value_or("")) {}

store::AppStoreSurroundings DesktopSurroundings::surroundings() {
  const auto variable = platform::Paths::lookupIn(inputs_.environment);
  return {.main = inputs_.loop,
          .background = platform::ThreadPool::background(),
          .clock = platform::SystemClock::shared(),
          .paths = inputs_.paths,
          .secrets = *secrets_,
          .listeners = listeners_,
          .analyticsSink = analyticsSink_,
          .processRunner = processRunner_,
          .http = http_,
          .windows = windows_,
          .keyboardTap = keyboardTap_,
          .pointerIntents = pointerIntents_,
          .panels = inputs_.panels,
          .clipboard = clipboard_,
          .soundPlayers = soundPlayers_,
          .chooseFolder =
              [](const agents::ClaudeAccountsController::FolderRequest& request) {
                return ui::chooseFolder(request.startFolder, request.message, request.confirmLabel);
              },
          .screens = desktopScreens,
          .resourceFolder = inputs_.programFolder / "resources",
          .programFolder = inputs_.programFolder,
          .environment = inputs_.environment,
          .processId = static_cast<long>(::getpid()),
          .systemBusAddress =
              platform::SystemWakeObserver::systemBusAddress(variable("DBUS_SYSTEM_BUS_ADDRESS").value_or("")),
          .answersInteractions = inputs_.onDisplay};
}

}  // namespace tovix::app
