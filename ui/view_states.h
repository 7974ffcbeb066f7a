#pragma once

#include <any>
#include <map>
#include <memory>

#include "platform/signal.h"
#include "ui/view_path.h"

namespace tovix::ui {

// One value a view keeps across the renders of its window (see state.h).
struct StateCell {
  std::any value;
  std::weak_ptr<const platform::Signal<>> changed;  // of the window's states; empty outside a window
};

// The state of a window's views, kept by their paths (see view_path.h). A
// layout pass asks for the cells of the stateful views it lays out; the cells
// of views it no longer shows are dropped when it ends, so a view that
// appears again starts over.
class ViewStates {
 public:
  ViewStates() : changed_(std::make_shared<platform::Signal<>>()) {}

  // Fires when a view sets a value to something new.
  platform::Signal<>& changed() { return *changed_; }

  // The cell of the stateful view at `path`; a new one holding `initial`
  // where there is none, or where the view there keeps another type.
  std::shared_ptr<StateCell> cell(const ViewPath& path, const std::any& initial);

  void beginPass();
  void endPass();

 private:
  struct Entry {
    std::shared_ptr<StateCell> cell;
    bool used = true;
  };

  std::shared_ptr<platform::Signal<>> changed_;
  std::map<ViewPath, Entry> entries_;
};

}  // namespace tovix::ui
