#pragma once

#include <functional>
#include <utility>

namespace tovix::ui {

// A value a view reads and writes but does not own: the two functions reach
// the owner's storage.
template <class T>
struct Binding {
  std::function<T()> get;
  std::function<void(T)> set;

  T operator()() const { return get(); }

  // A binding to `storage`, which must outlive every view holding the binding.
  static Binding to(T& storage) {
    return {[&storage] { return storage; }, [&storage](T value) { storage = std::move(value); }};
  }
  // Always reads `value`; writes go nowhere.
  static Binding constant(T value) {
    return {[value] { return value; }, [](T) {}};
  }
};

}  // namespace tovix::ui
