#pragma once

#include <functional>
#include <utility>

#include "apps/hosting/tovix_native_surface_instance.h"

namespace tovix::apps {

// What a native surface shows for one props map.
struct TovixNativeSurfaceContent {
  ui::View view;
  bool redrawsEverySecond = false;
};

// A native surface whose root view is rebuilt from every new props map by
// the content function it was made with; geometry changes leave it as it is.
class TovixHostedNativeSurface final : public TovixNativeSurfaceInstance {
 public:
  using Content = std::function<TovixNativeSurfaceContent(const agents::AnyCodable::Map& props)>;

  TovixHostedNativeSurface(Content content, const agents::AnyCodable::Map& props)
      : content_(std::move(content)), current_(content_(props)) {}

  ui::View view() const override { return current_.view; }
  bool redrawsEverySecond() const override { return current_.redrawsEverySecond; }
  void update(const agents::AnyCodable::Map& props) override { current_ = content_(props); }
  void update(const TovixAppSurfaceGeometry&) override {}

 private:
  Content content_;
  TovixNativeSurfaceContent current_;
};

}  // namespace tovix::apps
