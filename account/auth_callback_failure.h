#pragma once

#include <variant>

#include "account/pending_session.h"

namespace tovix::account {

// Why a sign-in callback produced no session.
enum class AuthCallbackFailure {
  // Not a "tovix" or "tovix-dev" link to the host "auth".
  invalidURL,
  missingCodeOrState,
  // No sign-in is pending, or the callback belongs to another one.
  stateMismatch,
  // Nothing to exchange with, or the service refused the code.
  exchangeRejected,
  networkUnavailable,
  // The new credential could not be queued in the secret store.
  secureStorageUnavailable,
};

using AuthCallbackResult = std::variant<PendingSession, AuthCallbackFailure>;

}  // namespace tovix::account
