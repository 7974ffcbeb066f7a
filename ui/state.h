#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "ui/binding.h"
#include "ui/node.h"
#include "ui/view_states.h"

namespace tovix::ui {

// A value a view keeps for itself while it is shown, such as whether the
// pointer is over it. Setting a new value draws the window again.
template <std::equality_comparable T>
class State {
 public:
  explicit State(std::shared_ptr<StateCell> cell) : cell_(std::move(cell)) {}

  const T& operator*() const { return std::any_cast<const T&>(cell_->value); }
  const T* operator->() const { return &**this; }

  void set(T value) const {
    if (**this == value) return;
    cell_->value = std::move(value);
    if (auto changed = cell_->changed.lock()) changed->emit();
  }

  Binding<T> binding() const {
    return {[cell = cell_] { return std::any_cast<const T&>(cell->value); },
            [state = *this](T value) { state.set(std::move(value)); }};
  }

 private:
  std::shared_ptr<StateCell> cell_;
};

// A view built from state that starts as `initial` when the view is first
// shown and lives as long as the window shows it at the same place. Outside a
// window that keeps state, every layout starts from `initial`.
template <std::equality_comparable T>
View WithState(T initial, std::function<View(const State<T>&)> body) {
  return View(std::make_shared<const Node>(
      Node{Role::stateful,
           StatefulContent{std::any(std::move(initial)),
                           [body = std::move(body)](std::shared_ptr<StateCell> cell) {
                             return body(State<T>(std::move(cell)));
                           }},
           {}}));
}

}  // namespace tovix::ui
