#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dashboard/kit/window_button_label.h"
#include "dashboard/kit/window_button_style.h"
#include "dashboard/kit/window_card.h"
#include "dashboard/kit/window_check_badge.h"
#include "dashboard/kit/window_chip.h"
#include "dashboard/kit/window_chip_picker.h"
#include "dashboard/kit/window_choice_tile.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_columns.h"
#include "dashboard/kit/window_confirmation.h"
#include "dashboard/kit/window_empty_block.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_facts.h"
#include "dashboard/kit/window_kbd.h"
#include "dashboard/kit/window_message.h"
#include "dashboard/kit/window_modal_card.h"
#include "dashboard/kit/window_modal_header.h"
#include "dashboard/kit/window_modal_layer.h"
#include "dashboard/kit/window_notice_row.h"
#include "dashboard/kit/window_plain_button_style.h"
#include "dashboard/kit/window_popover.h"
#include "dashboard/kit/window_preset.h"
#include "dashboard/kit/window_row.h"
#include "dashboard/kit/window_row_time.h"
#include "dashboard/kit/window_row_title.h"
#include "dashboard/kit/window_segmented.h"
#include "dashboard/kit/window_spinner.h"
#include "dashboard/kit/window_stepper.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_text_editor.h"
#include "dashboard/kit/window_text_field.h"
#include "dashboard/kit/window_toggle.h"
#include "dashboard/kit/window_type.h"
#include "ui/pointer_tracker.h"
#include "ui/qt/testing/brand_renderer.h"
#include "ui/qt/testing/snapshot.h"
#include "ui/view_states.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

using ui::Color;

// One picture of a control: the file it is written to (without ".png"), the
// control, the room it is given in points, and the surface it is drawn on.
// With `pointer`, the control is first laid out as a window shows it, the
// pointer moved to where `pointer` finds in that layout, and the picture is
// the window's next drawing, with the state the control set meanwhile.
struct Shot {
  std::string name;
  ui::View view;
  ui::Size size;
  Color surface = WindowColor::paper;
  std::function<ui::Point(const ui::LayoutTree&)> pointer;
};

constexpr double scale = 2;    // pixels to a point
constexpr double margin = 12;  // around each control, so focus rings and shadows show

// The brand typeface, which scripts/deps fetches.
const ui::ViewRenderer& renderer() { return ui::testing::brandRenderer(TOVIX_FONTS_DIR); }

// `top` laid over the opaque `bottom`.
Color over(Color top, Color bottom) {
  const auto mix = [&](double t, double b) { return t * top.opacity + b * (1 - top.opacity); };
  return {mix(top.red, bottom.red), mix(top.green, bottom.green), mix(top.blue, bottom.blue), 1};
}

// The area, in square points, that `image` paints in `color`, give or take one
// step in each channel.
double coverage(const QImage& image, Color color) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  const auto near = [](int channel, double wanted) { return std::abs(channel - std::lround(wanted * 255)) <= 1; };
  long pixels = 0;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      pixels += qAlpha(line[x]) == 255 && near(qRed(line[x]), color.red) && near(qGreen(line[x]), color.green) &&
                near(qBlue(line[x]), color.blue);
    }
  }
  return static_cast<double>(pixels) / (scale * scale);
}

// `page` drawn as a window draws it after the pointer moved to where `at`
// finds in its first layout, written to `png`; a null image if it could not be written.
QImage writeAfterPointer(const ui::View& page, ui::Size size, const std::function<ui::Point(const ui::LayoutTree&)>& at,
                         const std::filesystem::path& png) {
  ui::ViewStates states;
  ui::PointerTracker pointer;
  const ui::LayoutTree first = renderer().layOut(page, size, {}, &states);
  pointer.move(first, at(first));
  const ui::LayoutTree next = renderer().layOut(page, size, {}, &states);
  QImage image(static_cast<int>(std::ceil(size.width * scale)), static_cast<int>(std::ceil(size.height * scale)),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    renderer().paint(painter, renderer().record(next));
  }
  std::error_code error;
  std::filesystem::create_directories(png.parent_path(), error);
  if (!image.save(QString::fromStdString(png.string()), "PNG")) return {};
  return image;
}

// Draws each shot on its surface into the snapshot folder, checks that this
// run wrote the file and that the control left some mark, and returns the
// images by name.
std::map<std::string, QImage> draw(const std::vector<Shot>& shots) {
  EXPECT_TRUE(ui::testing::brandFonts(TOVIX_FONTS_DIR).hasFace("BricolageGrotesque-Regular"))
      << "no brand fonts in " TOVIX_FONTS_DIR;
  std::map<std::string, QImage> images;
  for (const Shot& shot : shots) {
    const std::filesystem::path png = std::filesystem::path(TOVIX_SNAPSHOT_DIR) / (shot.name + ".png");
    std::error_code ignored;
    std::filesystem::remove(png, ignored);
    const ui::View page = ui::ZStack(ui::Alignment::topLeading(),
                                     {ui::Rectangle().foregroundColor(shot.surface), shot.view.padding(margin)})
                              .environment(windowSnapshotMode, true);
    QImage image = shot.pointer ? writeAfterPointer(page, shot.size, shot.pointer, png)
                                : ui::testing::writeSnapshot(renderer(), page, shot.size, png, scale);
    EXPECT_FALSE(image.isNull()) << shot.name;
    EXPECT_TRUE(std::filesystem::is_regular_file(png)) << shot.name;
    EXPECT_LT(coverage(image, shot.surface), shot.size.width * shot.size.height) << shot.name << " is blank";
    images.emplace(shot.name, std::move(image));
  }
  return images;
}

// A text input as the window shows it while it can be edited: without the
// caret and the focused border the still look always draws.
ui::View live(const ui::View& view) { return view.environment(windowSnapshotMode, false); }

struct ButtonState {
  std::string name;
  bool pressed = false;
  bool hovered = false;
  bool disabled = false;
  bool focused = false;
};

const std::vector<ButtonState> buttonStates = {{"rest"},
                                               {"hover", false, true},
                                               {"pressed", true, true},
                                               {"disabled", false, false, true},
                                               {"focused", false, false, false, true}};

ui::View pushButton(const ui::View& body, const ButtonState& state) {
  return ui::Button(body, [] {}).disabled(state.disabled).focused(state.focused);
}

TEST(KitSnapshots, ButtonsInEveryRoleAndState) {
  using R = WindowButtonRole;
  struct Role {
    std::string name;
    R role;
    Color surface;
  };
  const Role roles[] = {
      {"primary", R::primary, WindowColor::paper}, {"secondary", R::secondary, WindowColor::paper},
      {"dark", R::dark, WindowColor::paper},       {"destructive", R::destructive, WindowColor::paper},
      {"deny", R::deny, WindowColor::ink},         {"raised", R::raised, WindowColor::ink},
      {"link", R::link, WindowColor::paper},       {"muted_link", R::mutedLink, WindowColor::paper},
      {"icon", R::icon, WindowColor::paper},
  };
  std::vector<Shot> shots;
  for (const ButtonState& state : buttonStates) {
    for (const Role& role : roles) {
      const ui::View label = role.role == R::icon ? ui::Symbol("ellipsis") : WindowButtonLabel{"Save"}.view();
      const ui::View body = WindowButtonStyle{role.role}.look({label, state.pressed}, state.hovered);
      shots.push_back({"button_" + role.name + "_" + state.name, pushButton(body, state), {130, 70}, role.surface});
    }
    const ui::View plain = WindowPlainButtonStyle{WindowRadius::control}.makeBody(
        {WindowChip{"Plain", std::nullopt, std::nullopt, WindowChipStyle::grey}.view(), state.pressed});
    shots.push_back({"button_plain_" + state.name, pushButton(plain, state), {110, 56}});
  }
  const auto images = draw(shots);

  EXPECT_GT(coverage(images.at("button_primary_rest"), WindowColor::orange), 1000);
  const QImage& dimmed = images.at("button_primary_disabled");
  EXPECT_LT(coverage(dimmed, WindowColor::orange), 1) << "a disabled face is faded";
  EXPECT_GT(coverage(dimmed, over(WindowColor::orange.withOpacity(0.45), WindowColor::paper)), 1000);
  EXPECT_LT(coverage(images.at("button_secondary_rest"), WindowColor::orange), 1);
  EXPECT_GT(coverage(images.at("button_secondary_focused"), WindowColor::orange), 200) << "the focus ring";
}

TEST(KitSnapshots, KeyCapsInEachColouring) {
  const ui::View send =
      windowButton({WindowButtonRole::primary}, WindowButtonLabel{"Send", {}, {}, "Enter"}.view(), [] {});
  const auto images = draw({
      {"kbd_plain", WindowKbd{"Esc", 20, WindowKbdStyle::plain}.view(), {70, 44}},
      {"kbd_on_primary", WindowKbd{"Esc", 20, WindowKbdStyle::onPrimary}.view(), {70, 44}, WindowColor::orange},
      {"kbd_on_ink", WindowKbd{"Ctrl Shift K", 22, WindowKbdStyle::onInk}.view(), {140, 46}, WindowColor::ink},
      {"kbd_in_primary_button", send, {180, 70}},
  });
  EXPECT_GT(coverage(images.at("kbd_plain"), WindowColor::chip), 100);
  EXPECT_GT(coverage(images.at("kbd_on_primary"), over(Color::white().withOpacity(0.28), WindowColor::orange)), 100);
  EXPECT_GT(coverage(images.at("kbd_on_ink"), WindowColor::raised), 100);
}

TEST(KitSnapshots, CardsRowsAndBlocks) {
  const auto row = [](bool isFirst, std::optional<Color> edge) {
    return WindowRow{isFirst,
                     46,
                     edge,
                     {WindowRowTitle{"Morning stretch", std::string("Every day")}.view(), ui::Spacer(0),
                      WindowRowTime{"09:30", std::string("Next")}.view()}}
        .view();
  };
  WindowCard bordered;
  bordered.content = {WindowRowTitle{"Reminders", std::string("Three today")}.view()};
  WindowCard flat = bordered;
  flat.fill = WindowColor::chip;
  flat.bordered = false;
  const auto block = [](const std::string& title) {
    return ui::Text(title)
        .padding(8)
        .frame(ui::FlexibleFrame{.maxWidth = ui::infinity})
        .background(ui::RoundedRectangle(WindowRadius::kbd).foregroundColor(WindowColor::chip));
  };
  const ui::View columns =
      ui::CustomLayout(std::make_shared<WindowColumns>(
                           std::vector<WindowColumn>{WindowColumn::fixed(120, 80), WindowColumn::flexible(60)}, 12),
                       {block("Fixed"), block("Flexible"), block("Extra")});
  const WindowEmptyBlock empty{WindowArtName::bell, "No reminders yet", "Reminders you add show up here.", {}};
  WindowEmptyBlock emptyWithAction = empty;
  emptyWithAction.action = WindowBlockAction{"Add a reminder", WindowButtonRole::secondary, "plus", [] {}};
  const ui::View retry = windowButton({WindowButtonRole::secondary, WindowButtonSize::small}, ui::Text("Retry"), [] {});

  const auto images = draw({
      {"card_bordered", bordered.view(), {320, 110}},
      {"card_filled", flat.view(), {320, 110}},
      {"row_first", row(true, std::nullopt), {360, 76}},
      {"row_later", row(false, std::nullopt), {360, 76}},
      {"row_marked", row(false, WindowColor::orange), {360, 76}},
      {"columns", columns, {420, 60}},
      {"facts", WindowFacts{{{"Agent", "Claude Code", {}}, {"Folder", "tovix", [] {}}}}.view(), {360, 80}},
      {"empty_block", empty.view(), {360, 240}},
      {"empty_block_with_action", emptyWithAction.view(), {360, 280}},
      {"notice", WindowNoticeRow{"bell", "Reminders are paused", {}, {}, {}}.view(), {400, 70}},
      {"notice_with_detail",
       WindowNoticeRow{"wifi.slash", "Codex is not connected", std::string("Start it once to connect"), {}, retry}
           .view(),
       {600, 90}},
  });
  EXPECT_GT(coverage(images.at("row_marked"), WindowColor::orange), 100) << "the leading edge";
  EXPECT_LT(coverage(images.at("row_first"), WindowColor::orange), 1);
}

TEST(KitSnapshots, TogglesOnOffAndDimmed) {
  const auto toggle = [](bool on, bool dimmed) {
    return WindowToggle{ui::Binding<bool>::constant(on), dimmed, "Sounds"}.view();
  };
  const auto images = draw({
      {"toggle_off", toggle(false, false), {62, 46}},
      {"toggle_on", toggle(true, false), {62, 46}},
      {"toggle_off_dimmed", toggle(false, true), {62, 46}},
      {"toggle_on_dimmed", toggle(true, true), {62, 46}},
  });
  EXPECT_GT(coverage(images.at("toggle_on"), WindowColor::ink), 300) << "the on track";
  EXPECT_LT(coverage(images.at("toggle_off"), WindowColor::ink), 1);
  EXPECT_GT(coverage(images.at("toggle_off"), WindowColor::border), 300) << "the off track";
  EXPECT_LT(coverage(images.at("toggle_on_dimmed"), WindowColor::ink), 1);
  EXPECT_GT(coverage(images.at("toggle_on_dimmed"), over(WindowColor::ink.withOpacity(0.45), WindowColor::paper)), 300);
}

TEST(KitSnapshots, SteppersAtRestHoveredAtTheBoundsAndTyping) {
  const auto stepper = [](int value) {
    return WindowStepper{.value = ui::Binding<int>::constant(value), .range = {0, 59}};
  };
  // The pointer resting on the value, which the stepper keeps as its own hover.
  const auto overTheValue = [](const ui::LayoutTree& tree) {
    const ui::Rect value = tree.find(ui::query::text("30"))->frame();
    return ui::Point{value.x + value.width / 2, value.y + value.height / 2};
  };
  WindowStepper typing = stepper(30);
  typing.typingPreview = "45";
  WindowStepper withUnit = stepper(25);
  withUnit.unit = "min";
  WindowStepper card = stepper(30);
  card.size = WindowStepperSize::stepCard;

  const auto images = draw({
      {"stepper_rest", stepper(30).view(), {140, 58}},
      {"stepper_hovered", stepper(30).view(), {140, 58}, WindowColor::paper, overTheValue},
      {"stepper_at_lower_bound", stepper(0).view(), {140, 58}},
      {"stepper_at_upper_bound", stepper(59).view(), {140, 58}},
      {"stepper_typing", typing.view(), {140, 58}},
      {"stepper_with_unit", withUnit.view(), {170, 58}},
      {"stepper_step_card", card.view(), {260, 60}},
  });
  EXPECT_GT(coverage(images.at("stepper_hovered"), WindowColor::chip), 100) << "the tinted value cell";
  EXPECT_LT(coverage(images.at("stepper_rest"), WindowColor::chip), 20);
  EXPECT_GT(coverage(images.at("stepper_typing"), WindowColor::orange), 50) << "the focus ring";
}

TEST(KitSnapshots, TextInputsEmptyTypedAndFocused) {
  const auto field = [](std::string text, bool focused, std::optional<int> limit = std::nullopt) {
    return WindowTextField{.placeholder = "Name",
                           .text = ui::Binding<std::string>::constant(std::move(text)),
                           .limit = limit,
                           .isFocused = ui::Binding<bool>::constant(focused)}
        .view();
  };
  const auto editor = [](std::string text, bool focused) {
    return WindowTextEditor{.placeholder = "What should the reminder say?",
                            .text = ui::Binding<std::string>::constant(std::move(text)),
                            .isFocused = ui::Binding<bool>::constant(focused)}
        .view();
  };
  const auto images = draw({
      {"text_field_live", live(field("", false)), {320, 64}},
      {"text_field_live_focused", live(field("", true)), {320, 64}},
      {"text_field_placeholder", field("", true), {320, 64}},
      {"text_field_typed_with_counter", field("Stretch", true, 40), {320, 64}},
      {"text_editor_placeholder", editor("", false), {320, 124}},
      {"text_editor_typed_focused",
       editor("Stand up, roll the shoulders\nand look away from the screen.", true),
       {320, 124}},
  });
  EXPECT_GT(coverage(images.at("text_field_live"), WindowColor::border), 300) << "the light border";
  EXPECT_LT(coverage(images.at("text_field_live_focused"), WindowColor::border), 1) << "the ink border replaces it";
  EXPECT_LT(coverage(images.at("text_field_live_focused"), WindowColor::orange), 1);
  EXPECT_GT(coverage(images.at("text_field_placeholder"), WindowColor::orange), 20) << "the caret";
}

TEST(KitSnapshots, SegmentedControlsBySelectionAndStyle) {
  const auto segmented = [](int selected, WindowSegmentedStyle style) {
    const std::vector<WindowSegmentOption<int>> options = {
        {0, "Once", std::string("One run")}, {1, "Daily", std::string("Every day")}, {2, "Weekdays", std::nullopt}};
    return WindowSegmented<int>{options, ui::Binding<int>::constant(selected), style}.view();
  };
  const auto images = draw({
      {"segmented_first", segmented(0, WindowSegmentedStyle::regular), {400, 90}},
      {"segmented_second", segmented(1, WindowSegmentedStyle::regular), {400, 90}},
      {"segmented_none", segmented(-1, WindowSegmentedStyle::regular), {400, 90}},
      {"segmented_inline", segmented(2, WindowSegmentedStyle::inline_), {300, 60}},
  });
  EXPECT_GT(coverage(images.at("segmented_second"), Color::white()), 500) << "the raised segment";
  EXPECT_LT(coverage(images.at("segmented_none"), Color::white()), 20);
}

TEST(KitSnapshots, ChipsInEachStyleSelectedAndPicked) {
  using S = WindowChipStyle;
  const auto chip = [](S style, bool selected) {
    return WindowChip{"Focus", WindowArtName::code, std::nullopt, style, false, selected}.view();
  };
  const WindowChipPicker<int> picker{{{0, "Code", WindowArtName::code, {}, true},
                                      {1, "Music", WindowArtName::music, {}, true},
                                      {2, "Study", WindowArtName::study, {}, false}},
                                     1,
                                     [](const int&) {}};
  const auto images = draw({
      {"chip_plain", chip(S::plain, false), {120, 52}},
      {"chip_on", chip(S::on, false), {120, 52}},
      {"chip_grey", chip(S::grey, false), {120, 52}},
      {"chip_on_orange", chip(S::onOrange, false), {120, 52}, WindowColor::orange},
      {"chip_selected", chip(S::plain, true), {120, 52}},
      {"chip_picker", picker.view(), {340, 60}},
  });
  EXPECT_GT(coverage(images.at("chip_selected"), WindowColor::tint), 100);
  EXPECT_LT(coverage(images.at("chip_plain"), WindowColor::tint), 1);
  EXPECT_GT(coverage(images.at("chip_picker"), WindowColor::tint), 100) << "the picked chip";
}

TEST(KitSnapshots, TilesPresetsAndTheCheckBadge) {
  const ui::View icon = ui::Image("agents/codex").frame(ui::FixedFrame{.width = 40, .height = 40});
  const auto tile = [&](bool selected) {
    return WindowChoiceTile{"Codex", std::string("Connected"), selected, 110, icon}.view();
  };
  const auto preset = [](bool selected) {
    return WindowPreset{"Deep work", std::string("90 min"), {WindowArtName::code, WindowArtName::music}, selected}
        .view();
  };
  const auto images = draw({
      {"choice_tile", tile(false), {200, 134}},
      {"choice_tile_selected", tile(true), {200, 134}},
      {"preset", preset(false), {260, 76}},
      {"preset_selected", preset(true), {260, 76}},
      {"check_badge", WindowCheckBadge{24}.view(), {48, 48}},
  });
  EXPECT_GT(coverage(images.at("choice_tile_selected"), WindowColor::tint), 2000);
  EXPECT_LT(coverage(images.at("choice_tile"), WindowColor::tint), 1);
  EXPECT_GT(coverage(images.at("check_badge"), WindowColor::ink), 200);
}

TEST(KitSnapshots, ModalCardsConfirmationsAndMessages) {
  const auto confirmation = [](WindowConfirmTone tone) {
    return WindowConfirmation{"Delete the reminder?", std::string("It stops at once and cannot be brought back."),
                              "Delete", "Cancel", tone};
  };
  const ui::View header =
      WindowModalHeader{"New reminder", std::string("Pick when it runs"), WindowArtName::bell, [] {}}.view();
  const ui::View body = windowText(ui::Text("The card's content goes here."), WindowType::body)
                            .foregroundColor(WindowColor::muted)
                            .padding({8, 20, 20, 20});
  const ui::View page =
      ui::Text("Page").frame(ui::FixedFrame{.width = 560, .height = 320, .alignment = ui::Alignment::topLeading()});

  const auto images = draw({
      {"modal_card", WindowModalCard{420, std::nullopt, {header, body}}.view(), {460, 220}},
      {"modal_card_accent", WindowModalCard{420, WindowColor::pink, {header, body}}.view(), {460, 220}},
      {"confirmation_primary",
       WindowConfirmationCard{confirmation(WindowConfirmTone::primary), [] {}, [] {}}.view(),
       {460, 230}},
      {"confirmation_destructive",
       WindowConfirmationCard{confirmation(WindowConfirmTone::destructive), [] {}, [] {}}.view(),
       {460, 230}},
      {"message",
       WindowMessageCard{{"saved", "Saved", std::string("Your reminder is on."), "OK"}, [] {}}.view(),
       {460, 200}},
      {"confirmation_presented",
       windowModalLayer(windowConfirmation(page, confirmation(WindowConfirmTone::destructive),
                                           ui::Binding<bool>::constant(true), [] {})),
       {584, 344}},
  });
  EXPECT_GT(coverage(images.at("confirmation_destructive"), WindowColor::danger), 1000) << "band and button";
  EXPECT_LT(coverage(images.at("confirmation_primary"), WindowColor::danger), 1);
  EXPECT_GT(coverage(images.at("confirmation_presented"), over(WindowColor::scrim, WindowColor::paper)), 10000)
      << "the scrim over the page";
}

TEST(KitSnapshots, PopoversClosedAndOpen) {
  const auto presenter = [](bool open) {
    const ui::View source = WindowChip{"Tomorrow", std::nullopt, std::nullopt, WindowChipStyle::grey}.view();
    const ui::View content = ui::VStack({.alignment = ui::HorizontalAlignment::leading},
                                        {ui::Text("Today"), ui::Text("Tomorrow"), ui::Text("Next week")})
                                 .padding(14);
    const ui::View page = ui::VStack(
        {windowPopover(source, ui::Binding<bool>::constant(open), [content] { return content; }), ui::Spacer()});
    return windowModalLayer(page.frame(ui::FixedFrame{.width = 300, .height = 200}));
  };
  const auto images = draw({
      {"popover_closed", presenter(false), {324, 224}},
      {"popover_open", presenter(true), {324, 224}},
  });
  EXPECT_GT(coverage(images.at("popover_open"), Color::white()), 2000) << "the card";
  EXPECT_LT(coverage(images.at("popover_closed"), Color::white()), 1);
}

TEST(KitSnapshots, SpinnersStandStill) {
  const auto images = draw({
      {"spinner", WindowSpinner{20, WindowColor::orange}.view(), {44, 44}},
      {"spinner_large_on_ink", WindowSpinner{28, Color::white()}.view(), {52, 52}, WindowColor::ink},
  });
  EXPECT_GT(coverage(images.at("spinner"), WindowColor::orange), 50);
}

}  // namespace
}  // namespace tovix::dashboard
