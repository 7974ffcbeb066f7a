#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/desktop_core_client.h"
#include "platform/task.h"

namespace tovix::mascot {

// A name lookup that failed; the description can be shown as it is.
class MascotNameServiceError : public std::runtime_error {
 public:
  enum class Kind { rejected, signedOut, invalidResponse, noServiceAddress };

  explicit MascotNameServiceError(Kind kind);
  // The service refused with `statusCode` and said why in `message`.
  MascotNameServiceError(long statusCode, const std::string& message);

  Kind kind() const { return kind_; }
  long statusCode() const { return statusCode_; }

 private:
  Kind kind_;
  long statusCode_ = 0;
};

// Looks up the web editor's current names of mascots. Keeps no state between
// calls; the core client must outlive its tasks.
class MascotNameService {
 public:
  static constexpr std::size_t kBatchSize = 100;

  // The signed-in session requests are made for.
  struct Context {
    std::string credential;
    std::string deviceId;
    // False once the account signed out or switched.
    std::function<bool()> isCurrent;
  };

  // `client` is absent when no web service address is set: every lookup then
  // fails at once.
  MascotNameService(const account::DesktopCoreClient* client, std::function<std::optional<Context>()> context)
      : client_(client), context_(std::move(context)) {}

  // Names by mascot id; ids the service does not name are absent. Asks in
  // batches; any failed batch fails the whole lookup. Throws
  // MascotNameServiceError, DesktopCoreClientError or platform::HttpTransferError.
  platform::Task<std::map<std::string, std::string>> names(std::vector<std::string> mascotIds) const;

 private:
  platform::Task<nlohmann::json> get(std::string path, const Context& context) const;

  const account::DesktopCoreClient* client_;
  std::function<std::optional<Context>()> context_;
};

}  // namespace tovix::mascot
