#pragma once

#include <limits>
#include <optional>

namespace tovix::ui {

inline constexpr double infinity = std::numeric_limits<double>::infinity();

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0;
  double height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  Point origin() const { return {x, y}; }
  Size size() const { return {width, height}; }
  bool contains(Point p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

// What a parent offers a child. An absent dimension asks for the child's ideal
// size; zero and infinity ask for its minimum and maximum.
struct ProposedSize {
  std::optional<double> width;
  std::optional<double> height;
  bool operator==(const ProposedSize&) const = default;
};

enum class Edge { top = 1, leading = 2, bottom = 4, trailing = 8 };

// A set of edges, combined with |.
struct Edges {
  unsigned bits = 0;
  constexpr Edges(Edge edge) : bits(static_cast<unsigned>(edge)) {}
  constexpr explicit Edges(unsigned b) : bits(b) {}
  constexpr bool has(Edge edge) const { return (bits & static_cast<unsigned>(edge)) != 0; }
  static constexpr Edges all() { return Edges(15u); }
  static constexpr Edges horizontal() { return Edges(10u); }
  static constexpr Edges vertical() { return Edges(5u); }
};

constexpr Edges operator|(Edges a, Edges b) { return Edges(a.bits | b.bits); }

struct EdgeInsets {
  double top = 0;
  double leading = 0;
  double bottom = 0;
  double trailing = 0;

  static EdgeInsets on(Edges edges, double length) {
    return {edges.has(Edge::top) ? length : 0, edges.has(Edge::leading) ? length : 0,
            edges.has(Edge::bottom) ? length : 0, edges.has(Edge::trailing) ? length : 0};
  }
  double horizontal() const { return leading + trailing; }
  double vertical() const { return top + bottom; }
  bool operator==(const EdgeInsets&) const = default;
};

}  // namespace tovix::ui
