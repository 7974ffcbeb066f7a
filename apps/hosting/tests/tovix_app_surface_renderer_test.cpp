#include "apps/hosting/tovix_app_surface_renderer.h"

#include <gtest/gtest.h>

#include "diagnostics/testing/recording_timeline.h"
#include "ui/key_codes.h"
#include "ui/views.h"

namespace tovix::apps {
namespace {

using Map = agents::AnyCodable::Map;
using Key = TovixAppSurfaceShortcutKey;
using Modifier = TovixAppSurfaceShortcutModifier;

// Content that remembers what it was told.
class RecordingContent final : public TovixNativeSurfaceInstance {
 public:
  explicit RecordingContent(TovixNativeSurfaceContext context) : context(std::move(context)) {}
  ui::View view() const override { return ui::Text("prompt"); }
  bool redrawsEverySecond() const override { return false; }
  void update(const Map&) override {}
  void update(const TovixAppSurfaceGeometry& geometry) override { geometries.push_back(geometry); }

  TovixNativeSurfaceContext context;
  std::vector<TovixAppSurfaceGeometry> geometries;
};

TovixAppSurfaceDismissPolicy escape(TovixAppSurfaceEscapeAvailability when, TovixAppSurfaceExitBehavior behavior,
                                    std::optional<std::string> action = std::nullopt) {
  return {.escape = TovixAppSurfaceDismissEscape{.when = when, .behavior = behavior, .action = std::move(action)}};
}

class TovixAppSurfaceRendererTest : public ::testing::Test {
 protected:
  TovixAppSurfaceRendererTest() {
    registry.add("tovix.reminder-prompt", [this](const TovixNativeSurfaceContext& context, const Map&) {
      auto content = std::make_unique<RecordingContent>(context);
      made = content.get();
      return content;
    });
    surface.declaration.renderer = "native";
    surface.declaration.view = "tovix.reminder-prompt";
    surface.declaration.actions = {"snooze", "send"};
    surface.declaration.interaction = TovixAppSurfaceInteraction{.keyboard = TovixSurfaceKeyboardPolicy::focusable};
    surface.declaration.keyboard = TovixAppSurfaceKeyboardDeclaration{
        .shortcuts = {{.key = Key::return_, .modifiers = {Modifier::command}, .action = "send"},
                      {.key = Key::one, .action = "undeclared"}}};
    surface.declaration.dismiss =
        escape(TovixAppSurfaceEscapeAvailability::temporary, TovixAppSurfaceExitBehavior::action, "snooze");
    surface.resolved.frame = {10, 20, 280, 170};
    surface.resolved.geometry.frame = surface.resolved.frame;
  }

  std::shared_ptr<TovixAppPresentedSurface> make() { return renderer.makeSurface(source, surface, callbacks); }

  std::vector<std::string> eventNames() {
    timeline.timeline().flush();
    std::vector<std::string> names;
    for (const auto& record : timeline.records()) names.push_back(record["event"]);
    return names;
  }

  diagnostics::testing::RecordingTimeline timeline;
  platform::ManualClock clock{2000};
  TovixNativeSurfaceRegistry registry;
  TovixAppSurfaceRenderer renderer{registry, clock};
  TovixAppSurfaceSource source{.appId = "reminders", .appName = "Reminders"};
  TovixAppSurfaceRenderer::Surface surface{.surfaceId = "prompt", .presentationId = "P1", .sequence = 6};
  RecordingContent* made = nullptr;
  std::vector<std::string> actions;
  std::vector<std::string> exits;
  std::vector<std::string> closes;
  TovixAppSurfaceRenderer::Callbacks callbacks{
      .onAction =
          [this](const TovixSurfaceIdentity& identity, const std::string& action,
                 const std::optional<agents::AnyCodable>& payload) {
            actions.push_back(identity.storageKey() + " " + action + (payload ? " with payload" : ""));
          },
      .onExit =
          [this](const TovixSurfaceIdentity& identity) {
            exits.push_back(identity.storageKey());
            return false;
          },
      .onClose =
          [this](const std::string& appId, const std::string& surfaceId, const std::optional<std::string>& instanceId,
                 TovixSurfaceDismissReason reason) {
            EXPECT_EQ(reason, TovixSurfaceDismissReason::surfaceClose);
            closes.push_back(appId + ":" + surfaceId + ":" + instanceId.value_or("-"));
          },
  };
};

TEST_F(TovixAppSurfaceRendererTest, MakesTheSurfaceAndItsMount) {
  surface.instanceId = "i7";
  const auto presented = make();
  ASSERT_TRUE(presented);
  const auto& mount = *presented->mount();
  EXPECT_EQ(mount.identity, TovixSurfaceIdentity::instance("reminders", "prompt", "i7"));
  EXPECT_EQ(mount.presentationId, "P1");
  EXPECT_EQ(mount.title, "Reminders - prompt");
  EXPECT_EQ(presented->sequence(), 6);
  EXPECT_EQ(presented->createdAt(), 2000);
  EXPECT_EQ(presented->updatedAt(), 2000);
  EXPECT_EQ(presented->geometry(), surface.resolved.geometry);
  EXPECT_EQ(made->context.instanceId, "i7");

  EXPECT_EQ(eventNames(), (std::vector<std::string>{"surface.render.started", "surface.content.ready"}));
  const auto started = timeline.records("surface.render.started").front();
  EXPECT_EQ(started["source"], "surface-renderer");
  EXPECT_EQ(started["surface_presentation_id"], "P1");
  EXPECT_EQ(started["surface_instance_id"], "i7");
  EXPECT_EQ(started["details"]["width"], 280.0);
  EXPECT_EQ(started["details"]["height"], 170.0);
  EXPECT_EQ(started["details"]["view_id"], "tovix.reminder-prompt");
  EXPECT_EQ(timeline.records("surface.content.ready").front()["outcome"], "success");
}

TEST_F(TovixAppSurfaceRendererTest, MakesNothingWithoutANativeRegisteredView) {
  auto other = surface;
  other.declaration.renderer = "web";
  EXPECT_EQ(renderer.makeSurface(source, other, callbacks), nullptr);
  other.declaration.renderer = "native";
  other.declaration.view.reset();
  EXPECT_EQ(renderer.makeSurface(source, other, callbacks), nullptr);
  EXPECT_TRUE(eventNames().empty());

  other.declaration.view = "tovix.missing";
  EXPECT_EQ(renderer.makeSurface(source, other, callbacks), nullptr);
  EXPECT_EQ(eventNames(), std::vector<std::string>{"surface.failed"});
  const auto failed = timeline.records().front();
  EXPECT_EQ(failed["reason"], "native_view_missing");
  EXPECT_EQ(failed["outcome"], "failure");
  EXPECT_EQ(failed["details"]["view_id"], "tovix.missing");
}

TEST_F(TovixAppSurfaceRendererTest, ContentReachesTheAppOnlyWithDeclaredActions) {
  const auto presented = make();
  made->context.sendAction("send", agents::AnyCodable(1));
  made->context.sendAction("delete-everything", std::nullopt);
  made->context.close();
  EXPECT_EQ(actions, std::vector<std::string>{"reminders:prompt send with payload"});
  EXPECT_EQ(closes, std::vector<std::string>{"reminders:prompt:-"});

  auto moved = presented->geometry();
  presented->setGeometry(moved);
  moved.frame.x = 99;
  presented->setGeometry(moved);
  presented->setGeometry(moved);
  EXPECT_EQ(made->geometries, std::vector{moved});
}

TEST_F(TovixAppSurfaceRendererTest, KeyHandlerExitsAndSendsShortcutsAsDeclared) {
  using Escape = TovixAppSurfaceEscapeAvailability;
  using Behavior = TovixAppSurfaceExitBehavior;
  const ui::FirstResponder textField{.isTextInput = true};
  const ui::FirstResponder searchField{.isTextInput = true, .handlesCancel = true};
  const ui::KeyEvent escapeKey{.keyCode = ui::key::escape};
  const ui::KeyEvent commandReturn{.keyCode = ui::key::returnKey, .modifierFlags = ui::key::command};
  struct Case {
    const char* name;
    std::optional<TovixAppSurfaceDismissPolicy> dismiss;
    ui::KeyEvent event;
    std::optional<ui::FirstResponder> responder;
    bool focused;
    bool consumed;
    std::vector<std::string> exits;
    std::vector<std::string> actions;
  };
  const std::vector<Case> cases = {
      {"escape when focused, unfocused", escape(Escape::focused, Behavior::close), escapeKey, std::nullopt, false,
       false},
      {"escape when focused, focused",
       escape(Escape::focused, Behavior::close),
       escapeKey,
       std::nullopt,
       true,
       true,
       {"reminders:prompt"}},
      {"temporary escape without focus",
       escape(Escape::temporary, Behavior::action, "snooze"),
       escapeKey,
       std::nullopt,
       false,
       true,
       {"reminders:prompt"}},
      {"no escape declared", std::nullopt, escapeKey, std::nullopt, true, false},
      {"action escape without a name passes", escape(Escape::temporary, Behavior::action), escapeKey, std::nullopt,
       true, false},
      {"escape in a field that ignores it",
       escape(Escape::temporary, Behavior::close),
       escapeKey,
       textField,
       true,
       true,
       {"reminders:prompt"}},
      {"escape in a search field that clears", escape(Escape::temporary, Behavior::close), escapeKey, searchField, true,
       false},
      {"held escape repeats",
       escape(Escape::temporary, Behavior::close),
       {.keyCode = ui::key::escape, .isRepeat = true},
       std::nullopt,
       true,
       false},
      {"declared shortcut", std::nullopt, commandReturn, std::nullopt, true, true, {}, {"reminders:prompt send"}},
      {"shortcut without focus", std::nullopt, commandReturn, std::nullopt, false, false},
      {"shortcut in a text field", std::nullopt, commandReturn, textField, true, false},
      {"shortcut to an undeclared action", std::nullopt, {.keyCode = 18}, std::nullopt, true, false},
      {"held shortcut repeats",
       std::nullopt,
       {.keyCode = ui::key::returnKey, .modifierFlags = ui::key::command, .isRepeat = true},
       std::nullopt,
       true,
       false},
      {"letter", std::nullopt, {.keyCode = ui::key::a}, std::nullopt, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    surface.declaration.dismiss = c.dismiss;
    const auto presented = make();
    exits.clear();
    actions.clear();
    EXPECT_EQ(presented->mount()->keyDownHandler(c.event, c.responder, c.focused), c.consumed);
    EXPECT_EQ(exits, c.exits);
    EXPECT_EQ(actions, c.actions);
  }
}

}  // namespace
}  // namespace tovix::apps
