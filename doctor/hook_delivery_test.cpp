#include "doctor/hook_delivery_test.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/sleep.h"
#include "platform/text.h"
#include "platform/uuid.h"

namespace tovix::doctor {
namespace {

constexpr const char* kPingEvent = "TovixDoctorPing";
// Standard output is never looked at and standard error only for a reason to
// show: both are read to the end and dropped past this.
constexpr std::size_t kOutputCap = 4096;

bool isExecutableFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

bool ringHas(const HookDiagnostics& ring, std::string_view stage, std::string_view status,
             const std::string& sessionId) {
  return std::any_of(ring.entries().begin(), ring.entries().end(), [&](const HookDiagnostics::Entry& entry) {
    return entry.stage == stage && entry.status == status && entry.sessionId == sessionId &&
           entry.hookEventName == kPingEvent;
  });
}

}  // namespace

platform::Task<agents::HookCheck> HookDeliveryTest::run(HookAgent agent) const {
  agents::HookCheck row{
      .id = "hook_delivery_" + agent.id, .name = agent.displayName + " test message", .canAutoFix = true};
  row.status = agents::HookCheck::Status::error;
  const auto program = deps_.paths.tovixHome() / "hooks" / "hook-sender";
  if (!isExecutableFile(program)) {
    row.message = "Tovix's agent link cannot run, so this was not tested. Repair fixes it.";
    co_return row;
  }
  if (deps_.server.lifecycleState() != server::LocalServer::LifecycleState::running) {
    row.message = "Tovix is not listening, so this was not tested. Repair fixes it.";
    co_return row;
  }

  const auto testId = platform::Uuid::random().text();
  const auto sessionId = "doctor-test-" + testId;
  platform::ProcessRequest request;
  request.arguments.push_back(program.string());
  request.arguments.insert(request.arguments.end(), agent.extraArgs.begin(), agent.extraArgs.end());
  request.environment = {{"HOME", deps_.paths.home().string()}};
  request.standardInput = std::string(R"({"hook_event_name":")") + kPingEvent + R"(","message":"tovix-doctor-test-)" +
                          testId + R"(","session_id":")" + sessionId + R"("})";
  request.timeoutSeconds = deps_.programTimeLimit;
  request.outputCap = kOutputCap;
  const auto result = co_await deps_.processes.runAsync(deps_.background, std::move(request));

  if (result.spawnError) {
    row.message = "The test could not start: " + result.spawnError.message();
    co_return row;
  }
  if (result.timedOut) {
    row.message = "The test did not finish in time and was stopped";
    co_return row;
  }
  // A reason that is not UTF-8 text is left out.
  const auto& errorBytes = result.standardError.bytes;
  const std::string reason(platform::isValidUtf8(errorBytes) ? platform::trimWhitespaceAndNewlines(errorBytes) : "");
  const int code = result.exitCode.value_or(128 + result.terminatingSignal.value_or(0));
  if (code != 0) {
    row.message = "The test stopped with an error (code " + std::to_string(code) + ")";
    if (!reason.empty()) row.message += ": " + reason;
    co_return row;
  }

  co_await platform::sleep(deps_.main, kSettleSeconds);
  row.canAutoFix = false;
  if (ringHas(deps_.ring, "hook_router", "routed", sessionId)) {
    row.status = agents::HookCheck::Status::ok;
    row.message = "A test message reached Tovix";
  } else if (ringHas(deps_.ring, "local_server_decode", "decoded", sessionId)) {
    row.status = agents::HookCheck::Status::warning;
    row.message = "A test message reached Tovix, but nothing picked it up";
  } else {
    row.message = "The test message did not reach Tovix";
    if (!reason.empty()) row.message += " (" + reason + ")";
  }
  co_return row;
}

}  // namespace tovix::doctor
