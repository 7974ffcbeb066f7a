#include "store/coding_app_health_probes.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <system_error>

#include "agents/installers/tool_version_probe.h"
#include "store/agent_health_probe.h"
#include "apps/builtin/agent_version_compatibility.h"

namespace tovix::store {
namespace {

using agents::AgentIntegrationCompatibility;
using agents::ToolVersionProbe;
using diagnostics::SystemAppOverviewStatus;
using Verdict = AgentHealthProbe::Verdict;

// The versions each integration was tested with.
constexpr std::string_view kClaudeCodeTested = "2.1.227";
constexpr std::string_view kCodexTested = "0.147.0";
constexpr std::string_view kCursorTested = "3.16.17";
constexpr std::string_view kHermesTested = "0.17.0";

std::string yesNo(bool fact) { return fact ? "true" : "false"; }

bool found(std::string_view version) { return version != ToolVersionProbe::kNotDetected; }

void addVersion(Verdict& verdict, std::string installed, std::string_view tested, bool reviewRequired) {
  verdict.diagnostics["installed_version"] = std::move(installed);
  verdict.diagnostics["tested_version"] = std::string(tested);
  verdict.diagnostics["version_review_required"] = yesNo(reviewRequired);
}

void addVersion(Verdict& verdict, std::string installed, std::string_view tested) {
  const bool review = AgentIntegrationCompatibility::requiresReview(installed, tested);
  addVersion(verdict, std::move(installed), tested, review);
}

std::string joined(const std::vector<std::string>& labels) {
  std::string text;
  for (const std::string& label : labels) text += (text.empty() ? "" : ", ") + label;
  return text;
}

std::string lowered(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

class Checks {
 public:
  explicit Checks(const CodingAppHealthProbes::Sources& sources) : sources_(sources) {}

  Verdict claudeCode() const {
    auto& hooks = sources_.hookInstallers->hooks();
    const bool hook = hooks.isRegistered(hooks.claude());
    std::vector<std::string> missing;
    for (const auto& account : sources_.extraClaudeAccounts()) {
      if (!hooks.isRegistered(agents::HookAgentConfig::claudeAccount(account.configDir))) {
        missing.push_back(account.label);
      }
    }
    Verdict verdict{.status = hook && missing.empty() ? SystemAppOverviewStatus::connected
                                                      : SystemAppOverviewStatus::disconnected};
    verdict.diagnostics["hook_registered"] = yesNo(hook);
    if (!missing.empty()) verdict.diagnostics["accounts_missing_hooks"] = joined(missing);
    addVersion(verdict, versions().detectClaudeCode(), kClaudeCodeTested);
    return verdict;
  }

  Verdict codex() const {
    auto& hooks = sources_.hookInstallers->hooks();
    const bool hook = hooks.isRegistered(hooks.codex());
    const bool binary =
        versions().resolveBinary("codex", {"/usr/local/bin/codex", "/opt/homebrew/bin/codex"}).has_value();
    std::error_code error;
    const bool sessionLogs = std::filesystem::exists(sources_.codexSessionsRoot, error);
    Verdict verdict{.status = hook || binary || sessionLogs ? SystemAppOverviewStatus::connected
                                                            : SystemAppOverviewStatus::disconnected};
    verdict.diagnostics["binary_detected"] = yesNo(binary);
    verdict.diagnostics["hook_registered"] = yesNo(hook);
    verdict.diagnostics["session_logs_detected"] = yesNo(sessionLogs);
    addVersion(verdict, versions().detectCodexCLI(), kCodexTested);
    return verdict;
  }

  Verdict kimiCode() const {
    std::string version = versions().detectKimiCode();
    const bool binary = found(version);
    const bool hook = sources_.hookInstallers->kimi().isRegistered();
    Verdict verdict{.status = !binary ? SystemAppOverviewStatus::unavailable
                              : hook  ? SystemAppOverviewStatus::connected
                                      : SystemAppOverviewStatus::disconnected};
    verdict.diagnostics["binary_detected"] = yesNo(binary);
    verdict.diagnostics["hook_registered"] = yesNo(hook);
    const bool review = apps::KimiCodeCompatibility::requiresReview(version);
    addVersion(verdict, std::move(version), apps::KimiCodeCompatibility::kTestedVersion, review);
    return verdict;
  }

  Verdict grokBuild() const {
    std::string version = versions().detectGrokBuild();
    const bool binary = found(version);
    const auto& grok = sources_.hookInstallers->grok();
    const bool hook = grok.isRegistered();
    const bool leader = grok.isLeaderEnabled();
    Verdict verdict{.status = !binary          ? SystemAppOverviewStatus::unavailable
                              : hook && leader ? SystemAppOverviewStatus::connected
                                               : SystemAppOverviewStatus::disconnected};
    verdict.diagnostics["binary_detected"] = yesNo(binary);
    verdict.diagnostics["hook_registered"] = yesNo(hook);
    verdict.diagnostics["shared_leader_enabled"] = yesNo(leader);
    const bool review = apps::GrokBuildCompatibility::requiresReview(version);
    addVersion(verdict, std::move(version), apps::GrokBuildCompatibility::kTestedVersion, review);
    return verdict;
  }

  Verdict openCode() const {
    std::string version = versions().detectOpenCode();
    const auto& plugin = sources_.pluginInstallers->openCode();
    const bool binary =
        agents::OpenCodePluginInstaller::executableURL(sources_.pluginInstallers->resolver()).has_value();
    const bool installed = plugin.isInstalled();
    const bool current = plugin.isPluginCurrent();
    const bool token = sources_.pluginInstallers->tokenFile().isWritten();
    Verdict verdict{.status = !binary                           ? SystemAppOverviewStatus::unavailable
                              : installed && current && token ? SystemAppOverviewStatus::connected
                                                              : SystemAppOverviewStatus::disconnected};
    verdict.diagnostics["binary_detected"] = yesNo(binary);
    verdict.diagnostics["plugin_installed"] = yesNo(installed);
    verdict.diagnostics["plugin_current"] = yesNo(current);
    verdict.diagnostics["token_current"] = yesNo(token);
    verdict.diagnostics["plugin_version"] = std::string(agents::OpenCodePluginInstaller::kPluginVersion);
    const bool review = apps::OpenCodeCompatibility::requiresReview(version);
    addVersion(verdict, std::move(version), apps::OpenCodeCompatibility::kTestedVersion, review);
    return verdict;
  }

  Verdict cursor() const {
    const bool desktop = versions().detectCursorAppVersion() != ToolVersionProbe::kNotInstalled;
    std::string version = versions().detectCursorCLI();
    const bool cli = found(version);
    auto& hooks = sources_.hookInstallers->hooks();
    const bool hook = hooks.isRegistered(hooks.cursor());
    Verdict verdict{.status = !cli && !desktop ? SystemAppOverviewStatus::unavailable
                              : hook           ? SystemAppOverviewStatus::connected
                                               : SystemAppOverviewStatus::disconnected};
    verdict.diagnostics["cli_detected"] = yesNo(cli);
    verdict.diagnostics["desktop_detected"] = yesNo(desktop);
    verdict.diagnostics["hook_registered"] = yesNo(hook);
    addVersion(verdict, std::move(version), kCursorTested);
    return verdict;
  }

  Verdict hermes() const {
    std::string version = versions().detectHermes();
    const bool binary = found(version);
    const auto& plugin = sources_.pluginInstallers->hermes();
    const bool installed = plugin.isInstalled();
    const bool current = plugin.isPluginCurrent();
    const bool enabled = plugin.isEnabled();
    const bool token = sources_.pluginInstallers->tokenFile().isWritten();
    const bool ready = binary && installed && current && enabled && token;
    const bool hookSeen = ready && sources_.hermesHookSeen();
    Verdict verdict{.status = ready ? (hookSeen ? SystemAppOverviewStatus::connected : SystemAppOverviewStatus::ready)
                              : binary ? SystemAppOverviewStatus::disconnected
                                       : SystemAppOverviewStatus::unavailable};
    verdict.diagnostics["binary_detected"] = yesNo(binary);
    verdict.diagnostics["latest_hook_seen"] = yesNo(hookSeen);
    verdict.diagnostics["plugin_current"] = yesNo(current);
    verdict.diagnostics["plugin_enabled"] = yesNo(enabled);
    verdict.diagnostics["plugin_files_installed"] = yesNo(installed);
    verdict.diagnostics["token_current"] = yesNo(token);
    addVersion(verdict, std::move(version), kHermesTested);
    return verdict;
  }

 private:
  const ToolVersionProbe& versions() const { return sources_.pluginInstallers->toolVersions(); }

  CodingAppHealthProbes::Sources sources_;
};

}  // namespace

std::vector<std::shared_ptr<diagnostics::AppHealthProbe>> CodingAppHealthProbes::create(const Sources& sources) {
  const auto checks = std::make_shared<const Checks>(sources);
  std::vector<std::shared_ptr<diagnostics::AppHealthProbe>> probes;
  const auto add = [&](std::string appId, Verdict (Checks::*check)() const) {
    probes.push_back(std::make_shared<AgentHealthProbe>(std::move(appId), sources.clock,
                                                        [checks, check] { return ((*checks).*check)(); }));
  };
  add("claude-code", &Checks::claudeCode);
  add("codex", &Checks::codex);
  add("kimi-code", &Checks::kimiCode);
  add("grok-build", &Checks::grokBuild);
  add("opencode", &Checks::openCode);
  add("cursor", &Checks::cursor);
  add("hermes", &Checks::hermes);
  return probes;
}

bool CodingAppHealthProbes::showsHermesEvent(const std::deque<doctor::HookDiagnostics::Entry>& entries) {
  return std::ranges::any_of(entries, [](const doctor::HookDiagnostics::Entry& entry) {
    return entry.stage == "local_server_decode" && entry.status == "decoded" &&
           !(entry.sessionId && entry.sessionId->starts_with("doctor-test-")) &&
           lowered(entry.assistantClientKind.value_or("") + " " + entry.source.value_or("")).find("hermes") !=
               std::string::npos;
  });
}

}  // namespace tovix::store
