#pragma once

#include <string>

#include "platform/cancellation.h"
#include "platform/detached_worker.h"
#include "platform/secret_store.h"

namespace tovix::platform {

// Items of the schema "com.tovix.desktop.Secret" (attributes service and
// account) in the Secret Service's default collection, through libsecret.
// Each call runs on a worker thread of the store's own and fails with error
// when the service does not answer within the time limit (the bus starting
// the service, an unlock prompt left open); see DetachedWorker for what
// becomes of a call that never returns.
class LibsecretSecretStore final : public SecretStore {
 public:
  explicit LibsecretSecretStore(double callTimeoutSeconds = 5.0);

  SecretRead read(const std::string& service, const std::string& account) override;
  SecretStatus write(const std::string& service, const std::string& account, const std::string& secret) override;
  SecretStatus remove(const std::string& service, const std::string& account) override;

  // Whether a Secret Service answers on the session bus: opens a session with
  // it. Blocks until it knows or `token` is cancelled.
  static bool probe(const CancellationToken& token);

 private:
  // The answer of `call`, or `late` after a log line when time ran out.
  template <class Result, class Call>
  Result withinLimit(const char* what, Result late, Call call);

  double callTimeoutSeconds_;
  DetachedWorker worker_;
};

}  // namespace tovix::platform
