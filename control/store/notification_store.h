#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agents/claude_account_registry.h"
#include "control/interactions/active_interaction_liveness_monitor.h"
#include "control/interactions/active_interaction_registry.h"
#include "control/interactions/control_interaction_lifecycle_events.h"
#include "control/interactions/control_interaction_reading.h"
#include "control/interactions/interaction_channel.h"
#include "control/interactions/interaction_display.h"
#include "control/interactions/interaction_lifecycle_channel.h"
#include "control/interactions/interaction_resolution_channel.h"
#include "control/interactions/plan_file_loader.h"
#include "control/notifications/control_toast_entry.h"
#include "control/notifications/notification_center_reading.h"
#include "control/notifications/notification_channel.h"
#include "control/notifications/notification_counts.h"
#include "control/notifications/notification_repository.h"
#include "control/notifications/toast_runtime_registry.h"
#include "platform/clock.h"
#include "platform/coalesced_write.h"
#include "platform/database_queue.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::control {

// The one store of notification rows while the program runs: the lists the
// overlay, the menu-bar panel and the dashboard show, the open interactions
// with their liveness checks, the live toasts, and the channels through which
// apps and connectors reach them. Every channel holds the store weakly.
// Main thread only.
class NotificationStore final : public ControlInteractionReading,
                                public NotificationCenterReading,
                                public NotificationCenterMutating,
                                public InteractionChannelBackend,
                                public InteractionLifecycleBackend,
                                public InteractionResolutionBackend,
                                public NotificationChannelBackend,
                                public std::enable_shared_from_this<NotificationStore> {
 public:
  // The observed fields; `changed` names the one assigned, equal value or not.
  enum class Field { pending, history, unread, counts, reloadGeneration, toastGeneration, collapsed };

  struct Environment {
    platform::Executor& main;
    const platform::Clock& clock;
    // Plans of plan approvals, as the request displays show them.
    std::shared_ptr<const PlanFileLoader> plans;
    // Gives the account badge of a request's transcript.
    const agents::ClaudeAccountRegistry& claudeAccounts;
  };

  // Closes the rows left pending by an earlier run, loads the lists and
  // starts the liveness checks, once a second on `main`.
  static std::shared_ptr<NotificationStore> create(Environment environment,
                                                   std::shared_ptr<platform::DatabaseQueue> database);
  NotificationStore(const NotificationStore&) = delete;
  NotificationStore& operator=(const NotificationStore&) = delete;

  platform::Signal<Field> changed;

  const std::vector<NotificationMessage>& pending() const override { return pending_; }
  const std::vector<NotificationMessage>& history() const override { return history_; }
  std::int64_t unread() const override { return unread_; }
  const NotificationCounts& counts() const override { return counts_; }
  std::int64_t totalCount() const override { return repository_->totalCount(); }
  std::optional<NotificationMessage> latest() const override { return repository_->latest(); }
  std::int64_t reloadGeneration() const override { return reloadGeneration_; }
  std::int64_t toastGeneration() const override { return toastGeneration_; }
  const std::set<platform::Uuid>& collapsed() const override { return collapsed_; }

  // A failed load leaves every list and counter as it was.
  void reload() override;

  // Each made on first use and kept for the store's life.
  InteractionChannel& interactionChannel();
  InteractionResolutionChannel& interactionResolutionChannel() override;
  InteractionLifecycleChannel& interactionLifecycleChannel();
  NotificationChannel& notificationChannel();
  // The same channels, shared, for holders that keep them.
  std::shared_ptr<InteractionResolutionChannel> sharedInteractionResolutionChannel();

  ActiveInteractionRegistry& activeInteractions() override { return activeInteractions_; }
  ControlInteractionLifecycleEvents& interactionLifecycleEvents() override { return interactionLifecycleEvents_; }
  ToastRuntimeRegistry& toastRuntime() { return toastRuntime_; }

  // Rows. Failures are logged and never reach the caller; none reloads.
  void save(const NotificationMessage& row);
  void update(const platform::Uuid& id, const std::function<void(NotificationMessage&)>& mutation);
  void markAsRead(const platform::Uuid& id) override;
  void markAllAsRead() override;

  // Toasts. A toast is live and in the history at once; its row is written
  // with the other toasts of its burst kToastRowDelay later, or before
  // anything else reads or writes the rows, at a database switch and at stop.
  // A row that cannot be written leaves the history then.
  static constexpr double kToastRowDelay = 0.25;
  void persistToastNotification(const ToastNotificationDelivery& delivery) override;
  void dismissToastNotification(const platform::Uuid& id) override;
  void dismissToastNotificationsForSession(const std::string& sessionId) override;
  std::vector<ControlToastEntry> orderedToastEntries() const override;

  // Interactions: admission and completion.
  std::optional<ActiveInteractionPreparation> prepareActiveInteraction(
      const InteractionRequest& request, const std::shared_ptr<ResponseTransport>& transport,
      const std::shared_ptr<InteractionResponseHandling>& responseHandler) override;
  void persistActiveInteraction(ActiveInteractionPreparation preparation,
                                const std::shared_ptr<ResponseTransport>& transport) override;
  void completeInteractionRow(const platform::Uuid& id, ResolutionOutcome outcome, bool markRead) override;

  // Cards and asks, built afresh on every read.
  std::vector<ActiveInteractionDisplay> activeRequestDisplays() const override;
  std::vector<AskInteractionDisplay> activeAskDisplays() const override;
  std::optional<platform::Uuid> firstActiveAskId() const override;
  std::optional<AskInteractionExecution> activeAskExecution(const platform::Uuid& id) const override;
  std::optional<ActiveInteractionExecution> activeInteractionExecution(const platform::Uuid& id) const override;
  // As activeAskExecution, and the ask is no longer open.
  std::optional<AskInteractionExecution> removeAskExecution(const platform::Uuid& id);
  void collapseInteraction(const platform::Uuid& id);
  void expandInteraction(const platform::Uuid& id);
  void removeCollapsedInteraction(const platform::Uuid& id) override;

  // Housekeeping.
  void checkLiveness() override;
  void sweepOrphanedPending() override;
  // Cancels and forgets every open interaction and ask, closing their rows,
  // and tells the submitters whose interactions were dropped.
  void resetActiveInteractionRuntimeForStorageBoundary();
  // Points the store at another account's database, first closing what is
  // open in the current one.
  void switchDatabase(std::shared_ptr<platform::DatabaseQueue> database);
  // For the program's end: closes what is open and ends the live toasts.
  void stop();

 private:
  explicit NotificationStore(Environment environment);
  void useDatabase(std::shared_ptr<platform::DatabaseQueue> database);
  void startLivenessChecks();
  void raiseToastGeneration();
  // Shows a toast's row in the lists without loading them again.
  void addToastRow(const NotificationMessage& row);
  // Writes the toast rows still waiting; rows that could not be written
  // leave the history.
  void writeToastRows();
  void emitToastChange();
  void setCollapsed(std::set<platform::Uuid> collapsed);

  Environment environment_;
  std::vector<NotificationMessage> pending_;
  std::vector<NotificationMessage> history_;
  std::int64_t unread_ = 0;
  NotificationCounts counts_;
  std::int64_t reloadGeneration_ = 0;
  std::int64_t toastGeneration_ = 0;
  std::set<platform::Uuid> collapsed_;
  ActiveInteractionRegistry activeInteractions_;
  ControlInteractionLifecycleEvents interactionLifecycleEvents_;
  ToastRuntimeRegistry toastRuntime_;
  std::unique_ptr<NotificationRepository> repository_;
  std::unique_ptr<InteractionChannel> interactionChannel_;
  std::shared_ptr<InteractionResolutionChannel> interactionResolutionChannel_;
  std::unique_ptr<InteractionLifecycleChannel> interactionLifecycleChannel_;
  std::unique_ptr<NotificationChannel> notificationChannel_;
  ActiveInteractionLivenessMonitor livenessMonitor_;
  std::vector<NotificationMessage> unwrittenToastRows_;
  platform::CoalescedWrite toastRowWrite_;
  platform::SequenceChecker sequence_{"NotificationStore"};
};

}  // namespace tovix::control
