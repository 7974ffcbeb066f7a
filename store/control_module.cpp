#include "store/control_module.h"

#include <set>
#include <vector>

#include "control/notifications/notification_repository.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace tovix::store {

namespace {

std::shared_ptr<platform::DatabaseQueue> queueOf(const std::shared_ptr<account::AppDatabase>& database) {
  return {database, &database->dbQueue()};
}

}  // namespace

ControlModule::ControlModule(const Dependencies& dependencies)
    : surroundings_(dependencies.surroundings),
      storage_(dependencies.storage),
      sessions_(dependencies.sessions) {
  auto& main = surroundings_.main;
  const auto& clock = surroundings_.clock;
  const auto& claudeAccounts = dependencies.claudeAccounts;
  plans_ = control::PlanFileLoader::create({.main = main,
                                           .background = surroundings_.background,
                                           .home = surroundings_.paths.home(),
                                           .configurationFolders = [&claudeAccounts] {
                                             std::vector<std::filesystem::path> folders;
                                             for (const auto& account : claudeAccounts.accounts())
                                               folders.emplace_back(account.configDir);
                                             return folders;
                                           }});
  notificationStore_ =
      control::NotificationStore::create({main, clock, plans_, claudeAccounts}, queueOf(dependencies.database));
  const auto& focus = dependencies.focus;
  control_ = std::make_unique<control::NotificationControlComposition>(
      control::NotificationControlComposition::Inputs{.main = main,
                                                      .clock = clock,
                                                      .store = notificationStore_,
                                                      .sessionReader = focus.reader,
                                                      .sessionSurface = focus.surface,
                                                      .terminalFocusChannel = focus.channel,
                                                      .notifications = dependencies.notifications});
  // Sessions the reconciler ended leave the agents' statistics.
  dependencies.sessionsEnded = [this] { control_->syncAgentStats(); };
  auto& bindings = dependencies.storageBindings;
  bindings.bindNotifications = [this](const std::shared_ptr<account::AppDatabase>& database) {
    if (database) notificationStore_->switchDatabase(queueOf(database));
  };
  bindings.reconcileOrphanedPendingNotifications = [this](const std::string& userId) {
    reconcileOrphanedPendingNotifications(userId);
  };
}

void ControlModule::start() { control_->syncAgentStats(); }

void ControlModule::stop() { notificationStore_->stop(); }

void ControlModule::reconcileOrphanedPendingNotifications(const std::string& userId) {
  try {
    const auto database = account::AppDatabase::open(storage_, userId, surroundings_.clock);
    control::NotificationRepository(queueOf(database), surroundings_.clock).reconcileOrphanedPending();
  } catch (const std::exception& error) {
    platform::consoleLine(std::string("Failed to reconcile stale pending notifications for signed-out user: ") +
                          error.what());
  }
}

void ControlModule::clearActiveAgentState(const std::string& pausedAppId) {
  const auto agent = agents::agentSourceForAppId(pausedAppId);
  if (!agent) return;
  std::set<std::string> sessionIds;
  for (const auto& session : sessions_.activeSessions())
    if (session.agentSource == *agent) sessionIds.insert(session.id);
  for (const auto& sessionId : sessionIds)
    for (const auto& id : notificationStore_->activeInteractions().matchingIDsForSession(sessionId))
      notificationStore_->interactionResolutionChannel().silentRemove(id);
  sessions_.endSessions(sessionIds);
  control_->syncAgentStats();
}

}  // namespace tovix::store
