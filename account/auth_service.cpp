#include "account/auth_service.h"

#include <cctype>

#include "account/desktop_client_metadata.h"
#include "account/sign_in_values.h"
#include "diagnostics/analytics_service.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/percent_encoding.h"
#include "platform/sleep.h"
#include "platform/text.h"
#include "platform/url_components.h"
#include "platform/user_characters.h"

namespace tovix::account {

namespace {

constexpr const char* kAuthLogComponent = "AuthService";

// An absolute URL: a scheme, a colon and more, with no white space or
// control characters anywhere.
bool isURL(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  for (const unsigned char c : text) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool isRejection(long status) { return status == 401 || status == 403 || status == 409; }

bool isAcceptedCallbackScheme(const std::string& scheme) {
  return scheme == AuthService::kCallbackScheme || scheme == AuthService::kDevelopmentCallbackScheme;
}

}  // namespace

AuthService::AuthService(Dependencies dependencies)
    : deps_(std::move(dependencies)),
      client_(deps_.serviceOrigin, deps_.appDefaults, deps_.http, deps_.background),
      pendingSignIn_(deps_.credentialStore, deps_.appDefaults, deps_.clock),
      revocations_({.credentialStore = deps_.credentialStore,
                    .client = client_,
                    .main = deps_.main,
                    .clock = deps_.clock,
                    .activeCredential = [this] { return resolveActiveCredential(); }}) {
  const auto& defaults = deps_.appDefaults;
  state_.userEmail = defaults.string(kUserEmailKey);
  state_.userName = defaults.string(kUserNameKey);
  state_.userId = defaults.string(kUserIdKey);
  if (auto avatar = defaults.string(kUserAvatarUrlKey); avatar && isURL(*avatar)) state_.avatarURL = std::move(avatar);
  const bool hasCredential = resolveActiveCredential().has_value();
  state_.isSignedIn = hasCredential && state_.userId.has_value();
}

std::optional<std::string> AuthService::resolveActiveCredential() {
  if (!cachedDesktopCredential_) cachedDesktopCredential_ = deps_.credentialStore.readActiveCredential();
  return cachedDesktopCredential_;
}

platform::Task<StoredSessionValidation> AuthService::validateStoredSessionOnLaunch() {
  sequence_.check();
  if (!state_.isSignedIn) co_return StoredSessionValidation::signedOut;
  const auto credential = resolveActiveCredential();
  if (!credential) co_return StoredSessionValidation::signedOut;

  const auto entry = lifetime_.entry();
  const auto generation = sessionGeneration_;
  const auto answer =
      co_await client_.send("GET", kProfilePath, *credential, deps_.deviceId, std::nullopt, kValidationTimeoutSeconds);
  if (!isCurrent(entry, generation)) co_return StoredSessionValidation::unconfirmed;

  switch (answer.kind) {
    case AuthServiceAnswer::Kind::transportError:
      platform::logLine(kAuthLogComponent, "launch session validation skipped (network): " + answer.error);
      co_return StoredSessionValidation::unconfirmed;
    case AuthServiceAnswer::Kind::notHttp:
      co_return StoredSessionValidation::unconfirmed;
    case AuthServiceAnswer::Kind::response:
      break;
  }
  if (answer.statusCode == 200) {
    try {
      applyProfile(AuthServiceProfile::decode(answer.body));
      co_return StoredSessionValidation::confirmed;
    } catch (const platform::DecodingError&) {
      co_return StoredSessionValidation::unconfirmed;
    }
  }
  if (!isRejection(answer.statusCode)) co_return StoredSessionValidation::unconfirmed;
  platform::logLine(kAuthLogComponent, "stored credential rejected (" + std::to_string(answer.statusCode) +
                                    ") on launch, clearing stale session");
  co_return clearLocalSession() ? StoredSessionValidation::cleared : StoredSessionValidation::unconfirmed;
}

platform::Task<bool> AuthService::updateDisplayName(std::string name) {
  sequence_.check();
  const std::string trimmed(platform::trimWhitespaceAndNewlines(name));
  if (trimmed.empty() || platform::characterCount(trimmed) > kMaxDisplayNameLength) co_return false;
  const auto context = authenticatedDesktopContext();
  if (!context) co_return false;
  std::string body;
  try {
    body = nlohmann::json{{"name", trimmed}}.dump();
  } catch (const nlohmann::json::exception& error) {
    platform::logLine(kAuthLogComponent, std::string("display name update error: ") + error.what());
    co_return false;
  }

  const auto entry = lifetime_.entry();
  const auto generation = sessionGeneration_;
  const auto answer =
      co_await client_.send("PATCH", kProfilePath, context->desktopCredential, context->deviceId, body,
                            kDisplayNameTimeoutSeconds);
  if (!isCurrent(entry, generation)) co_return false;

  if (answer.kind == AuthServiceAnswer::Kind::transportError) {
    platform::logLine(kAuthLogComponent, "display name update error: " + answer.error);
    co_return false;
  }
  if (answer.kind == AuthServiceAnswer::Kind::notHttp || answer.statusCode != 200) {
    const long status = answer.kind == AuthServiceAnswer::Kind::notHttp ? -1 : answer.statusCode;
    platform::logLine(kAuthLogComponent, "display name update failed: " + std::to_string(status));
    co_return false;
  }
  try {
    const auto profile = AuthServiceProfile::decode(answer.body);
    applyProfile(profile);
    deps_.analytics.linkUser(profile.id, profile.email, profile.name);
    co_return true;
  } catch (const platform::DecodingError& error) {
    platform::logLine(kAuthLogComponent, std::string("display name update error: ") + error.what());
    co_return false;
  }
}

AuthService::SignInURL AuthService::signInURL() {
  if (const char* problem = client_.originProblem()) return {.failure = problem};
  const auto pending = pendingSignIn_.resolve();
  std::string url = client_.origin() + kSignInPath;
  char separator = '?';
  for (const auto& [name, value] : {std::pair<const char*, std::string>{"device", deps_.deviceId},
                                    {"state", pending.state},
                                    {"code_challenge", SignInValues::pkceChallenge(pending.verifier)},
                                    {"callback_scheme", kCallbackScheme},
                                    {"app_version", DesktopClientMetadata::version()},
                                    {"app_build", DesktopClientMetadata::build()}}) {
    url += separator + std::string(name) + '=' + platform::percentEncodedComponent(value);
    separator = '&';
  }
  return {.url = std::move(url)};
}

std::optional<AuthenticatedDesktopContext> AuthService::authenticatedDesktopContext() {
  if (!state_.isSignedIn || !state_.userId) return std::nullopt;
  auto credential = resolveActiveCredential();
  if (!credential) return std::nullopt;
  return AuthenticatedDesktopContext{*state_.userId, std::move(*credential), deps_.deviceId, sessionGeneration_};
}

bool AuthService::isCurrent(const AuthenticatedDesktopContext& context) {
  return authenticatedDesktopContext() == context;
}

std::optional<AuthenticatedDesktopContext> AuthService::beginProtectedDesktopOperation() {
  auto context = authenticatedDesktopContext();
  if (context) ++protectedOperationCount_;
  return context;
}

void AuthService::endProtectedDesktopOperation() {
  if (protectedOperationCount_ > 0) --protectedOperationCount_;
}

platform::Task<void> AuthService::waitForProtectedOperations() {
  const auto entry = lifetime_.entry();
  while (entry.enter() && protectedOperationCount_ > 0) {
    co_await platform::sleep(deps_.main, kProtectedOperationPollSeconds);
  }
}

platform::Task<bool> AuthService::signOut() {
  const auto entry = lifetime_.entry();
  co_await waitForProtectedOperations();
  if (!entry.enter()) co_return false;
  const auto credential = resolveActiveCredential();
  if (credential && !revocations_.enqueue(*credential, deps_.deviceId, 0)) co_return false;
  if (!clearLocalSession()) co_return false;
  co_await revocations_.retryNow();
  co_return true;
}

platform::Task<AuthCallbackResult> AuthService::evaluatePendingSession(std::string callbackURL) {
  sequence_.check();
  const auto url = platform::UrlComponents::parse(callbackURL);
  if (!url || !isAcceptedCallbackScheme(url->scheme()) || url->host() != kCallbackHost) {
    co_return AuthCallbackFailure::invalidURL;
  }
  const auto code = url->firstQueryValue("code");
  const auto state = url->firstQueryValue("state");
  if (!code || !state) {
    platform::logLine(kAuthLogComponent, "callback missing code or state");
    co_return AuthCallbackFailure::missingCodeOrState;
  }
  const auto expectedState = pendingSignIn_.state();
  if (!expectedState || *expectedState != *state) {
    platform::logLine(kAuthLogComponent, "callback state mismatch — rejecting (CSRF defense)");
    co_return AuthCallbackFailure::stateMismatch;
  }
  const auto verifier = pendingSignIn_.verifier();
  const auto credential = pendingSignIn_.credential();
  if (!verifier || !credential) co_return AuthCallbackFailure::exchangeRejected;

  const auto entry = lifetime_.entry();
  auto exchanged = co_await exchangeLoginCode(*code, *verifier, *credential);
  if (!entry.enter()) co_return AuthCallbackFailure::networkUnavailable;
  if (const auto* failure = std::get_if<AuthCallbackFailure>(&exchanged)) co_return *failure;
  auto& profile = std::get<AuthServiceProfile>(exchanged);

  // A session that is never committed has its credential revoked later.
  if (!revocations_.enqueue(*credential, deps_.deviceId, kUncommittedCredentialRevocationDelaySeconds)) {
    co_return AuthCallbackFailure::secureStorageUnavailable;
  }
  revocations_.scheduleRetry();
  clearPendingSignInState();
  co_return PendingSession{.credential = *credential,
                           .userId = std::move(profile.id),
                           .email = std::move(profile.email),
                           .name = std::move(profile.name),
                           .nameSource = profile.nameSource.value_or("none"),
                           .canSetDisplayName = profile.canSetDisplayName.value_or(false),
                           .needsDisplayName = profile.needsDisplayName.value_or(false),
                           .avatarURLString = std::move(profile.avatarUrl)};
}

platform::Task<std::variant<AuthServiceProfile, AuthCallbackFailure>> AuthService::exchangeLoginCode(
    std::string code, std::string verifier, std::string credential) {
  std::string body;
  try {
    body = nlohmann::json{{"code", code},
                          {"device_id", deps_.deviceId},
                          {"code_verifier", verifier},
                          {"credential", credential},
                          {"client_version", DesktopClientMetadata::version()},
                          {"client_build", DesktopClientMetadata::build()},
                          {"capabilities", {"desktop_authorization_v1", "mascot_delivery_v1", "owned_mascots_v1"}}}
               .dump();
  } catch (const nlohmann::json::exception&) {
    co_return AuthCallbackFailure::networkUnavailable;
  }
  const auto answer =
      co_await client_.send("POST", kExchangePath, std::nullopt, deps_.deviceId, body, kExchangeTimeoutSeconds);
  if (answer.kind != AuthServiceAnswer::Kind::response) co_return AuthCallbackFailure::networkUnavailable;
  if (answer.statusCode != 200) co_return AuthCallbackFailure::exchangeRejected;
  try {
    const auto response = nlohmann::json::parse(answer.body);
    if (!response.is_object() || !response.contains("profile")) co_return AuthCallbackFailure::exchangeRejected;
    co_return AuthServiceProfile::decode(response.at("profile").dump());
  } catch (const nlohmann::json::exception&) {
    co_return AuthCallbackFailure::exchangeRejected;
  } catch (const platform::DecodingError&) {
    co_return AuthCallbackFailure::exchangeRejected;
  }
}

bool AuthService::commitPendingSession(const PendingSession& session) {
  sequence_.check();
  const auto previous = resolveActiveCredential();
  if (!deps_.credentialStore.writeActiveCredential(session.credential)) {
    platform::logLine(kAuthLogComponent, "could not persist Desktop credential");
    return false;
  }
  cachedDesktopCredential_ = session.credential;
  if (!revocations_.recordCommit(session.credential, previous, deps_.deviceId)) {
    rollBackCommit(previous);
    platform::logLine(kAuthLogComponent, "could not commit Desktop credential queue state");
    return false;
  }

  ++sessionGeneration_;
  publishProfile({.id = session.userId,
                  .email = session.email,
                  .name = session.name,
                  .nameSource = session.nameSource,
                  .canSetDisplayName = session.canSetDisplayName,
                  .needsDisplayName = session.needsDisplayName,
                  .avatarUrl = session.avatarURLString},
                 true);
  platform::logLine(kAuthLogComponent, "signed in as " + state_.userEmail.value_or("?"));
  if (previous && *previous != session.credential) revocations_.scheduleRetry();
  deps_.analytics.start();
  if (deps_.analytics.isEnabled()) deps_.analytics.linkUser(session.userId, session.email, session.name);
  deps_.notifications.post(kDidSignInNotification);
  return true;
}

void AuthService::rollBackCommit(const std::optional<std::string>& previous) {
  if (previous) {
    if (deps_.credentialStore.writeActiveCredential(*previous)) cachedDesktopCredential_ = previous;
  } else if (deps_.credentialStore.deleteActiveCredential()) {
    cachedDesktopCredential_.reset();
  }
}

platform::Task<bool> AuthService::switchAccount(PendingSession session) {
  const auto entry = lifetime_.entry();
  co_await waitForProtectedOperations();
  if (!entry.enter() || !commitPendingSession(session)) co_return false;
  co_await revocations_.retryNow();
  co_return true;
}

// An answer about a session that has since ended or been replaced says
// nothing about the current one.
bool AuthService::isCurrent(const platform::LifetimeGuard::Entry& entry, std::uint64_t generation) const {
  return entry.enter() && generation == sessionGeneration_;
}

void AuthService::applyProfile(const AuthServiceProfile& profile) {
  sequence_.check();
  publishProfile(profile, state_.isSignedIn);
}

void AuthService::publishProfile(const AuthServiceProfile& profile, bool isSignedIn) {
  State state;
  state.isSignedIn = isSignedIn;
  state.userId = profile.id;
  state.userEmail = profile.email;
  state.userName = profile.name;
  state.nameSource = profile.nameSource.value_or("none");
  state.canSetDisplayName = profile.canSetDisplayName.value_or(false);
  state.needsDisplayName = profile.needsDisplayName.value_or(false);
  state.avatarURL = profile.avatarUrl && isURL(*profile.avatarUrl) ? profile.avatarUrl : std::nullopt;
  storeCachedProfile(profile.id, profile.email, profile.name);
  storeAvatarURL(state.avatarURL);
  publish(std::move(state));
}

void AuthService::storeCachedProfile(const std::string& userId, const std::string& email,
                                     const std::optional<std::string>& name) {
  deps_.appDefaults.set(kUserIdKey, userId);
  deps_.appDefaults.set(kUserEmailKey, email);
  if (name && !name->empty()) {
    deps_.appDefaults.set(kUserNameKey, *name);
  } else {
    deps_.appDefaults.remove(kUserNameKey);
  }
}

void AuthService::storeAvatarURL(const std::optional<std::string>& text) {
  if (text && isURL(*text)) {
    deps_.appDefaults.set(kUserAvatarUrlKey, *text);
  } else {
    deps_.appDefaults.remove(kUserAvatarUrlKey);
  }
}

bool AuthService::clearLocalSession() {
  sequence_.check();
  if (!deps_.credentialStore.deleteActiveCredential()) return false;
  cachedDesktopCredential_.reset();
  clearPendingSignInState();
  ++sessionGeneration_;
  publish(State{});
  for (const char* key : {kUserAvatarUrlKey, kUserEmailKey, kUserNameKey, kUserIdKey}) deps_.appDefaults.remove(key);
  deps_.analytics.unlinkUser();
  deps_.notifications.post(kDidSignOutNotification);
  return true;
}

void AuthService::clearPendingSignInState() {
  sequence_.check();
  pendingSignIn_.clear();
}

void AuthService::publish(State state) {
  if (state == state_) return;
  state_ = std::move(state);
  changed_.emit();
}

}  // namespace tovix::account
