#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "dashboard/agent_pages/agent_connection_item_view.h"
#include "dashboard/agent_pages/claude_account_add_sheet.h"
#include "dashboard/agent_pages/claude_account_color.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "ui/qt/testing/brand_renderer.h"
#include "ui/qt/testing/snapshot.h"
#include "ui/views.h"

namespace tovix::agents {
namespace {

constexpr double kAccountScale = 2;

// Writes the picture and checks that something besides the background was drawn.
void accountSnapshot(const ui::View& view, ui::Size size, const std::string& name) {
  const std::filesystem::path png = std::filesystem::path(TOVIX_SNAPSHOT_DIR) / (name + ".png");
  std::error_code ignored;
  std::filesystem::remove(png, ignored);
  const QImage image =
      ui::testing::writeSnapshot(ui::testing::brandRenderer(TOVIX_FONTS_DIR),
                                 view.environment(dashboard::windowSnapshotMode, true), size, png, kAccountScale);
  ASSERT_FALSE(image.isNull()) << name;
  EXPECT_TRUE(std::filesystem::is_regular_file(png)) << name;
  const QColor corner = image.pixelColor(0, 0);
  bool drawn = false;
  for (int y = 0; y < image.height() && !drawn; y += 4) {
    for (int x = 0; x < image.width() && !drawn; x += 4) drawn = image.pixelColor(x, y) != corner;
  }
  EXPECT_TRUE(drawn) << name;
}

TEST(ClaudeAccountViewsSnapshots, TheAccountListAndTheAddSheet) {
  const dashboard::AgentRowAction remove{
      "Remove", dashboard::AgentRowAction::Destructive{{.title = "Remove Work?", .confirmLabel = "Remove"}}, false,
      [] {}};
  const std::vector<AgentConnectionItem> items{
      {ClaudeAccountRowModel{.id = "default",
                             .label = "Personal",
                             .color = claudeAccountColor("daidai"),
                             .subtitle = "Installed at ~/.claude/settings.json.",
                             .actions = {{"Uninstall", remove.style, false, [] {}}}}},
      {ClaudeAccountRowModel{.id = "w",
                             .label = "Work",
                             .color = claudeAccountColor("asagi"),
                             .subtitle = "~/claude-work/settings.json, hooks missing",
                             .subtitleIsWarning = true,
                             .actions = {{"Reinstall", dashboard::AgentRowAction::Secondary{}, false, [] {}}, remove}}},
      {ClaudeCandidateRowModel{"/home/me/.claude-side", [] {}, [] {}}},
      {AgentConnectionItem::AddClaudeAccount{[] {}}},
  };
  std::vector<ui::View> lines;
  for (const auto& item : items) lines.push_back(AgentConnectionItemView{item, lines.empty(), "/home/me"}.view());
  accountSnapshot(ui::VStack({.spacing = 0}, lines)
                      .padding(20)
                      .background(ui::Rectangle().foregroundColor(dashboard::WindowColor::white)),
                  {640, 300}, "claude-account-rows");

  const ClaudeAccountAddSheet sheet{{"/home/me/.claude-side", "/home/me/claude-lab"},
                                    [](const std::string&, ClaudeAccountAddSurface) { return std::nullopt; },
                                    [] { return std::nullopt; }, [] {}, "/home/me"};
  accountSnapshot(sheet.view(), {560, 480}, "claude-account-add-sheet");
}

}  // namespace
}  // namespace tovix::agents
