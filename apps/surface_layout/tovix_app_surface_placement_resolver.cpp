#include "apps/surface_layout/tovix_app_surface_placement_resolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace tovix::apps {

namespace {

using Rect = TovixAppSurfaceRect;
using Preference = TovixAppSurfacePlacementPreference;
using Resolver = TovixAppSurfacePlacementResolver;

enum class Edge { top, right, bottom, left };

struct Gaps {
  double main = Resolver::defaultGap;
  double cross = 0;
  double x = 0;
  double y = 0;
};

Gaps gapsOf(const std::optional<TovixAppSurfaceOffset>& offset) {
  if (!offset) return {};
  return {offset->main.value_or(Resolver::defaultGap), offset->cross.value_or(0), offset->x.value_or(0),
          offset->y.value_or(0)};
}

// The side and alignment names of a concrete preference.
std::pair<const char*, const char*> sideAndAlign(Preference preference) {
  switch (preference) {
    case Preference::top: return {"top", "center"};
    case Preference::topStart: return {"top", "start"};
    case Preference::topEnd: return {"top", "end"};
    case Preference::right: return {"right", "center"};
    case Preference::rightStart: return {"right", "start"};
    case Preference::rightEnd: return {"right", "end"};
    case Preference::bottom: return {"bottom", "center"};
    case Preference::bottomStart: return {"bottom", "start"};
    case Preference::bottomEnd: return {"bottom", "end"};
    case Preference::left: return {"left", "center"};
    case Preference::leftStart: return {"left", "start"};
    case Preference::leftEnd: return {"left", "end"};
    case Preference::auto_:
    case Preference::center: break;
  }
  return {"over", "center"};
}

Preference centred(Edge edge) {
  constexpr Preference kCentred[] = {Preference::top, Preference::right, Preference::bottom, Preference::left};
  return kCentred[static_cast<int>(edge)];
}

std::optional<Edge> edgeOf(Preference preference) {
  const std::string side = sideAndAlign(preference).first;
  if (side == "top") return Edge::top;
  if (side == "right") return Edge::right;
  if (side == "bottom") return Edge::bottom;
  if (side == "left") return Edge::left;
  return std::nullopt;
}

Preference opposite(Preference preference) {
  switch (preference) {
    case Preference::top: return Preference::bottom;
    case Preference::topStart: return Preference::bottomStart;
    case Preference::topEnd: return Preference::bottomEnd;
    case Preference::bottom: return Preference::top;
    case Preference::bottomStart: return Preference::topStart;
    case Preference::bottomEnd: return Preference::topEnd;
    case Preference::right: return Preference::left;
    case Preference::rightStart: return Preference::leftStart;
    case Preference::rightEnd: return Preference::leftEnd;
    case Preference::left: return Preference::right;
    case Preference::leftStart: return Preference::rightStart;
    case Preference::leftEnd: return Preference::rightEnd;
    case Preference::auto_:
    case Preference::center: break;
  }
  return preference;
}

Rect defaultMascotFrame(const Rect& insetScreen) {
  const double side = std::min(180.0, 0.16 * std::max(1.0, insetScreen.extentX()));
  return {insetScreen.maxX() - side - 48, insetScreen.minY() + 48, side, side};
}

Rect anchorRect(TovixAppSurfaceAnchor anchor, const Rect& mascot) {
  switch (anchor) {
    case TovixAppSurfaceAnchor::mascotCenter: return {mascot.midX(), mascot.midY(), 0, 0};
    case TovixAppSurfaceAnchor::mascotHead:
      return {mascot.minX() + 0.25 * mascot.extentX(), mascot.minY() + 0.66 * mascot.extentY(),
              0.5 * mascot.extentX(), 0.22 * mascot.extentY()};
    case TovixAppSurfaceAnchor::mascotBounds: break;
  }
  return mascot;
}

Preference preferredAutoPlacement(const Rect& anchor, TovixSurfaceContentSize size, const Rect& screen,
                                  TovixSurfacePlacementKind kind) {
  // Indexed by Edge.
  const std::array<double, 4> room{screen.maxY() - anchor.maxY(), screen.maxX() - anchor.maxX(),
                                   anchor.minY() - screen.minY(), anchor.minX() - screen.minX()};
  const std::array<double, 4> needed{size.height + Resolver::defaultGap, size.width + Resolver::defaultGap,
                                     size.height + Resolver::defaultGap, size.width + Resolver::defaultGap};
  std::array<Edge, 4> order{Edge::top, Edge::bottom, Edge::right, Edge::left};
  if (kind == TovixSurfacePlacementKind::beside) {
    order = anchor.midX() > screen.midX() ? std::array{Edge::top, Edge::left, Edge::right, Edge::bottom}
                                          : std::array{Edge::top, Edge::right, Edge::left, Edge::bottom};
  }
  for (const auto edge : order) {
    if (room[static_cast<int>(edge)] >= needed[static_cast<int>(edge)]) return centred(edge);
  }
  auto best = Edge::top;
  for (const auto edge : {Edge::bottom, Edge::right, Edge::left}) {
    if (room[static_cast<int>(edge)] > room[static_cast<int>(best)]) best = edge;
  }
  return centred(best);
}

Rect frameFor(Preference preference, TovixSurfaceContentSize size, const Rect& p, const Gaps& gaps) {
  const double w = size.width;
  const double h = size.height;
  const auto [side, align] = sideAndAlign(preference);
  const std::string s = side;
  const std::string a = align;
  if (preference == Preference::center || preference == Preference::auto_) {
    return {p.midX() - w / 2 + gaps.x, p.midY() - h / 2 + gaps.y, w, h};
  }
  if (s == "top" || s == "bottom") {
    const double x = (a == "start" ? p.minX() : a == "end" ? p.maxX() - w : p.midX() - w / 2) + gaps.cross;
    return {x, s == "top" ? p.maxY() + gaps.main : p.minY() - h - gaps.main, w, h};
  }
  const double y = (a == "start" ? p.maxY() - h : a == "end" ? p.minY() : p.midY() - h / 2) + gaps.cross;
  return {s == "right" ? p.maxX() + gaps.main : p.minX() - w - gaps.main, y, w, h};
}

bool overflows(const Rect& frame, const Rect& screen) {
  return frame.minX() < screen.minX() || frame.maxX() > screen.maxX() || frame.minY() < screen.minY() ||
         frame.maxY() > screen.maxY();
}

std::optional<std::pair<Rect, Preference>> nativeHUDFallbackPlacement(Preference from, TovixSurfaceContentSize size,
                                                                      const Rect& anchor, const Rect& screen,
                                                                      const Gaps& gaps) {
  const auto h1 = anchor.midX() > screen.midX() ? Edge::left : Edge::right;
  const auto h2 = h1 == Edge::left ? Edge::right : Edge::left;
  std::array<Edge, 3> candidates{};
  switch (*edgeOf(from)) {
    case Edge::top: candidates = {h1, h2, Edge::bottom}; break;
    case Edge::bottom: candidates = {h1, h2, Edge::top}; break;
    case Edge::right: candidates = {Edge::left, Edge::top, Edge::bottom}; break;
    case Edge::left: candidates = {Edge::right, Edge::top, Edge::bottom}; break;
  }
  for (const auto edge : candidates) {
    const auto frame = frameFor(centred(edge), size, anchor, gaps);
    if (screen.contains(frame)) return std::pair{frame, centred(edge)};
  }
  return std::nullopt;
}

std::pair<Rect, Preference> frameAfterFlipIfNeeded(const Rect& frame, Preference preference,
                                                   TovixSurfacePlacementKind kind, TovixSurfaceContentSize size,
                                                   const Rect& anchor, const Rect& screen, const Gaps& gaps,
                                                   TovixAppSurfaceCollision collision) {
  const bool flipShift = collision == TovixAppSurfaceCollision::flipShift;
  if ((collision != TovixAppSurfaceCollision::flip && !flipShift) || preference == Preference::center ||
      !overflows(frame, screen)) {
    return {frame, preference};
  }
  if (kind == TovixSurfacePlacementKind::beside) {
    if (auto fallback = nativeHUDFallbackPlacement(preference, size, anchor, screen, gaps)) return *fallback;
  }
  const auto flipped = opposite(preference);
  const auto flippedFrame = frameFor(flipped, size, anchor, gaps);
  if (flipShift || screen.contains(flippedFrame)) return {flippedFrame, flipped};
  return {frame, preference};
}

std::string trackText(const TovixAppSurfaceDeclaration& declaration) {
  const bool detached = declaration.presentation && declaration.presentation->track == TovixAppSurfaceTrack::detach;
  return detached ? "detach" : "follow";
}

}  // namespace

double TovixAppSurfacePlacementResolver::boundedPriority(std::optional<double> priority) {
  if (!priority || !std::isfinite(*priority)) return defaultPriority;
  return std::clamp(*priority, 0.0, 100.0);
}

TovixSurfaceContentSize TovixAppSurfacePlacementResolver::surfaceSize(const TovixAppSurfaceDeclaration& declaration) {
  std::optional<TovixAppSurfaceSize> size;
  if (declaration.presentation) size = declaration.presentation->size;
  const double width = size && size->maxWidth ? *size->maxWidth : defaultWidth;
  const double height = size && size->maxHeight ? *size->maxHeight : defaultHeight;
  return {std::min(std::max(width, 1.0), maxWidth), std::min(std::max(height, 1.0), maxHeight)};
}

TovixAppSurfaceRect TovixAppSurfacePlacementResolver::clamp(const TovixAppSurfaceRect& rect,
                                                          const TovixAppSurfaceRect& bounds) {
  const auto axis = [](double origin, double extent, double min, double max, double mid) {
    if (extent >= max - min) return mid - extent / 2;
    return std::min(max - extent, std::max(origin, min));
  };
  return {axis(rect.minX(), rect.extentX(), bounds.minX(), bounds.maxX(), bounds.midX()),
          axis(rect.minY(), rect.extentY(), bounds.minY(), bounds.maxY(), bounds.midY()), rect.extentX(),
          rect.extentY()};
}

TovixAppSurfaceResolvedPlacement TovixAppSurfacePlacementResolver::resolve(
    const TovixAppSurfaceDeclaration& declaration, const std::optional<TovixAppSurfaceRect>& mascotFrame,
    const TovixAppSurfaceRect& screenFrame) {
  const auto intent = declaration.placementIntent();
  const auto archetype = declaration.archetype();
  const auto kind = archetypePolicy(archetype).placement;
  const auto size = surfaceSize(declaration);
  const auto screen = screenFrame.insetBy(screenInset);
  const auto mascot = mascotFrame ? *mascotFrame : defaultMascotFrame(screen);
  const auto anchor = anchorRect(intent.anchor, mascot);
  const auto placementAnchor = kind == TovixSurfacePlacementKind::over ? anchor : mascot;
  const auto gaps = gapsOf(intent.offset);

  auto preference = intent.preference;
  if (preference == Preference::auto_) preference = preferredAutoPlacement(placementAnchor, size, screen, kind);
  auto collision = intent.collision;
  if (archetype == TovixSurfaceArchetype::decoration && preference == Preference::center) {
    collision = TovixAppSurfaceCollision::none;
  }
  auto [frame, finalPreference] =
      frameAfterFlipIfNeeded(frameFor(preference, size, placementAnchor, gaps), preference, kind, size,
                             placementAnchor, screen, gaps, collision);
  if (collision == TovixAppSurfaceCollision::shift || collision == TovixAppSurfaceCollision::flipShift ||
      collision == TovixAppSurfaceCollision::clamp) {
    frame = clamp(frame, screen);
  }
  const auto [side, align] = sideAndAlign(finalPreference);
  const std::string preferenceName(kTovixAppSurfacePlacementPreferenceNames.name(finalPreference));
  return {frame,
          {.anchor = std::string(kTovixAppSurfaceAnchorNames.name(intent.anchor)),
           .side = side,
           .align = align,
           .track = trackText(declaration),
           .priority = boundedPriority(intent.priority),
           .screen = screenFrame,
           .anchorRect = anchor,
           .frame = frame,
           .debugReasons = {"resolved:" + preferenceName}}};
}

std::optional<TovixAppSurfaceResolvedPlacement> TovixAppSurfacePlacementResolver::dockPlacement(
    const TovixAppSurfaceDeclaration& declaration, const TovixAppSurfaceRect& mascotFrame,
    const std::optional<TovixAppSurfaceRect>& statsFrame, TovixSurfaceContentSize contentSize,
    const TovixAppSurfaceRect& screenFrame, const TovixSurfaceDockLayoutPolicy& dockLayout) {
  if (!dockLayout) return std::nullopt;
  const auto layout = dockLayout(mascotFrame, statsFrame, contentSize, screenFrame);
  if (!layout) return std::nullopt;
  const auto intent = declaration.placementIntent();
  const std::string side(kTovixAppSurfaceSideNames.name(layout->side));
  return TovixAppSurfaceResolvedPlacement{
      layout->frame,
      {.anchor = std::string(kTovixAppSurfaceAnchorNames.name(intent.anchor)),
       .side = side,
       .align = "center",
       .track = trackText(declaration),
       .priority = boundedPriority(intent.priority),
       .screen = screenFrame,
       .anchorRect = mascotFrame,
       .frame = layout->frame,
       .debugReasons = {"dock:hud", "side:" + side}}};
}

}  // namespace tovix::apps
