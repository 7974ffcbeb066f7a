#include "hook-sender/hook_delivery.h"

#include <cerrno>
#include <cstring>

#include "hook-sender/loopback_connection.h"

namespace tovix::hook_sender {

namespace {

std::string describe(int error, std::chrono::milliseconds limit) {
  if (error == ETIMEDOUT) return "timed out after " + std::to_string(limit.count()) + " ms";
  return std::strerror(error);
}

std::optional<HookReply> readReply(LoopbackConnection& connection, Deadline deadline,
                                   std::chrono::milliseconds limit, std::string& problem) {
  std::string received;
  bool closed = false;
  for (;;) {
    auto parse = parseHookReply(received, closed);
    if (parse.state == ReplyParse::State::complete) return std::move(parse.reply);
    if (parse.state == ReplyParse::State::malformed) {
      problem = std::move(parse.problem);
      return std::nullopt;
    }
    if (const int error = connection.receiveSome(received, deadline, closed)) {
      problem = describe(error, limit);
      return std::nullopt;
    }
  }
}

}  // namespace

std::optional<HookReply> deliverHook(std::uint16_t port, std::string_view request, bool waitForUser,
                                     const DeliveryLimits& limits, std::string& error) {
  using Clock = std::chrono::steady_clock;
  const std::string server = "127.0.0.1:" + std::to_string(port);
  int failure = 0;
  auto connection = LoopbackConnection::connect(port, Clock::now() + limits.connect, failure);
  if (!connection) {
    error = "cannot connect to " + server + ": " + describe(failure, limits.connect);
    return std::nullopt;
  }
  const Deadline exchangeDeadline = Clock::now() + limits.exchange;
  const int sendFailure = connection->sendAll(request, exchangeDeadline);
  if (sendFailure != 0 && sendFailure != EPIPE && sendFailure != ECONNRESET) {
    error = "cannot send the hook to " + server + ": " + describe(sendFailure, limits.exchange);
    return std::nullopt;
  }
  // A server that refuses a request may answer and close before reading all
  // of it, so a reply is looked for even after a failed send.
  const Deadline replyDeadline = waitForUser && sendFailure == 0 ? std::nullopt : exchangeDeadline;
  std::string problem;
  auto reply = readReply(*connection, replyDeadline, limits.exchange, problem);
  if (!reply) {
    error = sendFailure != 0 ? "cannot send the hook to " + server + ": " + std::strerror(sendFailure)
                             : "no usable reply from " + server + ": " + problem;
  }
  return reply;
}

}  // namespace tovix::hook_sender
