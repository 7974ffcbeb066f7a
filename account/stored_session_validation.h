#pragma once

namespace tovix::account {

// What the start-up check of a stored session found.
enum class StoredSessionValidation {
  // No session, or no credential: nothing was checked.
  signedOut,
  // The web service accepted the credential; its profile was applied.
  confirmed,
  // The session is kept without confirmation (no answer, no service address,
  // an unreadable answer, a server error).
  unconfirmed,
  // The web service rejected the credential and the local session was cleared.
  cleared,
};

}  // namespace tovix::account
