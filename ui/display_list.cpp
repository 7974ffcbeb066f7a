#include "ui/display_list.h"

#include "ui/layout_node.h"
#include "ui/text_style.h"
#include "ui/view_path.h"

namespace tovix::ui {

namespace {

class Recorder {
 public:
  explicit Recorder(const DrawingStyle& style) : style_(style) {}

  void visit(const LayoutNode& node) {
    if (const auto* modifier = std::get_if<Modifier>(&node.node().content)) {
      visitModifier(node, *modifier);
      return;
    }
    drawLeaf(node);
    for (const auto& child : node.children()) visit(*child);
  }

  DisplayList list;

 private:
  void visitModifier(const LayoutNode& node, const Modifier& modifier) {
    const auto& children = node.children();
    const auto* layer = std::get_if<modifier::Layer>(&modifier);
    if (layer && layer->behind) {
      visit(*children[1]);
      visit(*children[0]);
      return;
    }
    const std::size_t begin = list.commands.size();
    int pushed = push(node, modifier);
    for (const auto& child : children) visit(*child);
    for (int i = 0; i < pushed; ++i) emit(draw::Pop{});
    if (const auto* identity = std::get_if<modifier::Identity>(&modifier)) {
      list.groups.push_back({identity->id, begin, list.commands.size(), node.frame(), transitionOf(node)});
    }
    if (const auto* animated = std::get_if<modifier::Animated>(&modifier)) {
      list.animated.push_back(
          {pathKey(pathOf(node)), begin, list.commands.size(), animated->animation, animated->value});
    }
  }

  int push(const LayoutNode& node, const Modifier& modifier) {
    const Rect frame = node.frame();
    if (const auto* opacity = std::get_if<modifier::Opacity>(&modifier)) {
      emit(draw::PushOpacity{opacity->value});
      return 1;
    }
    if (const auto* clip = std::get_if<modifier::Clip>(&modifier)) {
      emit(draw::PushClip{shapePath(clip->shape, frame)});
      return 1;
    }
    if (const auto* scale = std::get_if<modifier::Scale>(&modifier)) {
      emit(draw::PushScale{{frame.x + frame.width / 2, frame.y + frame.height / 2}, scale->x, scale->y});
      return 1;
    }
    if (const auto* rotation = std::get_if<modifier::Rotation>(&modifier)) {
      emit(draw::PushRotation{{frame.x + frame.width / 2, frame.y + frame.height / 2}, rotation->radians});
      return 1;
    }
    if (const auto* shadow = std::get_if<modifier::Shadow>(&modifier)) {
      emit(draw::PushShadow{shadow->color, shadow->radius, shadow->x, shadow->y});
      return 1;
    }
    if (const auto* filter = std::get_if<modifier::ColorFilter>(&modifier)) {
      emit(draw::PushFilter{filter->grayscale, filter->invert});
      return 1;
    }
    return 0;
  }

  void drawLeaf(const LayoutNode& node) {
    const Rect frame = node.frame();
    const Color color = node.foregroundColor().value_or(style_.primary);
    switch (node.role()) {
      case Role::shape:
        drawShape(std::get<Shape>(node.node().content), frame, color);
        return;
      case Role::text:
        drawText(node, color);
        return;
      case Role::image:
        if (const auto* bitmap = std::get_if<Bitmap>(&node.node().content)) {
          if (!bitmap->empty()) emit(draw::Bitmap{*bitmap, frame});
          return;
        }
        [[fallthrough]];
      case Role::symbol:
        emit(draw::Named{std::get<NamedContent>(node.node().content).name, frame, node.role() == Role::symbol,
                         node.font(), color});
        return;
      case Role::divider:
        emit(draw::Fill{shapePath({}, frame), style_.separator});
        return;
      default:
        return;
    }
  }

  void drawShape(Shape shape, Rect frame, Color color) {
    if (shape.borderWidth <= 0) {
      emit(draw::Fill{shapePath(shape, frame), color});
      return;
    }
    // A line inside the edge follows an outline moved in by half its width.
    const double half = shape.strokePlacement == StrokePlacement::inside ? shape.borderWidth / 2 : 0;
    shape.cornerRadius = std::max(0.0, shape.cornerRadius - half);
    StrokeTrim trim = shape.trim;
    if (shape.kind == ShapeKind::circle) {
      // A circle's path starts at its top, a quarter turn before its rightmost point.
      trim.from += 0.25;
      trim.to += 0.25;
    }
    emit(draw::Stroke{shapePath(shape, inset(frame, half)), color, shape.borderWidth, trim});
  }

  void drawText(const LayoutNode& node, Color color) {
    const auto& lines = node.lines();
    if (lines.empty()) return;
    const Rect frame = node.frame();
    double lineHeight = frame.height / static_cast<double>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].text.empty()) continue;
      emit(draw::TextRun{lines[i].text,
                         {frame.x, frame.y + lineHeight * static_cast<double>(i)},
                         lines[i].width,
                         lineHeight,
                         node.font(),
                         color,
                         node.environment()[tracking]});
    }
  }

  void emit(DrawCommand command) { list.commands.push_back(std::move(command)); }

  const DrawingStyle& style_;
};

}  // namespace

DisplayList record(const LayoutNode& root, const DrawingStyle& style) {
  Recorder recorder(style);
  recorder.visit(root);
  return std::move(recorder.list);
}

}  // namespace tovix::ui
