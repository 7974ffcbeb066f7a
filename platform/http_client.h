#pragma once

#include <stdexcept>
#include <string>

#include "platform/http_client_request.h"

namespace tovix::platform {

struct HttpClientResponse {
  long statusCode = 0;
  std::string body;
};

// The transfer failed: no connection, a time-out, a refused URL.
class HttpTransferError : public std::runtime_error {
 public:
  explicit HttpTransferError(const std::string& message, bool unreadableReply = false)
      : std::runtime_error(message), unreadableReply_(unreadableReply) {}
  // The peer answered, but not in HTTP.
  bool unreadableReply() const { return unreadableReply_; }

 private:
  bool unreadableReply_;
};

// Sends one request and waits for the whole answer, so callers run it off the
// main loop (runInBackground). Every status comes back as a response.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Throws HttpTransferError.
  virtual HttpClientResponse perform(const HttpClientRequest& request) = 0;
};

}  // namespace tovix::platform
