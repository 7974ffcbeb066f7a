#include "ui/qt/qt_panel_window_factory.h"

#include <gtest/gtest.h>

#include <gio/gio.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "platform/manual_loop.h"
#include "ui/qt/desktop_motion.h"
#include "ui/qt/testing/offscreen_application.h"

namespace tovix::ui {
namespace {

TEST(UiQtPanelWindowFactory, MakesHiddenOverlayPanelsAtTheContentRectAndAsksForReducedMotionEachTime) {
  testing::offscreenApplication();
  platform::ManualLoop loop;
  FontLibrary fonts;
  ViewRenderer renderer{fonts};
  bool reduce = false;
  QtPanelWindowFactory factory(loop, renderer, [&] { return reduce; });

  const auto first = factory.makePanel({40, 60, 300, 200});
  const auto second = factory.makePanel({0, 0, 10, 10});
  EXPECT_NE(dynamic_cast<OverlayPanel*>(first.get()), nullptr);
  EXPECT_EQ(first->frame(), (Rect{40, 60, 300, 200}));
  EXPECT_FALSE(first->isVisible());
  EXPECT_FALSE(first->allowsKeyboardFocus());
  EXPECT_NE(first->panelID(), second->panelID());

  EXPECT_FALSE(factory.reduceMotion());
  reduce = true;
  EXPECT_TRUE(factory.reduceMotion());
}

TEST(UiQtPanelWindowFactory, TellsWhenItsPanelsGainAndLoseKeyboardFocus) {
  testing::offscreenApplication();
  platform::ManualLoop loop;
  FontLibrary fonts;
  ViewRenderer renderer{fonts};
  QtPanelWindowFactory factory(loop, renderer, [] { return false; });
  const auto first = factory.makePanel({0, 0, 50, 50});
  const auto second = factory.makePanel({100, 0, 50, 50});
  std::vector<std::string> changes;
  const platform::ScopedConnection observing =
      factory.keyFocusChanged.connect([&](PanelWindow* panel, bool key) {
        changes.push_back((panel == first.get() ? "first " : "second ") + std::string(key ? "key" : "resigned"));
      });

  for (const auto& panel : {first, second}) {
    panel->setAllowsKeyboardFocus(true);
    panel->makeKeyAndOrderFront();
    QCoreApplication::processEvents();
  }
  // Qt activates the new window before it deactivates the old one.
  std::ranges::sort(changes);
  EXPECT_EQ(changes, (std::vector<std::string>{"first key", "first resigned", "second key"}));
}

TEST(UiQtDesktopMotion, FollowsTheDesktopsAnimationSetting) {
  // Settings kept in memory, so the test's own writes never reach the user's.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE)
                                   : nullptr;
  if (!schema) GTEST_SKIP() << "the desktop's interface settings are not installed";
  g_settings_schema_unref(schema);
  GSettings* settings = g_settings_new("org.gnome.desktop.interface");

  EXPECT_FALSE(desktopAsksForReducedMotion()) << "animations are on by default";
  g_settings_set_boolean(settings, "enable-animations", FALSE);
  EXPECT_TRUE(desktopAsksForReducedMotion());
  g_settings_reset(settings, "enable-animations");
  g_object_unref(settings);
}

}  // namespace
}  // namespace tovix::ui
