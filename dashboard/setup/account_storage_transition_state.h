#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tovix::dashboard {

// How far the preparation of the signed-in account's per-user storage got.
// The central store holds the only instance; setup completes only once it is
// ready. Two failed states are equal when their reasons are.
class AccountStorageTransitionState {
 public:
  enum class Kind : std::uint8_t { notStarted, migrating, ready, failed };

  AccountStorageTransitionState() = default;
  static AccountStorageTransitionState migrating() { return AccountStorageTransitionState(Kind::migrating, {}); }
  static AccountStorageTransitionState ready() { return AccountStorageTransitionState(Kind::ready, {}); }
  // Failed, with the reason "Could not migrate local account data: " followed
  // by `errorDescription`.
  static AccountStorageTransitionState failed(std::string_view errorDescription);

  Kind kind() const { return kind_; }
  bool isReady() const { return kind_ == Kind::ready; }
  // Empty unless failed.
  const std::string& reason() const { return reason_; }

  bool operator==(const AccountStorageTransitionState&) const = default;

 private:
  AccountStorageTransitionState(Kind kind, std::string reason) : kind_(kind), reason_(std::move(reason)) {}

  Kind kind_ = Kind::notStarted;
  std::string reason_;
};

}  // namespace tovix::dashboard
