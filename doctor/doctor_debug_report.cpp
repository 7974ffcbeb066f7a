#include "doctor/doctor_debug_report.h"

#include <cmath>

#include "doctor/report_redactor.h"
#include "doctor/report_sources.h"
#include "platform/background.h"
#include "platform/enum_names.h"
#include "platform/log.h"
#include "platform/service_origin.h"

namespace tovix::doctor {

namespace {

constexpr auto kStatusNames = platform::enumNames<agents::HookCheck::Status>(
    {{agents::HookCheck::Status::ok, "ok"},
     {agents::HookCheck::Status::warning, "warning"},
     {agents::HookCheck::Status::error, "error"}});

nlohmann::json optionalText(const std::optional<std::string>& text, const ReportRedactor& redactor) {
  return text ? nlohmann::json(redactor.text(*text)) : nlohmann::json(nullptr);
}

constexpr auto kDumpErrors = nlohmann::json::error_handler_t::replace;

}  // namespace

DoctorDebugReport::DoctorDebugReport(Dependencies dependencies) : deps_(std::move(dependencies)) {}

nlohmann::json DoctorDebugReport::build(const std::optional<std::string>& launchInstallError) const {
  const auto& doctor = deps_.doctor.collaborators();
  const ReportSources sources(doctor.paths.home(), doctor.paths.tovixHome());
  const ReportRedactor redactor({sources.hookToken()}, doctor.paths.home().string());

  auto checks = nlohmann::json::array();
  for (const auto& row : deps_.doctor.checks())
    checks.push_back(
        {{"name", row.id}, {"status", kStatusNames.name(row.status)}, {"message", redactor.text(row.message)}});

  const auto latest = doctor.notices.latest ? doctor.notices.latest() : std::nullopt;
  const auto size = sources.settingsSize();
  auto otherManagers = nlohmann::json::array();
  if (deps_.otherHookManagers)
    for (const auto& name : deps_.otherHookManagers()) otherManagers.push_back(redactor.text(name));
  auto active = nlohmann::json::array();
  for (auto integration : deps_.doctor.activeIntegrations()) active.push_back(rawValue(integration));
  const auto hooks = sources.hooksConfig();

  return {
      {"app_version", deps_.appVersion},
      {"os_version", deps_.osVersion},
      {"checks", std::move(checks)},
      {"active_integrations", std::move(active)},
      {"active_sessions", deps_.activeSessionCount ? deps_.activeSessionCount() : 0},
      {"total_events", doctor.notices.totalCount ? doctor.notices.totalCount() : 0},
      {"last_event_age_seconds", latest ? nlohmann::json(static_cast<std::int64_t>(
                                                std::trunc(doctor.clock.now() - latest->createdAt)))
                                        : nlohmann::json(nullptr)},
      {"settings_local_exists", sources.settingsLocalExists()},
      {"settings_json_size", size ? std::to_string(*size) + " bytes" : "missing"},
      {"other_hook_managers", std::move(otherManagers)},
      {"claude_hook_logs", ReportRedactor::lineCounts(sources.recentClaudeHookLogs())},
      {"hook_sender_log_tail", ReportRedactor::lineCounts(sources.recentHookSenderLogs(kHookSenderLogLimit))},
      {"recent_hook_diagnostics", redactor.strings(doctor.hookDiagnostics.recentPayload())},
      {"hooks_config", hooks ? redactor.hooksConfig(*hooks) : nlohmann::json("missing")},
      {"mascots", deps_.mascots ? redactor.strings(deps_.mascots()) : nlohmann::json::array()},
      {"repair_error", optionalText(deps_.doctor.repairError(), redactor)},
      {"launch_install_error", optionalText(launchInstallError, redactor)},
  };
}

std::string DoctorDebugReport::text(const nlohmann::json& report) { return report.dump(2, ' ', false, kDumpErrors); }

bool DoctorDebugReport::canSend() const {
  return deps_.serviceOrigin && platform::isServiceOrigin(*deps_.serviceOrigin);
}

platform::Task<DoctorDebugReport::SendResult> DoctorDebugReport::send(nlohmann::json report) const {
  if (!canSend()) {
    co_return SendResult{.error = "No report service is set up, so the report cannot be sent. Copy it instead."};
  }
  platform::HttpClientRequest request{.method = "POST",
                                      .url = *deps_.serviceOrigin + kServicePath,
                                      .body = report.dump(-1, ' ', false, kDumpErrors),
                                      .timeoutSeconds = kTimeoutSeconds};
  request.setHeader("Content-Type", "application/json");

  platform::HttpClientResponse response;
  try {
    // The frame keeps `request` alive until the transfer is done.
    auto& http = deps_.doctor.collaborators().http;
    response = co_await platform::runInBackground(deps_.doctor.collaborators().background,
                                                  [&http, &request] { return http.perform(request); });
  } catch (const std::exception& error) {
    platform::consoleLine(std::string("[ConnectionDoctor] Failed to send report: ") + error.what());
    co_return SendResult{.error = std::string("The report could not be sent: ") + error.what()};
  }
  if (response.statusCode != 200) {
    co_return SendResult{.error = "The report service refused the report (status " +
                                  std::to_string(response.statusCode) + ")."};
  }
  const auto reply = nlohmann::json::parse(response.body, nullptr, false);
  if (!reply.is_object() || !reply.contains("short_code") || !reply["short_code"].is_string()) {
    co_return SendResult{.error = "The report service gave no report code."};
  }
  co_return SendResult{.shortCode = reply["short_code"].get<std::string>()};
}

}  // namespace tovix::doctor
