#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <string>

#include "dashboard/doctor_view/connection_doctor_card.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "ui/qt/testing/brand_renderer.h"
#include "ui/qt/testing/snapshot.h"
#include "ui/query.h"
#include "ui/views.h"

namespace tovix::doctor {
namespace {

using Status = agents::HookCheck::Status;
using dashboard::WindowColor;

constexpr double scale = 2;

const ui::ViewRenderer& renderer() { return ui::testing::brandRenderer(TOVIX_FONTS_DIR); }

bool near(const QImage& image, ui::Point point, ui::Color colour) {
  const QColor c = image.pixelColor(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
  const auto close = [](double x, double y) { return std::abs(x - y) <= 2.0 / 255; };
  return close(c.redF(), colour.red) && close(c.greenF(), colour.green) && close(c.blueF(), colour.blue);
}

ConnectionDoctorCardModel withRows(std::vector<agents::HookCheck> rows) {
  return {.phase = ConnectionDoctorCardModel::Phase::results, .checks = std::move(rows), .canSendReport = true};
}

TEST(ConnectionDoctorCardSnapshots, ResultsWithIssuesAndASentReport) {
  auto issues = withRows({{"server_running", "Tovix is listening", Status::ok, "Ready for your agents (port 45832)"},
                          {"port_match", "Agents can find Tovix", Status::error,
                           "Agents do not know where to reach Tovix (port 45832). Repair fixes it."},
                          {"claude_process", "Agents running now", Status::warning, "No agent is running right now"}});
  issues.repairError = "Codex: could not write its settings";
  auto sent = withRows({{"server_running", "Tovix is listening", Status::ok, "Ready for your agents (port 45832)"},
                        {"port_match", "Agents can find Tovix", Status::ok, "Agents and Tovix agree on port 45832"}});
  sent.reportCode = "AB12CD";

  const struct {
    const char* name;
    ConnectionDoctorCardModel model;
    // The first status mark of this label, filled with this colour.
    const char* mark;
    ui::Color fill;
  } shots[] = {
      {"connection_doctor_results_with_issues", issues, "Error", WindowColor::pink},
      {"connection_doctor_results_sent", sent, "OK", WindowColor::ink},
  };
  for (const auto& shot : shots) {
    const ui::View view = ui::ZStack({ui::Rectangle().foregroundColor(WindowColor::chip),
                                      ConnectionDoctorCard{shot.model, {}}.view().padding(20)})
                              .environment(dashboard::windowSnapshotMode, true);
    const ui::Size size{560, 720};
    const std::filesystem::path png = std::string(TOVIX_SNAPSHOT_DIR) + "/" + shot.name + ".png";
    const QImage image = ui::testing::writeSnapshot(renderer(), view, size, png, scale);
    ASSERT_FALSE(image.isNull()) << shot.name;
    EXPECT_TRUE(std::filesystem::is_regular_file(png)) << shot.name;

    const auto tree = renderer().layOut(view, size);
    const auto* mark = tree.find(ui::query::accessibilityLabel(shot.mark));
    ASSERT_TRUE(mark) << shot.name;
    const auto frame = mark->frame();
    EXPECT_TRUE(near(image, {frame.x + 3, frame.y + frame.height / 2}, shot.fill)) << shot.name;
  }
}

}  // namespace
}  // namespace tovix::doctor
