#pragma once

#include <functional>

#include "ui/layout_node.h"
#include "ui/node.h"
#include "ui/preference.h"
#include "ui/view.h"

namespace tovix::ui {

// `view` with a layer in front of it that is built, once `view` is laid out,
// from the value of `key` collected inside `view`. `body` also gets the laid-out
// `view`, whose frame the layer shares, to resolve anchors. `key` must outlive
// the view.
template <class T>
View overlayPreferenceValue(const View& view, const PreferenceKey<T>& key,
                            std::function<View(const T& value, const LayoutNode& content)> body,
                            Alignment alignment = {}) {
  modifier::LateLayer layer{[&key, body](const LayoutNode& content) { return body(content.preference(key), content); },
                            alignment};
  return View(std::make_shared<const Node>(Node{Role::modifier, std::move(layer), {view}}));
}

// `view` whose contributions to `key` stay inside it: the views around it read
// the key's default value from it.
template <class T>
View hidingPreference(const View& view, const PreferenceKey<T>& key) {
  return View(std::make_shared<const Node>(Node{Role::modifier, modifier::PreferenceBarrier{&key}, {view}}));
}

}  // namespace tovix::ui
