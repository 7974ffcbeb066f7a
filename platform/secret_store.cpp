#include "platform/secret_store.h"

#include <string>

#include "platform/detached_worker.h"
#include "platform/file_secret_store.h"
#include "platform/libsecret_secret_store.h"
#include "platform/log.h"

namespace tovix::platform {

std::unique_ptr<SecretStore> SecretStore::open(const SecretStoreOptions& options, const Clock& clock) {
  const auto fileStore = [&](const std::string& reason) {
    logLine("SecretStore", reason + "; secrets are kept in " + options.fallbackFile.string());
    return std::make_unique<FileSecretStore>(options.fallbackFile, clock);
  };
  // Without a bus address GLib would try to launch a bus of its own.
  if (options.sessionBusAddress.value_or("").empty()) return fileStore("no session bus");

  std::optional<bool> answered;
  {
    DetachedWorker worker;
    answered = worker.call(options.probeTimeoutSeconds, options.probe ? options.probe : &LibsecretSecretStore::probe);
  }
  if (!answered) return fileStore("the Secret Service did not answer in time");
  if (!*answered) return fileStore("no Secret Service answers");
  logLine("SecretStore", "secrets are kept by the Secret Service");
  return std::make_unique<LibsecretSecretStore>(options.callTimeoutSeconds);
}

}  // namespace tovix::platform
