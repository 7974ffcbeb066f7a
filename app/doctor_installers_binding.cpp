#include "app/doctor_installers_binding.h"

namespace tovix::app {

namespace {

using doctor::Integration;

doctor::Check::Status doctorStatus(agents::HookCheck::Status status) {
  switch (status) {
    case agents::HookCheck::Status::ok:
      return doctor::Check::Status::ok;
    case agents::HookCheck::Status::warning:
      return doctor::Check::Status::warning;
    case agents::HookCheck::Status::error:
      return doctor::Check::Status::error;
  }
  return doctor::Check::Status::error;
}

std::vector<doctor::Check> doctorRows(const std::vector<agents::HookCheck>& checks) {
  std::vector<doctor::Check> rows;
  for (const auto& check : checks)
    rows.push_back({check.id, check.name, doctorStatus(check.status), check.message, check.canAutoFix});
  return rows;
}

}  // namespace

doctor::DoctorInstallers bindDoctorInstallers(std::shared_ptr<agents::HookInstallers> hooks,
                                              std::shared_ptr<AgentPluginInstallers> plugins,
                                              std::shared_ptr<const ClaudeAccountsSnapshot> claudeAccounts) {
  return {
      .hookProgramChecks =
          [hooks] {
            return doctorRows({hooks->checks().checkBinaryInstalled(), hooks->checks().checkBinaryUpToDate()});
          },
      .verify = [hooks, plugins, claudeAccounts](Integration integration) -> std::vector<doctor::Check> {
        const auto& checks = hooks->checks();
        auto& installer = hooks->hooks();
        switch (integration) {
          case Integration::claudeCode:
            return doctorRows(checks.verifyClaude(claudeAccounts->extraAccounts()));
          case Integration::codex:
            return doctorRows({checks.checkHooksRegistered(installer.codex(), "", "")});
          case Integration::cursor:
            return doctorRows({checks.checkHooksRegistered(installer.cursor(), "", "")});
          case Integration::kimiCode:
            return doctorRows({hooks->kimi().verify()});
          case Integration::grokBuild:
            return {};
          case Integration::hermes:
            return doctorRows(plugins->hermes().verify());
          case Integration::openCode:
            return doctorRows(plugins->openCode().verify());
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

}  // namespace tovix::app
