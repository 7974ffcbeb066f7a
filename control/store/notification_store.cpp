#include "control/store/notification_store.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/log.h"

namespace tovix::control {
namespace {

void storeLine(const std::string& what, const std::exception& error) {
  platform::outputLine("[NotificationStore] " + what + error.what());
}

}  // namespace

std::shared_ptr<NotificationStore> NotificationStore::create(Environment environment,
                                                             std::shared_ptr<platform::DatabaseQueue> database) {
  std::shared_ptr<NotificationStore> store(new NotificationStore(environment));
  store->useDatabase(std::move(database));
  store->startLivenessChecks();
  return store;
}

NotificationStore::NotificationStore(Environment environment)
    : environment_(environment),
      toastRuntime_(environment.main, environment.clock),
      livenessMonitor_(environment.main),
      toastRowWrite_(environment.main, kToastRowDelay, [this] { writeToastRows(); }) {}

void NotificationStore::useDatabase(std::shared_ptr<platform::DatabaseQueue> database) {
  repository_ = std::make_unique<NotificationRepository>(std::move(database), environment_.clock);
  try {
    repository_->reconcileOrphanedPending();
  } catch (const std::exception&) {
    // The next orphan sweep closes the rows an open interaction stood behind.
  }
  reload();
}

void NotificationStore::startLivenessChecks() {
  livenessMonitor_.start([weak = weak_from_this()] {
    if (const auto store = weak.lock()) store->checkLiveness();
  });
}

void NotificationStore::switchDatabase(std::shared_ptr<platform::DatabaseQueue> database) {
  sequence_.check();
  toastRowWrite_.flush();
  resetActiveInteractionRuntimeForStorageBoundary();
  useDatabase(std::move(database));
}

void NotificationStore::stop() {
  sequence_.check();
  toastRowWrite_.flush();
  resetActiveInteractionRuntimeForStorageBoundary();
  toastRuntime_.clear();
}

void NotificationStore::reload() {
  sequence_.check();
  toastRowWrite_.flush();
  NotificationSnapshots snapshots;
  try {
    snapshots = repository_->loadSnapshots(environment_.clock.now());
  } catch (const std::exception& error) {
    storeLine("reload error: ", error);
    return;
  }
  pending_ = std::move(snapshots.pending);
  changed.emit(Field::pending);
  history_ = std::move(snapshots.history);
  changed.emit(Field::history);
  unread_ = snapshots.unread;
  changed.emit(Field::unread);
  counts_ = std::move(snapshots.counts);
  changed.emit(Field::counts);
  ++reloadGeneration_;
  changed.emit(Field::reloadGeneration);
}

InteractionChannel& NotificationStore::interactionChannel() {
  if (!interactionChannel_)
    interactionChannel_ = std::make_unique<InteractionChannel>(weak_from_this(), environment_.main);
  return *interactionChannel_;
}

std::shared_ptr<InteractionResolutionChannel> NotificationStore::sharedInteractionResolutionChannel() {
  if (!interactionResolutionChannel_) {
    interactionResolutionChannel_ = std::make_shared<InteractionResolutionChannel>(weak_from_this());
  }
  return interactionResolutionChannel_;
}

InteractionResolutionChannel& NotificationStore::interactionResolutionChannel() {
  return *sharedInteractionResolutionChannel();
}

InteractionLifecycleChannel& NotificationStore::interactionLifecycleChannel() {
  if (!interactionLifecycleChannel_) {
    interactionLifecycleChannel_ = std::make_unique<InteractionLifecycleChannel>(
        weak_from_this(), sharedInteractionResolutionChannel(), environment_.clock);
  }
  return *interactionLifecycleChannel_;
}

NotificationChannel& NotificationStore::notificationChannel() {
  if (!notificationChannel_)
    notificationChannel_ = std::make_unique<NotificationChannel>(weak_from_this(), environment_.clock);
  return *notificationChannel_;
}

void NotificationStore::save(const NotificationMessage& row) {
  toastRowWrite_.flush();
  try {
    repository_->save(row);
  } catch (const std::exception& error) {
    storeLine("save failed: ", error);
  }
}

void NotificationStore::update(const platform::Uuid& id, const std::function<void(NotificationMessage&)>& mutation) {
  toastRowWrite_.flush();
  try {
    repository_->update(id, mutation);
  } catch (const std::exception& error) {
    storeLine("update failed: ", error);
  }
}

void NotificationStore::markAsRead(const platform::Uuid& id) {
  const auto now = environment_.clock.now();
  update(id, [now](NotificationMessage& row) {
    row.isRead = true;
    if (!row.readAt) row.readAt = now;
  });
  reload();
}

void NotificationStore::markAllAsRead() {
  toastRowWrite_.flush();
  try {
    repository_->markAllAsRead();
  } catch (const std::exception&) {
    // The reload below still shows what the table holds.
  }
  reload();
}

void NotificationStore::persistToastNotification(const ToastNotificationDelivery& delivery) {
  sequence_.check();
  toastRuntime_.show(delivery, [weak = weak_from_this()](const platform::Uuid& id) {
    if (const auto store = weak.lock()) store->dismissToastNotification(id);
  });
  raiseToastGeneration();
  unwrittenToastRows_.push_back(delivery.message);
  toastRowWrite_.request();
  addToastRow(delivery.message);
  emitToastChange();
}

void NotificationStore::addToastRow(const NotificationMessage& row) {
  // A read, resolved, unarchived row is one more history row and changes no
  // count or pending row; anything else, or a row already listed, is
  // written at once and the lists loaded as the table has them.
  const auto listed = [&](const NotificationMessage& other) { return other.id == row.id; };
  if (!row.isRead || row.resolution == ResolutionOutcome::pending || row.archivedAt ||
      std::ranges::any_of(history_, listed) || std::ranges::any_of(pending_, listed)) {
    reload();
    return;
  }
  const auto newer =
      std::ranges::find_if(history_, [&](const auto& other) { return other.createdAt <= row.createdAt; });
  history_.insert(newer, row);
  if (history_.size() > NotificationRepository::kHistoryLimit) history_.resize(NotificationRepository::kHistoryLimit);
  changed.emit(Field::history);
}

void NotificationStore::writeToastRows() {
  const auto rows = std::exchange(unwrittenToastRows_, {});
  try {
    repository_->save(rows);
  } catch (const std::exception& error) {
    storeLine("save failed: ", error);
    const auto unwritten = [&](const NotificationMessage& listed) {
      return std::ranges::any_of(rows, [&](const auto& row) { return row.id == listed.id; });
    };
    if (std::erase_if(history_, unwritten) > 0) changed.emit(Field::history);
  }
}

void NotificationStore::dismissToastNotification(const platform::Uuid& id) {
  sequence_.check();
  if (!toastRuntime_.dismiss(id)) return;
  raiseToastGeneration();
  emitToastChange();
}

void NotificationStore::dismissToastNotificationsForSession(const std::string& sessionId) {
  sequence_.check();
  if (!toastRuntime_.dismissForSession(sessionId)) return;
  raiseToastGeneration();
  emitToastChange();
}

std::vector<ControlToastEntry> NotificationStore::orderedToastEntries() const {
  return control::orderedToastEntries(toastRuntime_);
}

void NotificationStore::raiseToastGeneration() {
  ++toastGeneration_;
  changed.emit(Field::toastGeneration);
}

void NotificationStore::emitToastChange() {
  interactionLifecycleEvents_.emitVisibleContentChanged();
  interactionLifecycleEvents_.emitToastVisibilityChanged();
}

}  // namespace tovix::control
