#include "ui/animator.h"

#include <string>
#include <vector>

#include "ui/layout_node.h"
#include "ui/modifier.h"
#include "ui/node.h"
#include "ui/transition.h"

namespace tovix::ui {
namespace {

double mix(double a, double b, double t) { return a + (b - a) * t; }
Point mix(Point a, Point b, double t) { return {mix(a.x, b.x, t), mix(a.y, b.y, t)}; }
Rect mix(Rect a, Rect b, double t) {
  return {mix(a.x, b.x, t), mix(a.y, b.y, t), mix(a.width, b.width, t), mix(a.height, b.height, t)};
}
Color mix(Color a, Color b, double t) {
  return {mix(a.red, b.red, t), mix(a.green, b.green, t), mix(a.blue, b.blue, t), mix(a.opacity, b.opacity, t)};
}

bool sameVerbs(const Path& a, const Path& b) {
  if (a.elements.size() != b.elements.size()) return false;
  for (size_t i = 0; i < a.elements.size(); ++i) {
    if (a.elements[i].verb != b.elements[i].verb) return false;
  }
  return true;
}

// Paths of other verbs keep `b`; the caller has checked with sameVerbs where it matters.
Path mix(const Path& a, const Path& b, double t) {
  if (!sameVerbs(a, b)) return b;
  Path mixed = b;
  for (size_t i = 0; i < mixed.elements.size(); ++i) {
    for (int p = 0; p < 3; ++p) mixed.elements[i].points[p] = mix(a.elements[i].points[p], b.elements[i].points[p], t);
  }
  return mixed;
}

struct Mixer {
  double t;

  draw::Fill operator()(const draw::Fill& a, draw::Fill b) const {
    if (!sameVerbs(a.path, b.path)) return b;
    return {mix(a.path, b.path, t), mix(a.color, b.color, t)};
  }
  draw::Stroke operator()(const draw::Stroke& a, draw::Stroke b) const {
    if (!sameVerbs(a.path, b.path)) return b;
    return {mix(a.path, b.path, t), mix(a.color, b.color, t), mix(a.lineWidth, b.lineWidth, t)};
  }
  draw::TextRun operator()(const draw::TextRun& a, draw::TextRun b) const {
    if (a.text != b.text || !(a.font == b.font)) return b;
    b.origin = mix(a.origin, b.origin, t);
    b.width = mix(a.width, b.width, t);
    b.color = mix(a.color, b.color, t);
    return b;
  }
  draw::Named operator()(const draw::Named& a, draw::Named b) const {
    if (a.name != b.name || a.symbol != b.symbol) return b;
    b.rect = mix(a.rect, b.rect, t);
    b.color = mix(a.color, b.color, t);
    return b;
  }
  draw::PushOpacity operator()(const draw::PushOpacity& a, const draw::PushOpacity& b) const {
    return {mix(a.value, b.value, t)};
  }
  draw::PushClip operator()(const draw::PushClip& a, const draw::PushClip& b) const { return {mix(a.path, b.path, t)}; }
  draw::PushScale operator()(const draw::PushScale& a, const draw::PushScale& b) const {
    return {mix(a.anchor, b.anchor, t), mix(a.x, b.x, t), mix(a.y, b.y, t)};
  }
  draw::PushRotation operator()(const draw::PushRotation& a, const draw::PushRotation& b) const {
    return {mix(a.anchor, b.anchor, t), mix(a.radians, b.radians, t)};
  }
  draw::PushShadow operator()(const draw::PushShadow& a, const draw::PushShadow& b) const {
    return {mix(a.color, b.color, t), mix(a.radius, b.radius, t), mix(a.x, b.x, t), mix(a.y, b.y, t)};
  }
  draw::Pop operator()(const draw::Pop&, const draw::Pop&) const { return {}; }
};

void collectAnimated(const LayoutNode& node, std::vector<const modifier::Animated*>& out) {
  if (const auto* m = std::get_if<Modifier>(&node.node().content)) {
    if (const auto* animated = std::get_if<modifier::Animated>(m)) out.push_back(animated);
  }
  for (const auto& child : node.children()) collectAnimated(*child, out);
}

}  // namespace

DisplayList interpolate(const DisplayList& from, const DisplayList& to, double progress) {
  if (from.commands.size() != to.commands.size()) return to;
  DisplayList mixed;
  mixed.commands.reserve(to.commands.size());
  for (size_t i = 0; i < to.commands.size(); ++i) {
    const DrawCommand& a = from.commands[i];
    const DrawCommand& b = to.commands[i];
    if (a.index() != b.index()) return to;
    mixed.commands.push_back(std::visit(
        [&](const auto& target) -> DrawCommand {
          return Mixer{progress}(std::get<std::decay_t<decltype(target)>>(a), target);
        },
        b));
  }
  return mixed;
}

std::optional<Animation> changedValueAnimation(const LayoutNode* previous, const LayoutNode& next) {
  if (!previous) return std::nullopt;
  std::vector<const modifier::Animated*> before;
  std::vector<const modifier::Animated*> after;
  collectAnimated(*previous, before);
  collectAnimated(next, after);
  for (size_t i = 0; i < after.size() && i < before.size(); ++i) {
    if (after[i]->animation && after[i]->value != before[i]->value) return after[i]->animation;
  }
  return std::nullopt;
}

void Animator::change(DisplayList next, std::optional<Animation> animation, bool reduceMotion, double now) {
  if (animation && !reduceMotion) {
    from_ = frame(now);
    animation_ = animation;
    start_ = now;
  } else {
    animation_.reset();
  }
  to_ = std::move(next);
}

DisplayList Animator::frame(double now) const {
  if (!isRunning(now)) return to_;
  return interpolateWithTransitions(from_, to_, animation_->progress(now - start_));
}

bool Animator::isRunning(double now) const {
  return animation_ && (animation_->repeatsForever || now - start_ < animation_->duration);
}

}  // namespace tovix::ui
