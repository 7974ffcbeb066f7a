#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "doctor/connection_doctor.h"
#include "platform/task.h"

namespace tovix::doctor {

// The connection doctor's findings as one JSON document, redacted so it can
// leave the machine: the user sees it, copies it, and only on request sends
// it to the web service for a short code. Building reads files and runs on
// the main loop; the upload runs on the doctor's background queue with its
// HTTP client. The report and its doctor must outlive every send under way.
class DoctorDebugReport {
 public:
  static constexpr const char* kServicePath = "/api/debug-reports";
  static constexpr double kTimeoutSeconds = 10;
  static constexpr std::size_t kHookSenderLogLimit = 100;

  struct Dependencies {
    // Also gives the files, notices, hook diagnostics, clock and HTTP client.
    const ConnectionDoctor& doctor;
    // The web service's origin (a setting): https, or http to a loopback
    // address. Without one the report can be copied but not sent.
    std::optional<std::string> serviceOrigin;
    // "<version> (<build>)" and the system's description.
    std::string appVersion;
    std::string osVersion;
    // Left empty, these give 0 and empty lists.
    std::function<std::int64_t()> activeSessionCount;
    std::function<std::vector<std::string>()> otherHookManagers;
    // One object per installed mascot, as the report lists them.
    std::function<nlohmann::json()> mascots;
  };

  // The outcome of a send: the report's short code, or what went wrong in
  // words for the user.
  struct SendResult {
    std::optional<std::string> shortCode;
    std::string error;
  };

  explicit DoctorDebugReport(Dependencies dependencies);

  // The report as it stands now; `launchInstallError` is the last hook
  // installation error of this run.
  nlohmann::json build(const std::optional<std::string>& launchInstallError) const;
  // The report as the user reads and copies it.
  static std::string text(const nlohmann::json& report);
  // Whether send() can reach the web service at all.
  bool canSend() const;
  // Sends `report` (what the user was shown) as it is. Never throws.
  platform::Task<SendResult> send(nlohmann::json report) const;

 private:
  Dependencies deps_;
};

}  // namespace tovix::doctor
