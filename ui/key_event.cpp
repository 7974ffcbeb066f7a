#include "ui/key_event.h"

#include <vector>

#include "ui/layout_node.h"

namespace tovix::ui {

namespace {

const PreferenceKey<std::vector<KeyDownHandler>> keyDownHandlers{
    {}, [](std::vector<KeyDownHandler> all, std::vector<KeyDownHandler> next) {
      all.insert(all.end(), next.begin(), next.end());
      return all;
    }};

}  // namespace

View onKeyDown(const View& view, KeyDownHandler handler) {
  return view.preference(keyDownHandlers, std::vector<KeyDownHandler>{std::move(handler)});
}

bool dispatchKeyDown(const LayoutNode& root, const KeyEvent& event) {
  const std::vector<KeyDownHandler> handlers = root.preference(keyDownHandlers);
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
    if ((*it)(event)) return true;
  }
  return false;
}

}  // namespace tovix::ui
