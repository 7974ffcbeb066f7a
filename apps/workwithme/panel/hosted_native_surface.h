#pragma once

#include <functional>
#include <utility>

#include "agents/any_codable.h"
#include "ui/view.h"

namespace tovix::apps::panel {

// What a native surface shows for one props map.
struct NativeSurfaceContent {
  ui::View view;
  // The host draws the view again every second while this holds (a countdown runs).
  bool redrawsEverySecond = false;
};

// A native surface the host mounts: its root view, rebuilt from every new
// props map by the content function it was made with.
class HostedNativeSurface {
 public:
  using Content = std::function<NativeSurfaceContent(const agents::AnyCodable::Map& props)>;

  HostedNativeSurface(Content content, const agents::AnyCodable::Map& props)
      : content_(std::move(content)), current_(content_(props)) {}

  const ui::View& view() const { return current_.view; }
  bool redrawsEverySecond() const { return current_.redrawsEverySecond; }
  // Replaces the root view with the one built from `props`.
  void update(const agents::AnyCodable::Map& props) { current_ = content_(props); }

 private:
  Content content_;
  NativeSurfaceContent current_;
};

}  // namespace tovix::apps::panel
