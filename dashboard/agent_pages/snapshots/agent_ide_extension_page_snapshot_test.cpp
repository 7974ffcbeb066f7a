#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <filesystem>

#include "dashboard/agent_pages/agent_ide_extension_page.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "ui/qt/testing/brand_renderer.h"
#include "ui/qt/testing/snapshot.h"

namespace tovix::agents {
namespace {

using Action = AgentIDERowModel::Action;

constexpr double kPageScale = 2;

bool near(const QColor& c, ui::Color expected) {
  const auto close = [](double x, double y) { return std::abs(x - y) <= 1.5 / 255; };
  return close(c.redF(), expected.red) && close(c.greenF(), expected.green) && close(c.blueF(), expected.blue);
}

TEST(AgentIDEExtensionPageSnapshots, ThePageDrawsTheStageAndTheEditorCard) {
  const AgentIDEExtensionPageModel model{
      .agentName = "Codex",
      .mascotName = "Pim",
      .rows = {{"cursor", "Cursor", "Not installed", true, false, Action::install, {}},
               {"code", "VS Code", "Installed", true, true, Action::uninstall, {}},
               {"windsurf", "Windsurf", "Could not check", true, false, Action::retry, "windsurf timed out"},
               {"agy", "Antigravity", "Not detected", false, false, Action::none, {}}},
      .error = "Could not install. No supported IDE found (Cursor, VS Code, Windsurf, JetBrains)",
  };
  const AgentIDEExtensionPageActions actions{[] {}, [](const std::string&) {}, [](const std::string&) {}, [] {}};
  const std::filesystem::path png = std::filesystem::path(TOVIX_SNAPSHOT_DIR) / "agent_ide_extension_page.png";
  std::error_code ignored;
  std::filesystem::remove(png, ignored);

  const ui::View view =
      AgentIDEExtensionPage{model, actions}.view().environment(dashboard::windowSnapshotMode, true);
  const QImage image = ui::testing::writeSnapshot(ui::testing::brandRenderer(TOVIX_FONTS_DIR), view, {1000, 760}, png,
                                                  kPageScale);
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(std::filesystem::is_regular_file(png));

  // The card is white below the stage, and its texts are drawn in ink.
  EXPECT_TRUE(near(image.pixelColor(500 * kPageScale, 740 * kPageScale), dashboard::WindowColor::white));
  int inkPixels = 0;
  for (int y = 344 * kPageScale; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) inkPixels += near(image.pixelColor(x, y), dashboard::WindowColor::ink);
  }
  EXPECT_GT(inkPixels, 200);
}

}  // namespace
}  // namespace tovix::agents
