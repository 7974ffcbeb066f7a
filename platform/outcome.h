#pragma once

#include <exception>
#include <optional>
#include <utility>

namespace tovix::platform {

// The result of work that finished: a value or the exception it ended with.
template <class T>
class Outcome {
 public:
  bool ready() const { return value_.has_value() || error_ != nullptr; }
  bool failed() const { return error_ != nullptr; }
  void setValue(T value) { value_.emplace(std::move(value)); }
  void setError(std::exception_ptr error) { error_ = std::move(error); }
  std::exception_ptr error() const { return error_; }
  // The value, or the stored exception rethrown.
  T take() {
    if (error_) std::rethrow_exception(error_);
    return std::move(*value_);
  }

 private:
  std::optional<T> value_;
  std::exception_ptr error_;
};

template <>
class Outcome<void> {
 public:
  bool ready() const { return done_ || error_ != nullptr; }
  bool failed() const { return error_ != nullptr; }
  void setValue() { done_ = true; }
  void setError(std::exception_ptr error) { error_ = std::move(error); }
  std::exception_ptr error() const { return error_; }
  void take() {
    if (error_) std::rethrow_exception(error_);
  }

 private:
  bool done_ = false;
  std::exception_ptr error_;
};

}  // namespace tovix::platform
