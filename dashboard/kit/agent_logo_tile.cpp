#include "dashboard/kit/agent_logo_tile.h"

#include <string>

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_radius.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

using agents::AgentSource;

struct TileMetrics {
  double side;
  double radius;
};

TileMetrics metrics(AgentLogoTileSize size) {
  switch (size) {
    case AgentLogoTileSize::small:
      return {24, WindowRadius::tag};
    case AgentLogoTileSize::footer:
      return {22, WindowRadius::tag};
    case AgentLogoTileSize::large:
      return {40, WindowRadius::control};
    case AgentLogoTileSize::regular:
      break;
  }
  return {30, WindowRadius::logo};
}

double logoScale(AgentSource source) {
  const bool padded =
      source == AgentSource::claudeCode || source == AgentSource::codex || source == AgentSource::cursor;
  return padded ? 1.15 : 1;
}

}  // namespace

std::string_view AgentLogoTile::accessibilityLabel(AgentSource source) {
  switch (source) {
    case AgentSource::claudeCode:
      return "Claude Code";
    case AgentSource::codex:
      return "Codex";
    case AgentSource::kimiCode:
      return "Kimi Code";
    case AgentSource::grokBuild:
      return "Grok Build";
    case AgentSource::openCode:
      return "OpenCode";
    case AgentSource::cursor:
      return "Cursor";
    case AgentSource::hermes:
      return "Hermes";
    case AgentSource::unknown:
      break;
  }
  return "Agent";
}

ui::View AgentLogoTile::view() const {
  const TileMetrics m = metrics(size);
  const ui::Shape shape{ui::ShapeKind::roundedRectangle, m.radius, true};
  const double logoSide = m.side * logoScale(source);
  ui::View content = logo ? ui::Image(*logo).frame(ui::FixedFrame{.width = logoSide, .height = logoSide})
                          : ui::Symbol("terminal")
                                .font(ui::Font{"", m.side * 0.45, ui::FontWeight::semibold})
                                .foregroundColor(WindowColor::ink);
  if (dimmed && (source == AgentSource::kimiCode || source == AgentSource::openCode)) {
    content = ui::colorInvert(content);
  }
  const ui::View framed = content.frame(ui::FixedFrame{.width = m.side, .height = m.side})
                              .background(ui::ShapeView(shape).foregroundColor(WindowColor::white))
                              .clipShape(shape)
                              .overlay(ui::StrokeBorder(shape, 1).foregroundColor(WindowColor::border));
  ui::View tile = ui::grayscale(framed, dimmed ? 1 : 0).opacity(dimmed ? 0.3 : 1);
  if (attention) {
    // The ring reaches 2 beyond the 9-point disc, which is what is aligned.
    const ui::View dot =
        ui::Circle()
            .foregroundColor(WindowColor::pink)
            .frame(ui::FixedFrame{.width = 9, .height = 9})
            .overlay(ui::StrokeBorder({ui::ShapeKind::circle}, 2).foregroundColor(WindowColor::white).padding(-2));
    tile = tile.overlay(dot.offset(3, -3), ui::Alignment::topTrailing());
  }
  return tile.accessibilityLabel(std::string(accessibilityLabel(source)));
}

}  // namespace tovix::dashboard
