#include "ui/symbol_icons.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tovix::ui {

namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// Sorted by symbol name, which the lookup relies on.
constexpr std::array symbolIcons{
    Entry{"arrow.branch", "call_split"},
    Entry{"arrow.clockwise", "refresh"},
    Entry{"arrow.down.circle.fill", "arrow_circle_down"},
    Entry{"arrow.triangle.2.circlepath", "sync"},
    Entry{"arrow.up.forward.square", "open_in_new"},
    Entry{"arrow.up.left.and.arrow.down.right", "open_in_full"},
    Entry{"arrow.up.right", "north_east"},
    Entry{"bell", "notifications_none"},
    Entry{"bell.badge", "notifications_active"},
    Entry{"bell.fill", "notifications"},
    Entry{"bolt.fill", "bolt"},
    Entry{"bolt.horizontal.circle.fill", "offline_bolt"},
    Entry{"c.circle.fill", "copyright"},
    Entry{"calendar", "calendar_today"},
    Entry{"checkmark", "check"},
    Entry{"checkmark.circle.fill", "check_circle"},
    Entry{"checkmark.square.fill", "check_box"},
    Entry{"chevron.down", "expand_more"},
    Entry{"chevron.left", "chevron_left"},
    Entry{"chevron.right", "chevron_right"},
    Entry{"circle", "radio_button_unchecked"},
    Entry{"circle.grid.2x2.fill", "apps"},
    Entry{"clock", "schedule"},
    Entry{"cube.fill", "view_in_ar"},
    Entry{"cursorarrow.click", "ads_click"},
    Entry{"desktopcomputer", "desktop_windows"},
    Entry{"doc.on.doc", "content_copy"},
    Entry{"drop.fill", "water_drop"},
    Entry{"ellipsis", "more_horiz"},
    Entry{"exclamationmark", "priority_high"},
    Entry{"exclamationmark.circle", "error_outline"},
    Entry{"eye", "visibility"},
    Entry{"eye.slash", "visibility_off"},
    Entry{"gearshape", "settings"},
    Entry{"globe", "language"},
    Entry{"hand.point.up.left.fill", "touch_app"},
    Entry{"hand.raised.fill", "back_hand"},
    Entry{"heart.text.square.fill", "monitor_heart"},
    Entry{"minus", "remove"},
    Entry{"moon.stars.fill", "dark_mode"},
    Entry{"music.note", "music_note"},
    Entry{"paperplane", "send"},
    Entry{"pencil", "edit"},
    Entry{"play.fill", "play_arrow"},
    Entry{"plus", "add"},
    Entry{"sparkles", "auto_awesome"},
    Entry{"square", "crop_square"},
    Entry{"square.grid.2x2", "grid_view"},
    Entry{"stethoscope", "medical_services"},
    Entry{"stop.fill", "stop"},
    Entry{"terminal", "terminal"},
    Entry{"terminal.fill", "terminal"},
    Entry{"timer", "timer"},
    Entry{"waveform.path.ecg", "monitor_heart"},
    Entry{"wrench.and.screwdriver", "handyman"},
    Entry{"xmark", "close"},
    Entry{"xmark.circle.fill", "cancel"},
};

static_assert(std::ranges::is_sorted(symbolIcons, {}, &Entry::first));

}  // namespace

std::optional<std::string_view> materialIconFor(std::string_view symbol) {
  const auto* found = std::ranges::lower_bound(symbolIcons, symbol, {}, &Entry::first);
  if (found == symbolIcons.end() || found->first != symbol) return std::nullopt;
  return found->second;
}

}  // namespace tovix::ui
