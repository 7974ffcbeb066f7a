#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/cancellation.h"
#include "platform/clock.h"

namespace tovix::platform {

enum class SecretStatus { ok, notFound, error };

struct SecretRead {
  SecretStatus status = SecretStatus::error;
  // The secret when the status is ok; empty otherwise.
  std::string secret;
};

struct SecretStoreOptions {
  // Where secrets are kept when no Secret Service answers; the program passes
  // $XDG_CONFIG_HOME/tovix-desktop/secrets.json.
  std::filesystem::path fallbackFile;
  // DBUS_SESSION_BUS_ADDRESS as the program found it; absent or empty means
  // there is no session bus.
  std::optional<std::string> sessionBusAddress;
  // Blocks until it knows whether a Secret Service answers, or until its token
  // is cancelled when its time is up; libsecret's own check when empty.
  std::function<bool(const CancellationToken&)> probe;
  double probeTimeoutSeconds = 2.0;
  // The limit on each call to the Secret Service once chosen.
  double callTimeoutSeconds = 5.0;
};

// Generic-password items: one secret for each service and account. Calls are
// thread-safe and may block, so callers make them off the main loop. No
// implementation writes a secret to a log.
class SecretStore {
 public:
  virtual ~SecretStore() = default;

  virtual SecretRead read(const std::string& service, const std::string& account) = 0;
  // Creates the item, or replaces the secret of an existing one.
  virtual SecretStatus write(const std::string& service, const std::string& account, const std::string& secret) = 0;
  // notFound when there was no such item.
  virtual SecretStatus remove(const std::string& service, const std::string& account) = 0;

  // The Secret Service through libsecret when one answers on the session bus
  // within the probe's time limit; otherwise the file store, with one log line
  // saying why. The choice holds for the store's life: a later call that times
  // out fails with error and does not move secrets to the file.
  static std::unique_ptr<SecretStore> open(const SecretStoreOptions& options, const Clock& clock);
};

}  // namespace tovix::platform
