#pragma once

#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/signal.h"
#include "ui/animator.h"
#include "ui/appearance_tracker.h"
#include "ui/display_list.h"
#include "ui/keyboard_focus.h"
#include "ui/layout_tree.h"
#include "ui/pointer_tracker.h"
#include "ui/qt/qt_clipboard.h"
#include "ui/qt/view_renderer.h"
#include "ui/view_states.h"

namespace tovix::ui {

// A top-level window that shows the view its body returns. It lays the view
// out again when the window is resized, and once on the next loop turn after
// any signal it watches fires or any of its views sets its own state (see
// state.h), however often that happens in between. It follows
// the pointer for the views' hover and press handlers (see pointer_tracker.h);
// a click runs what a tap at that point runs; the wheel scrolls the scroll
// view under the pointer; resting the pointer on a view with help shows the
// help as a tooltip. Key presses go to the views'
// key handlers and the focused text field (see keyboard_focus.h), which cuts,
// copies and pastes through the system clipboard; a click moves that focus,
// and so do Tab and Shift-Tab, which Qt's own focus chain never takes. A
// render whose changes are animated (see animator.h) draws frames until the
// animation ends, and none after.
class ViewWindow {
 public:
  using Body = std::function<View()>;

  ViewWindow(platform::Executor& loop, const ViewRenderer& renderer, Body body, Qt::WindowFlags flags = {},
             Environment environment = {});
  ~ViewWindow();
  ViewWindow(const ViewWindow&) = delete;
  ViewWindow& operator=(const ViewWindow&) = delete;

  template <class... Args>
  void watch(platform::Signal<Args...>& signal) {
    connections_.emplace_back(signal.connect([this](Args...) { setNeedsRender(); }));
  }
  void setNeedsRender();
  // Lays the view out and draws it at once, as a window about to be shown
  // does so that its first frame has the size its render handlers give it.
  void renderNow();
  // Shows what `body` returns from the next render on.
  void setBody(Body body);

  QWidget& widget();
  const QWidget& widget() const;
  void resize(Size size);
  Size size() const;
  // The tree drawn last; null before the window was first laid out.
  const LayoutTree* tree() const { return tree_ ? &*tree_ : nullptr; }
  // Runs after every render, with the tree and display list in place.
  void onRender(std::function<void()> callback) { onRender_ = std::move(callback); }
  // What the window shows now, animations included.
  const DisplayList& drawing() const { return drawn_; }
  const KeyboardFocus& keyboardFocus() const { return keyboard_; }
  // The points the last render drew on, however faintly, in window coordinates.
  QRegion drawnRegion() const;

 private:
  class Surface;

  void render();
  // Draws the animator's frame for now, with frames about 60 times a second while it runs.
  void showFrame();

  platform::Executor& loop_;
  const ViewRenderer& renderer_;
  Body body_;
  Environment environment_;
  std::unique_ptr<Surface> surface_;
  std::optional<LayoutTree> tree_;
  ViewStates states_;
  AppearanceTracker appearance_;
  PointerTracker pointer_;
  QtClipboard clipboard_;
  KeyboardFocus keyboard_{&clipboard_};
  DisplayList drawn_;
  Animator animator_;
  std::optional<Animation> changeAnimation_;  // of the transaction that asked for the pending render
  platform::TimerHandle frames_;
  std::function<void()> onRender_;
  bool renderPending_ = false;
  platform::LifetimeGuard lifetime_;
  std::vector<platform::ScopedConnection> connections_;
};

}  // namespace tovix::ui
