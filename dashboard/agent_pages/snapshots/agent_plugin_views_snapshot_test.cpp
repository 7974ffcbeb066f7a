#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "dashboard/agent_pages/agent_manual_command_view.h"
#include "dashboard/agent_pages/agent_preface_view.h"
#include "dashboard/kit/window_color.h"
#include "ui/qt/testing/brand_renderer.h"
#include "ui/qt/testing/snapshot.h"
#include "ui/views.h"

namespace tovix::agents {
namespace {

// Draws `view` on the page's background and checks that something besides the background was drawn.
void snapshot(const ui::View& view, ui::Size size, const std::string& name) {
  const auto& renderer = ui::testing::brandRenderer(TOVIX_FONTS_DIR);
  const std::string path = std::string(TOVIX_SNAPSHOT_DIR) + "/" + name + ".png";
  const ui::View page = ui::ZStack({ui::Rectangle().foregroundColor(dashboard::WindowColor::white), view.padding(16)});
  const QImage image = ui::testing::writeSnapshot(renderer, page, size, path, 2);
  ASSERT_TRUE(std::filesystem::exists(path));
  const QRgb background = image.pixel(1, 1);
  bool drawn = false;
  for (int y = 0; y < image.height() && !drawn; y += 2) {
    for (int x = 0; x < image.width() && !drawn; x += 2) drawn = image.pixel(x, y) != background;
  }
  EXPECT_TRUE(drawn) << name;
}

TEST(AgentPluginViewsSnapshot, Preface) {
  snapshot(AgentPrefaceView{{"Install Hermes first",
                             "Tovix did not find the hermes command on this computer. Install Hermes Agent, then "
                             "check again to connect the Tovix plugin.",
                             "Check again", [] {}}}
               .view(),
           {520, 160}, "agent_preface");
}

TEST(AgentPluginViewsSnapshot, ManualCommand) {
  snapshot(AgentManualCommandView{{"If Hermes is running, restart it after installing the plugin. If you copied the "
                                   "plugin yourself, turn it on with this command.",
                                   "hermes plugins enable tovix", true, [] {}}}
               .view(),
           {520, 170}, "agent_manual_command");
}

}  // namespace
}  // namespace tovix::agents
