#include "store/doctor_installers_binding.h"

namespace tovix::store {

using doctor::Integration;

doctor::DoctorInstallers bindDoctorInstallers(std::shared_ptr<agents::HookInstallers> hooks,
                                              std::shared_ptr<AgentPluginInstallers> plugins,
                                              std::shared_ptr<const ClaudeAccountsSnapshot> claudeAccounts) {
  return {
      .hookProgramChecks =
          [hooks] {
            return std::vector<agents::HookCheck>{hooks->checks().checkBinaryInstalled(),
                                                  hooks->checks().checkBinaryUpToDate()};
          },
      .verify = [hooks, plugins, claudeAccounts](Integration integration) -> std::vector<agents::HookCheck> {
        const auto& checks = hooks->checks();
        auto& installer = hooks->hooks();
        switch (integration) {
          case Integration::claudeCode:
            return checks.verifyClaude(claudeAccounts->extraAccounts());
          case Integration::codex:
            return {checks.checkHooksRegistered(installer.codex(), "", "")};
          case Integration::cursor:
            return {checks.checkHooksRegistered(installer.cursor(), "", "")};
          case Integration::kimiCode:
            return {hooks->kimi().verify()};
          case Integration::grokBuild:
            return {};
          case Integration::hermes:
            return plugins->hermes().verify();
          case Integration::openCode:
            return plugins->openCode().verify();
        }
        return {};
      },
      .grokConnected = [hooks] { return hooks->grok().isRegistered() && hooks->grok().isLeaderEnabled(); },
      .ensureHookProgram = [hooks] { hooks->program().ensureBinaryExists(); },
      .reinstall =
          [hooks, plugins](Integration integration) {
            auto& installer = hooks->hooks();
            switch (integration) {
              case Integration::claudeCode:
                return installer.install(installer.claude());
              case Integration::codex:
                return installer.install(installer.codex());
              case Integration::cursor:
                return installer.install(installer.cursor());
              case Integration::kimiCode:
                return hooks->kimi().install();
              case Integration::grokBuild:
                return hooks->grok().install();
              case Integration::hermes:
                return plugins->hermes().install();
              case Integration::openCode:
                return plugins->openCode().install();
            }
          },
      .claudeExtraConfigFolders =
          [claudeAccounts] {
            std::vector<std::filesystem::path> folders;
            for (const auto& account : claudeAccounts->extraAccounts()) folders.push_back(account.configDir);
            return folders;
          },
      .installClaudeAccount = [hooks](const std::filesystem::path& folder) { hooks->hooks().installClaude(folder); },
      .hermesFound =
          [plugins] { return agents::HermesPluginInstaller::hermesExecutableURL(plugins->resolver()).has_value(); },
      .hermesPluginInUse = [plugins] { return plugins->hermes().isInstalled() || plugins->hermes().isEnabled(); },
      .openCodeFound =
          [plugins] { return agents::OpenCodePluginInstaller::executableURL(plugins->resolver()).has_value(); },
  };
}

}  // namespace tovix::store
