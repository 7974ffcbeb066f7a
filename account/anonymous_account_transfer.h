#pragma once

#include <stdexcept>
#include <string>
#include <variant>

namespace tovix::account {

// The anonymous rows claimed for one account under one transfer id.
struct AnonymousAccountTransferClaim {
  std::string id;
  std::string destinationUserId;
  bool operator==(const AnonymousAccountTransferClaim&) const = default;
};

struct AnonymousAccountTransferNoData {
  bool operator==(const AnonymousAccountTransferNoData&) const = default;
};
struct AnonymousAccountTransferClaimedByDifferentAccount {
  bool operator==(const AnonymousAccountTransferClaimedByDifferentAccount&) const = default;
};
using AnonymousAccountTransferClaimResult =
    std::variant<AnonymousAccountTransferClaim, AnonymousAccountTransferNoData,
                 AnonymousAccountTransferClaimedByDifferentAccount>;

enum class AnonymousAccountTransferResult { noData, transferred, pendingForDifferentAccount };

class AccountImportError : public std::runtime_error {
 public:
  enum class Kind { destinationIsAnonymous, destinationAccountMismatch, sourceIsSignedInAccount };
  explicit AccountImportError(Kind kind);
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace tovix::account
