#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/auth_service_client.h"
#include "account/desktop_credential_store.h"
#include "account/pending_desktop_credential_revocation.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/task.h"

namespace tovix::account {

// Desktop credentials that the web service still has to revoke, kept in the
// secret store and worked off one after another: at once when asked, and
// again by a retry timer while records remain. A record stays until the
// service confirms the revocation; the active credential is never revoked,
// its record is dropped unsent.
//
// Main thread only. Log lines never carry a credential.
class CredentialRevocationQueue {
 public:
  using Record = PendingDesktopCredentialRevocation;

  // Beyond this the oldest records are dropped unrevoked, with a log line.
  static constexpr std::size_t kCapacity = 64;
  // When a record is already due, or was just refused or unanswered.
  static constexpr double kRetryDelaySeconds = 60;
  static constexpr double kMinimumRetryDelaySeconds = 1;
  static constexpr const char* kUnpairPath = "/api/desktop/pair/unpair";
  static constexpr double kUnpairTimeoutSeconds = 8;

  struct Dependencies {
    DesktopCredentialStore& credentialStore;
    const AuthServiceClient& client;
    platform::Executor& main;
    const platform::Clock& clock;
    // The active credential, which is never revoked.
    std::function<std::optional<std::string>()> activeCredential;
  };

  explicit CredentialRevocationQueue(Dependencies dependencies);
  ~CredentialRevocationQueue();
  CredentialRevocationQueue(const CredentialRevocationQueue&) = delete;
  CredentialRevocationQueue& operator=(const CredentialRevocationQueue&) = delete;

  // Queues the credential, due `delaySeconds` from now, replacing an earlier
  // record of it. False, with the queue unchanged, when it cannot be saved.
  bool enqueue(const std::string& credential, const std::string& deviceId, double delaySeconds);
  // For a credential that became the active one: takes it out of the queue
  // and queues the one it replaced (when there was another), due at once, in
  // one write. False, with the queue unchanged, when it cannot be saved.
  bool recordCommit(const std::string& committed, const std::optional<std::string>& replaced,
                    const std::string& deviceId);
  // Sets the one retry timer from `queue`, or from the stored queue: in
  // kRetryDelaySeconds when a record is due, else when the first one falls
  // due. An empty queue sets none.
  void scheduleRetry(std::optional<std::vector<Record>> queue = std::nullopt);
  // Cancels the retry timer and works off the due records now. The queue
  // must outlive the task.
  platform::Task<void> retryNow();

 private:
  // Keeps the newest kCapacity records and saves them.
  bool saveWithinCapacity(std::vector<Record> queue);
  platform::Task<void> process();
  platform::Task<bool> revoke(const Record& record);

  Dependencies deps_;
  platform::TimerHandle retryTimer_;
  // Passes that resume after the queue is gone find this expired.
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::account
