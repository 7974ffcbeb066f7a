#include "store/testing/runtime_stand_ins.h"

#include "platform/defaults.h"
#include "server/server_port_setting.h"

namespace tovix::store::testing {

AppStore::Surroundings RuntimeStandIns::surroundings(platform::Executor& main, const platform::Clock& clock,
                                                       const platform::Paths& paths, ui::PanelWindowFactory& panels,
                                                       std::uint16_t port, platform::HttpClient* webRequests) {
  platform::Defaults::appSuite(paths, clock)->set(server::kServerPortKey, static_cast<std::int64_t>(port));
  return {.main = main,
          .background = background,
          .clock = clock,
          .paths = paths,
          .secrets = secrets,
          .listeners = listeners,
          .analyticsSink = analyticsSink,
          .processRunner = processRunner,
          .http = webRequests ? *webRequests : http,
          .windows = windows,
          .keyboardTap = keyboardTap,
          .pointerIntents = pointerIntents,
          .panels = panels,
          .clipboard = clipboard,
          .soundPlayers = soundPlayers,
          .resourceFolder = paths.home() / "resources",
          .environment = {},
          .processId = 4242,
          .serverConfig = {.firstPort = port, .lastPort = port, .retryPasses = 0}};
}

}  // namespace tovix::store::testing
