#include "platform/libsecret_secret_store.h"

#include <libsecret/secret.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/log.h"

namespace tovix::platform {

namespace {

constexpr std::string_view kLibsecretLog = "SecretStore";

const SecretSchema* schema() {
  static const SecretSchema schema = {"com.tovix.desktop.Secret",
                                      SECRET_SCHEMA_NONE,
                                      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}}};
  return &schema;
}

// A GCancellable that cancelling `token` cancels, for as long as this lives.
class Cancellable {
 public:
  explicit Cancellable(const CancellationToken& token)
      : token_(token), cancellable_(g_cancellable_new(), g_object_unref) {
    callbackId_ = token_.onCancel([cancellable = cancellable_] { g_cancellable_cancel(cancellable.get()); });
  }
  ~Cancellable() { token_.removeCallback(callbackId_); }
  Cancellable(const Cancellable&) = delete;
  Cancellable& operator=(const Cancellable&) = delete;
  GCancellable* get() const { return cancellable_.get(); }

 private:
  CancellationToken token_;
  std::shared_ptr<GCancellable> cancellable_;
  std::uint64_t callbackId_ = 0;
};

// libsecret's messages name the bus or service failure, never a secret. A
// call cancelled for taking too long has been logged as such already.
void logFailure(const char* what, const GError* error) {
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
  logLine(kLibsecretLog, std::string("Secret Service ") + what +
                             " failed: " + (error != nullptr ? error->message : "no reason given"));
}

std::string label(const std::string& service, const std::string& account) {
  return "Tovix: " + service + " (" + account + ")";
}

}  // namespace

LibsecretSecretStore::LibsecretSecretStore(double callTimeoutSeconds) : callTimeoutSeconds_(callTimeoutSeconds) {}

template <class Result, class Call>
Result LibsecretSecretStore::withinLimit(const char* what, Result late, Call call) {
  if (auto answer = worker_.call(callTimeoutSeconds_, std::move(call))) return std::move(*answer);
  logLine(kLibsecretLog, std::string("Secret Service ") + what + " got no answer in time");
  return late;
}

SecretRead LibsecretSecretStore::read(const std::string& service, const std::string& account) {
  return withinLimit("read", SecretRead{}, [service, account](const CancellationToken& token) {
    Cancellable cancellable(token);
    g_autoptr(GError) error = nullptr;
    g_autoptr(SecretValue) value = secret_password_lookup_binary_sync(
        schema(), cancellable.get(), &error, "service", service.c_str(), "account", account.c_str(), nullptr);
    if (error != nullptr) {
      logFailure("read", error);
      return SecretRead{};
    }
    if (value == nullptr) return SecretRead{SecretStatus::notFound, {}};
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    return SecretRead{SecretStatus::ok, std::string(bytes, length)};
  });
}

SecretStatus LibsecretSecretStore::write(const std::string& service, const std::string& account,
                                         const std::string& secret) {
  return withinLimit("write", SecretStatus::error, [service, account, secret](const CancellationToken& token) {
    Cancellable cancellable(token);
    g_autoptr(GError) error = nullptr;
    g_autoptr(SecretValue) value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain");
    const bool stored = secret_password_store_binary_sync(
        schema(), SECRET_COLLECTION_DEFAULT, label(service, account).c_str(), value, cancellable.get(), &error,
        "service", service.c_str(), "account", account.c_str(), nullptr);
    if (!stored) logFailure("write", error);
    return stored ? SecretStatus::ok : SecretStatus::error;
  });
}

SecretStatus LibsecretSecretStore::remove(const std::string& service, const std::string& account) {
  return withinLimit("remove", SecretStatus::error, [service, account](const CancellationToken& token) {
    Cancellable cancellable(token);
    g_autoptr(GError) error = nullptr;
    const bool removed = secret_password_clear_sync(schema(), cancellable.get(), &error, "service", service.c_str(),
                                                    "account", account.c_str(), nullptr);
    if (error != nullptr) {
      logFailure("remove", error);
      return SecretStatus::error;
    }
    return removed ? SecretStatus::ok : SecretStatus::notFound;
  });
}

bool LibsecretSecretStore::probe(const CancellationToken& token) {
  Cancellable cancellable(token);
  g_autoptr(GError) error = nullptr;
  g_autoptr(SecretService) service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, cancellable.get(), &error);
  return service != nullptr;
}

}  // namespace tovix::platform
