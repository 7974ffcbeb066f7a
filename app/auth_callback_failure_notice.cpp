#include "app/auth_callback_failure_notice.h"

namespace tovix::app {

AuthCallbackFailureNotice AuthCallbackFailureNotice::of(account::AuthCallbackFailure failure,
                                                        const std::string& webHost) {
  using F = account::AuthCallbackFailure;
  using R = WindowNoticeFailure::Reason;
  switch (failure) {
    case F::invalidURL:
      return {"Tovix received an unexpected sign-in link. Try signing in again from the desktop app.", R::invalidURL};
    case F::missingCodeOrState:
      return {"The browser did not return a complete sign-in response. Try signing in again from the desktop app.",
              R::missingCode};
    case F::stateMismatch:
      return {"This sign-in link expired or does not match the desktop app. Click Sign in in Tovix again, then finish "
              "in the new browser tab.",
              R::stateMismatch};
    case F::exchangeRejected:
      return {"This one-time sign-in link expired or was already used. Start sign-in again from Tovix.",
              R::exchangeRejected};
    case F::networkUnavailable:
      return {"Tovix could not reach " + webHost + " to finish sign-in. Check your connection and open the link again.",
              R::network};
    case F::secureStorageUnavailable:
      break;
  }
  return {"Tovix could not securely save this sign-in on your Mac. Check Keychain access and try again.",
          R::keychain};
}

}  // namespace tovix::app
