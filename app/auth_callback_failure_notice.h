#pragma once

#include <string>

#include "account/auth_callback_failure.h"
#include "app/window_notice_failure.h"

namespace tovix::app {

// What the user is told, and what is recorded, when a sign-in callback
// produced no session.
struct AuthCallbackFailureNotice {
  static constexpr const char* kTitle = "Could not connect your Tovix account";

  std::string message;
  WindowNoticeFailure::Reason reason;

  // `webHost` names the web service in the network message.
  static AuthCallbackFailureNotice of(account::AuthCallbackFailure failure, const std::string& webHost);
};

}  // namespace tovix::app
