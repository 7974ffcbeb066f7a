#include "store/app_uninstaller.h"

#include "account/desktop_credential_store.h"
#include "server/http_token.h"

namespace tovix::store {

namespace {

std::vector<agents::SecretItem> programSecrets(platform::SecretStore& secrets) {
  using account::DesktopCredentialStore;
  const DesktopCredentialStore credentials(DesktopCredentialStore::kDefaultBundleIdentifier, secrets);
  const std::string tokens(server::HTTPToken::kService);
  return {{tokens, std::string(server::HTTPToken::kApiAccount)},
          {tokens, std::string(server::HTTPToken::kHookAccount)},
          {credentials.activeService(), DesktopCredentialStore::kAccount},
          {credentials.pendingLoginService(), DesktopCredentialStore::kAccount},
          {credentials.pendingVerifierService(), DesktopCredentialStore::kAccount},
          {credentials.pendingRevocationsService(), DesktopCredentialStore::kAccount}};
}

}  // namespace

agents::Uninstaller makeAppUninstaller(AppUninstallerParts parts) {
  auto steps = agents::hookUninstallSteps(parts.hookInstallers, parts.extraClaudeAccounts);
  auto plugins = parts.pluginInstallers;
  steps.push_back({"opencode", "OpenCode", [plugins] { plugins->openCode().uninstall(); }});
  steps.push_back({"hermes", "Hermes", [plugins] {
                     const auto& hermes = plugins->hermes();
                     if (hermes.isInstalled() || hermes.isEnabled()) hermes.uninstall(true);
                   }});
  steps.push_back({"ide-extension", "the IDE extension",
                   [extensions = std::move(parts.extensionInstaller)] { extensions.uninstall(); }});
  // No motion helper is registered on this system, so there is nothing to take out.
  steps.push_back({"motion-helper", "motion", [] {}});

  const auto& paths = parts.paths;
  agents::LocalData data{.paths = {paths.tovixHome(), paths.appConfigFolder(), paths.appDataFolder(),
                                   paths.appCacheFolder(), paths.dataHome() / "applications" / "tovix.desktop"},
                         .hookProgram = parts.hookInstallers->program().binaryPath(),
                         .secrets = programSecrets(parts.secrets)};
  return agents::Uninstaller(std::move(steps), std::move(data), parts.secrets, std::move(parts.log));
}

}  // namespace tovix::store
