#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control/interactions/testing/bash_request.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "control/interactions/testing/recording_response_handler.h"
#include "control/store/notification_store.h"
#include "control/store/testing/notification_store_fixture.h"

namespace tovix::control {
namespace {

using platform::Uuid;
using testing::bashRequest;
using testing::FakeResponseTransport;
using testing::RecordingResponseHandler;

class NotificationStoreInteractionsTest : public testing::NotificationStoreFixture {
 protected:
  NotificationStoreInteractionsTest() : store(makeStore()) {
    auto& events = store->interactionLifecycleEvents();
    events.addActiveRequestsChangedHandler([this] { calls.push_back("requests"); });
    events.addActiveRequestCountChangedHandler([this] { calls.push_back("count"); });
    events.addVisibleContentChangedHandler([this] { calls.push_back("visible"); });
    events.addInteractionsDroppedHandler([this](const std::vector<Uuid>& ids) { dropped.push_back(ids); });
  }

  std::optional<Uuid> add(const InteractionRequest& request) {
    transports.push_back(std::make_shared<FakeResponseTransport>(
        ResponseCapabilities{ResponseCapability::permissionResponse, ResponseCapability::updatedInput}));
    return store->interactionChannel().add(request, transports.back(), handler);
  }

  PluginAskState ask(double receivedAt, std::string title, std::optional<std::string> body = std::nullopt) {
    const auto id = Uuid::random();
    return {.id = id,
            .pluginId = "deploy",
            .transport = std::make_shared<FakeResponseTransport>(ResponseCapabilities{ResponseCapability::namedChoice}),
            .receivedAt = receivedAt,
            .payload = {.pluginId = "deploy", .title = std::move(title), .body = std::move(body),
                        .options = {{"Yes"}, {"No"}}},
            .message = {.id = id, .kind = NotificationKind::request, .title = "ask", .isActive = true}};
  }

  std::shared_ptr<NotificationStore> store;
  std::shared_ptr<RecordingResponseHandler> handler = std::make_shared<RecordingResponseHandler>();
  std::vector<std::shared_ptr<FakeResponseTransport>> transports;
  std::vector<std::string> calls;
  std::vector<std::vector<Uuid>> dropped;
};

TEST_F(NotificationStoreInteractionsTest, AnAddedRequestBecomesAPendingRowAndACard) {
  const auto id = add(bashRequest("t1")).value();

  ASSERT_EQ(store->pending().size(), 1u);
  EXPECT_EQ(store->pending()[0].id, id);
  EXPECT_TRUE(storedRow(id)->isActive);
  const auto displays = store->activeRequestDisplays();
  ASSERT_EQ(displays.size(), 1u);
  EXPECT_EQ(displays[0].state.toolName, "Bash");
  EXPECT_TRUE(displays[0].state.supportsPermissionResponse);
  EXPECT_FALSE(displays[0].state.supportsOpenTerminal);
  EXPECT_FALSE(displays[0].content.accountBadge);
  EXPECT_EQ(calls, (std::vector<std::string>{"requests", "count", "visible"}));
}

TEST_F(NotificationStoreInteractionsTest, RepeatsAreRefusedWithoutARow) {
  const auto first = add(bashRequest("t1")).value();
  store->activeInteractions().recordResolvedToolUseTombstone("s1", "t9", loop.clock().now());

  EXPECT_FALSE(add(bashRequest("t1")));
  EXPECT_FALSE(add(bashRequest("t9", "pwd")));
  EXPECT_EQ(handler->calls, (std::vector<std::string>{"duplicate Bash", "duplicate Bash"}));
  EXPECT_EQ(store->activeInteractions().count(), 1u);
  EXPECT_EQ(store->pending().size(), 1u);
  EXPECT_TRUE(store->activeInteractions().entry(first));

  // The tombstone is used up by the request it refused.
  EXPECT_TRUE(add(bashRequest("t9", "pwd")));
}

TEST_F(NotificationStoreInteractionsTest, TheAgentHangingUpEndsTheRowAsExpired) {
  const auto id = add(bashRequest("t1")).value();

  for (const auto& handler : transports.back()->remoteCloseHandlers) handler();
  loop.runPending();

  EXPECT_EQ(storedRow(id)->resolution, ResolutionOutcome::expired);
  EXPECT_TRUE(store->pending().empty());
  EXPECT_TRUE(store->activeRequestDisplays().empty());
}

TEST_F(NotificationStoreInteractionsTest, ADeadTransportIsEndedByTheNextLivenessTick) {
  const auto id = add(bashRequest("t1")).value();
  transports.back()->alive = false;

  loop.advance(1);

  const auto row = storedRow(id).value();
  EXPECT_EQ(row.resolution, ResolutionOutcome::unknown);
  EXPECT_FALSE(row.isActive);
  EXPECT_FALSE(row.isRead);
  EXPECT_EQ(store->activeInteractions().count(), 0u);
}

TEST_F(NotificationStoreInteractionsTest, TheSweepClosesOnlyRowsWithoutAnInteractionAndReloadsOnlyThen) {
  const auto open = add(bashRequest("t1")).value();
  const auto generation = store->reloadGeneration();
  store->sweepOrphanedPending();
  EXPECT_EQ(store->reloadGeneration(), generation);

  auto orphan = store->pending()[0];
  orphan.id = Uuid::random();
  store->save(orphan);
  store->sweepOrphanedPending();

  EXPECT_EQ(store->reloadGeneration(), generation + 1);
  EXPECT_EQ(storedRow(orphan.id)->resolution, ResolutionOutcome::unknown);
  EXPECT_FALSE(storedRow(orphan.id)->isActive);
  EXPECT_EQ(storedRow(open)->resolution, ResolutionOutcome::pending);
}

TEST_F(NotificationStoreInteractionsTest, AsksAreShownOldestFirstAndTakenOnce) {
  const auto later = ask(1'000, "Ship it?", "Deploy to production now");
  const auto earlier = ask(999, "Roll back?");
  store->activeInteractions().insertAsk(later);
  store->activeInteractions().insertAsk(earlier);

  const auto displays = store->activeAskDisplays();
  ASSERT_EQ(displays.size(), 2u);
  EXPECT_EQ(displays[0].id, earlier.id);
  EXPECT_EQ(displays[0].content.fullToolInputText, "Roll back?");
  EXPECT_EQ(displays[1].content.fullToolInputText, "Deploy to production now");
  EXPECT_EQ(displays[0].state.toolName, "AskUserQuestion");
  EXPECT_TRUE(displays[0].state.supportsNamedChoice);
  EXPECT_EQ(store->firstActiveAskId(), earlier.id);

  EXPECT_EQ(store->activeAskExecution(later.id)->optionLabels, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_TRUE(store->removeAskExecution(later.id));
  EXPECT_FALSE(store->removeAskExecution(later.id));
  EXPECT_FALSE(store->activeAskExecution(later.id));
}

TEST_F(NotificationStoreInteractionsTest, TheStorageResetClosesEverythingAndResumesTheSubmitters) {
  const auto request = bashRequest("t1");
  const auto id = add(request).value();
  auto open = ask(1'000, "Ship it?");
  store->save(open.message);
  store->activeInteractions().insertAsk(open);
  store->collapseInteraction(id);
  calls.clear();

  store->resetActiveInteractionRuntimeForStorageBoundary();

  EXPECT_EQ(transports.back()->sent, (std::vector<std::string>{"native-prompt", "cancel"}));
  EXPECT_EQ(storedRow(id)->resolution, ResolutionOutcome::unknown);
  EXPECT_FALSE(storedRow(id)->isRead);
  EXPECT_EQ(storedRow(open.id)->resolution, ResolutionOutcome::unknown);
  EXPECT_TRUE(storedRow(open.id)->isRead);
  EXPECT_TRUE(store->pending().empty());
  EXPECT_TRUE(store->collapsed().empty());
  EXPECT_EQ(calls, (std::vector<std::string>{"requests", "count", "visible"}));
  EXPECT_EQ(dropped, std::vector<std::vector<Uuid>>{{request.id}});
}

TEST_F(NotificationStoreInteractionsTest, AResetWithNothingOpenOnlyEmptiesTheCollapsedCards) {
  store->collapseInteraction(Uuid::random());
  const auto generation = store->reloadGeneration();
  changes.clear();

  store->resetActiveInteractionRuntimeForStorageBoundary();

  EXPECT_EQ(changes, std::vector<NotificationStore::Field>{NotificationStore::Field::collapsed});
  EXPECT_EQ(store->reloadGeneration(), generation);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(dropped.empty());
}

TEST_F(NotificationStoreInteractionsTest, ARequestOfAnExtraAccountShowsItsBadge) {
  const auto folder = home.path() / "work-claude";
  std::filesystem::create_directories(folder);
  const auto account = claudeAccounts.addAccount(folder.string());
  auto request = bashRequest("t1");
  request.transcriptPath = (folder / "projects" / "a.jsonl").string();

  add(request);

  const auto badge = store->activeRequestDisplays().at(0).content.accountBadge;
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->label, account.label);
}

TEST_F(NotificationStoreInteractionsTest, SwitchingDatabasesClosesTheOpenRowsOfTheOldOne) {
  const auto id = add(bashRequest("t1")).value();
  signIn("user-2");
  const auto other = account::AppDatabase::open(storage, "user-2", clock);

  store->switchDatabase(std::shared_ptr<platform::DatabaseQueue>(other, &other->dbQueue()));

  EXPECT_EQ(storedRow(id)->resolution, ResolutionOutcome::unknown);
  EXPECT_TRUE(store->pending().empty());
  EXPECT_EQ(store->activeInteractions().count(), 0u);
}

}  // namespace
}  // namespace tovix::control
