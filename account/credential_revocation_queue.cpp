#include "account/credential_revocation_queue.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/timer_delay.h"

namespace tovix::account {

namespace {

constexpr const char* kRevocationLogComponent = "AuthService";

void dropRecordsOf(const std::set<std::string>& credentials, std::vector<PendingDesktopCredentialRevocation>& queue) {
  std::erase_if(queue, [&](const auto& record) { return credentials.contains(record.credential); });
}

}  // namespace

CredentialRevocationQueue::CredentialRevocationQueue(Dependencies dependencies) : deps_(std::move(dependencies)) {}

CredentialRevocationQueue::~CredentialRevocationQueue() { retryTimer_.cancel(); }

bool CredentialRevocationQueue::enqueue(const std::string& credential, const std::string& deviceId,
                                        double delaySeconds) {
  auto queue = deps_.credentialStore.loadRevocations();
  dropRecordsOf({credential}, queue);
  queue.push_back({credential, deviceId, deps_.clock.now() + delaySeconds});
  return saveWithinCapacity(std::move(queue));
}

bool CredentialRevocationQueue::recordCommit(const std::string& committed, const std::optional<std::string>& replaced,
                                             const std::string& deviceId) {
  auto queue = deps_.credentialStore.loadRevocations();
  dropRecordsOf({committed, replaced.value_or(committed)}, queue);
  if (replaced && *replaced != committed) queue.push_back({*replaced, deviceId, deps_.clock.now()});
  return saveWithinCapacity(std::move(queue));
}

bool CredentialRevocationQueue::saveWithinCapacity(std::vector<Record> queue) {
  const auto overflow = queue.size() > kCapacity ? queue.size() - kCapacity : 0;
  queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(overflow));
  if (!deps_.credentialStore.saveRevocations(queue)) return false;
  if (overflow > 0) {
    platform::logLine(kRevocationLogComponent, "revocation queue full: dropped " + std::to_string(overflow) +
                                                   " oldest credential(s) without revoking them");
  }
  return true;
}

void CredentialRevocationQueue::scheduleRetry(std::optional<std::vector<Record>> queue) {
  retryTimer_.cancel();
  retryTimer_ = {};
  if (!queue) queue = deps_.credentialStore.loadRevocations();
  if (queue->empty()) return;

  const auto now = deps_.clock.now();
  const auto due = [now](const Record& record) { return !record.notBefore || *record.notBefore <= now; };
  double delay = kRetryDelaySeconds;
  if (std::none_of(queue->begin(), queue->end(), due)) {
    const auto earliest = std::min_element(queue->begin(), queue->end(), [](const Record& a, const Record& b) {
      return *a.notBefore < *b.notBefore;
    });
    delay = *earliest->notBefore - now;
  }
  retryTimer_ = deps_.main.postAfter(platform::clampedTimerDelay(delay, kMinimumRetryDelaySeconds),
                                     [this, entry = lifetime_.entry()] {
    if (!entry.enter()) return;
    retryTimer_ = {};
    platform::spawn(deps_.main, process());
  });
}

platform::Task<void> CredentialRevocationQueue::retryNow() {
  retryTimer_.cancel();
  retryTimer_ = {};
  co_await process();
}

platform::Task<void> CredentialRevocationQueue::process() {
  const auto entry = lifetime_.entry();
  std::set<std::string> finished;
  for (const auto& record : deps_.credentialStore.loadRevocations()) {
    if (record.credential == deps_.activeCredential()) {
      finished.insert(record.credential);
      continue;
    }
    if (record.notBefore && *record.notBefore > deps_.clock.now()) continue;
    const bool revoked = co_await revoke(record);
    if (!entry.enter()) co_return;
    if (revoked) finished.insert(record.credential);
  }

  // Records queued while the requests were in flight stay.
  auto queue = deps_.credentialStore.loadRevocations();
  dropRecordsOf(finished, queue);
  if (deps_.credentialStore.saveRevocations(queue)) {
    scheduleRetry(std::move(queue));
  } else {
    scheduleRetry();
  }
}

platform::Task<bool> CredentialRevocationQueue::revoke(const Record& record) {
  const auto body = nlohmann::json{{"device_id", record.deviceId}}.dump();
  const auto answer = co_await deps_.client.send("POST", kUnpairPath, record.credential, record.deviceId, body,
                                                 kUnpairTimeoutSeconds);
  if (answer.kind == AuthServiceAnswer::Kind::transportError) {
    platform::logLine(kRevocationLogComponent, "server sign-out unavailable: " + answer.error);
    co_return false;
  }
  if (answer.kind == AuthServiceAnswer::Kind::response && answer.statusCode >= 200 && answer.statusCode <= 299) {
    platform::logLine(kRevocationLogComponent, "Desktop credential revoked");
    co_return true;
  }
  platform::logLine(kRevocationLogComponent, "server sign-out was not confirmed");
  co_return false;
}

}  // namespace tovix::account
