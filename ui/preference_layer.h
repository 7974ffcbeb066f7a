#pragma once

#include <functional>

#include "ui/layout_node.h"
#include "ui/node.h"
#include "ui/preference.h"
#include "ui/view.h"

namespace tovix::ui {

// `view` with a layer in front of it that `body` builds, once `view` is laid
// out, from the laid-out `view`, whose frame the layer shares.
inline View overlayFromLayout(const View& view, std::function<View(const LayoutNode& content)> body,
                              Alignment alignment = {}) {
  return View(
      std::make_shared<const Node>(Node{Role::modifier, modifier::LateLayer{std::move(body), alignment}, {view}}));
}

// `view` with a layer in front of it that is built, once `view` is laid out,
// from the value of `key` collected inside `view`. `body` also gets the laid-out
// `view`, whose frame the layer shares, to resolve anchors. `key` must outlive
// the view.
template <class T>
View overlayPreferenceValue(const View& view, const PreferenceKey<T>& key,
                            std::function<View(const T& value, const LayoutNode& content)> body,
                            Alignment alignment = {}) {
  return overlayFromLayout(
      view, [&key, body](const LayoutNode& content) { return body(content.preference(key), content); }, alignment);
}

// `view` whose contributions to `key` stay inside it: the views around it read
// the key's default value from it.
template <class T>
View hidingPreference(const View& view, const PreferenceKey<T>& key) {
  return View(std::make_shared<const Node>(Node{Role::modifier, modifier::PreferenceBarrier{&key}, {view}}));
}

}  // namespace tovix::ui
