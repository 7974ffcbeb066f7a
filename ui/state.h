#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "ui/binding.h"
#include "ui/node.h"
#include "ui/view_states.h"

namespace tovix::ui {

template <std::equality_comparable T>
class State;

namespace detail {

// What the cell of a view made by WithLazyState holds: nothing until its
// first build makes the value.
template <class T>
struct LazyValue {
  std::optional<T> value;
};

}  // namespace detail

template <std::equality_comparable T>
View WithLazyState(std::function<T()> makeInitial, std::function<View(const State<T>&)> body);

// A value a view keeps for itself while it is shown, such as whether the
// pointer is over it. Setting a new value draws the window again.
template <std::equality_comparable T>
class State {
 public:
  explicit State(std::shared_ptr<StateCell> cell) : State(std::move(cell), &plain) {}

  const T& operator*() const { return slot_(cell_->value); }
  const T* operator->() const { return &**this; }

  void set(T value) const {
    if (**this == value) return;
    slot_(cell_->value) = std::move(value);
    if (auto changed = cell_->changed.lock()) changed->emit();
  }

  Binding<T> binding() const {
    return {[state = *this] { return *state; }, [state = *this](T value) { state.set(std::move(value)); }};
  }

 private:
  friend View WithLazyState<T>(std::function<T()>, std::function<View(const State<T>&)>);

  // Where the value sits in the cell.
  using Slot = T& (*)(std::any&);
  static T& plain(std::any& value) { return std::any_cast<T&>(value); }
  static T& lazy(std::any& value) { return *std::any_cast<detail::LazyValue<T>&>(value).value; }

  State(std::shared_ptr<StateCell> cell, Slot slot) : cell_(std::move(cell)), slot_(slot) {}

  std::shared_ptr<StateCell> cell_;
  Slot slot_;
};

// A view built from state that starts as `initial` when the view is first
// shown and lives as long as the window shows it at the same place. Outside a
// window that keeps state, every layout starts from `initial`.
template <std::equality_comparable T>
View WithState(T initial, std::function<View(const State<T>&)> body) {
  return View(
      std::make_shared<const Node>(Node{Role::stateful,
                                        StatefulContent{std::any(std::move(initial)),
                                                        [body = std::move(body)](std::shared_ptr<StateCell> cell) {
                                                          return body(State<T>(std::move(cell)));
                                                        }},
                                        {}}));
}

// Like WithState, but the initial value is made by `makeInitial` only when the
// view is first shown (outside a window that keeps state: at every layout),
// not each time the view is built: for values that are costly to make, that
// must be made once (a fresh identity), or whose making or dropping has effects.
template <std::equality_comparable T>
View WithLazyState(std::function<T()> makeInitial, std::function<View(const State<T>&)> body) {
  return View(std::make_shared<const Node>(
      Node{Role::stateful,
           StatefulContent{std::any(detail::LazyValue<T>{}),
                           [make = std::move(makeInitial), body = std::move(body)](std::shared_ptr<StateCell> cell) {
                             auto& lazy = std::any_cast<detail::LazyValue<T>&>(cell->value);
                             // Made in place, as the initial value is: no render is asked for.
                             if (!lazy.value) lazy.value = make();
                             return body(State<T>(std::move(cell), &State<T>::lazy));
                           }},
           {}}));
}

}  // namespace tovix::ui
