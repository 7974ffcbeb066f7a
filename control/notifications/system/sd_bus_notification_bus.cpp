#include "control/notifications/system/sd_bus_notification_bus.h"

#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <list>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/sd_bus_client.h"

namespace tovix::control {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr std::uint64_t kCallTimeoutMicroseconds = 25'000'000;

void busLog(const std::string& text) { platform::logLine("SdBusNotificationBus", text); }

std::string errorText(int code) { return std::strerror(code < 0 ? -code : code); }

}  // namespace

// The bus as the bus thread sees it: the sd-bus connection, its signal
// matches and the Notify calls waiting for a reply. Bus thread only.
class SdBusNotificationBus::Connection {
 public:
  explicit Connection(SdBusNotificationBus& owner) : owner_(owner) {}
  ~Connection() {
    for (auto* slot : matches_) sd_bus_slot_unref(slot);
    if (bus_) sd_bus_flush_close_unref(bus_);
  }

  bool open() {
    if (owner_.busAddress_.empty()) return fail("no session bus", 0);
    int r = platform::openSdBusClient(owner_.busAddress_, &bus_);
    if (r < 0) return fail("cannot connect to the session bus", r);
    for (const char* member : {"ActionInvoked", "NotificationClosed"}) {
      sd_bus_slot* slot = nullptr;
      r = sd_bus_match_signal(bus_, &slot, nullptr, kPath, kInterface, member, &Connection::onSignal, this);
      if (r < 0) return fail("cannot watch the notification signals", r);
      matches_.push_back(slot);
    }
    return true;
  }

  sd_bus* bus() const { return bus_; }

  void send(Request request) {
    sd_bus_message* message = nullptr;
    int r = sd_bus_message_new_method_call(bus_, &message, kService, kPath, kInterface, "Notify");
    if (r >= 0) {
      r = sd_bus_message_append(message, "susss", owner_.appName_.c_str(), 0u, "", request.call.summary.c_str(),
                                request.call.body.c_str());
    }
    std::vector<char*> actions;
    for (auto& action : request.call.actions) actions.push_back(action.data());
    actions.push_back(nullptr);
    if (r >= 0) r = sd_bus_message_append_strv(message, actions.data());
    if (r >= 0) r = sd_bus_message_open_container(message, 'a', "{sv}");
    if (r >= 0 && request.call.suppressSound) r = sd_bus_message_append(message, "{sv}", "suppress-sound", "b", 1);
    if (r >= 0) r = sd_bus_message_close_container(message);
    if (r >= 0) r = sd_bus_message_append(message, "i", -1);
    if (r >= 0) {
      calls_.push_back({this, std::move(request.reply)});
      auto call = std::prev(calls_.end());
      call->self = call;
      r = sd_bus_call_async(bus_, nullptr, message, &Connection::onReply, &*call, kCallTimeoutMicroseconds);
      if (r < 0) {
        request.reply = std::move(call->reply);
        calls_.erase(call);
      }
    }
    sd_bus_message_unref(message);
    if (r < 0) {
      busLog("Notify could not be sent: " + errorText(r));
      owner_.mainLoop_.post([reply = std::move(request.reply)] { reply(std::nullopt); });
    }
  }

  // Processes everything ready; false once the connection is lost.
  bool process() {
    const int r = platform::processSdBus(bus_);
    return r >= 0 || fail("lost the session bus", r);
  }

 private:
  struct Call {
    Connection* connection;
    std::function<void(std::optional<std::uint32_t>)> reply;
    std::list<Call>::iterator self;
  };

  static int onReply(sd_bus_message* message, void* userdata, sd_bus_error*) {
    auto* call = static_cast<Call*>(userdata);
    std::optional<std::uint32_t> id;
    if (sd_bus_message_is_method_error(message, nullptr)) {
      const auto* error = sd_bus_message_get_error(message);
      busLog(std::string("no notification service answered: ") + (error && error->name ? error->name : "?"));
    } else if (std::uint32_t value = 0; sd_bus_message_read(message, "u", &value) >= 0) {
      id = value;
    }
    call->connection->owner_.mainLoop_.post([reply = std::move(call->reply), id] { reply(id); });
    call->connection->calls_.erase(call->self);
    return 0;
  }

  static int onSignal(sd_bus_message* message, void* userdata, sd_bus_error*) {
    auto& owner = static_cast<Connection*>(userdata)->owner_;
    std::uint32_t id = 0;
    if (sd_bus_message_is_signal(message, kInterface, "ActionInvoked")) {
      const char* key = nullptr;
      if (sd_bus_message_read(message, "us", &id, &key) < 0) return 0;
      owner.mainLoop_.post([weak = std::weak_ptr(owner.listener_), id, actionKey = std::string(key)] {
        const auto listener = weak.lock();
        if (listener && listener->actionInvoked) listener->actionInvoked(id, actionKey);
      });
    } else if (std::uint32_t reason = 0; sd_bus_message_read(message, "uu", &id, &reason) >= 0) {
      owner.mainLoop_.post([weak = std::weak_ptr(owner.listener_), id] {
        const auto listener = weak.lock();
        if (listener && listener->closed) listener->closed(id);
      });
    }
    return 0;
  }

  bool fail(const std::string& what, int code) {
    busLog(what + (code ? ": " + errorText(code) : "") + "; system notifications are not shown");
    return false;
  }

  SdBusNotificationBus& owner_;
  sd_bus* bus_ = nullptr;
  std::vector<sd_bus_slot*> matches_;
  std::list<Call> calls_;
};

SdBusNotificationBus::SdBusNotificationBus(platform::WorkQueue& mainLoop, std::string busAddress, std::string appName)
    : mainLoop_(mainLoop), busAddress_(std::move(busAddress)), appName_(std::move(appName)) {
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  thread_ = std::thread([this] { run(); });
}

SdBusNotificationBus::~SdBusNotificationBus() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake();
  thread_.join();
  ::close(wakeFd_);
}

void SdBusNotificationBus::notify(NotifyCall call, std::function<void(std::optional<std::uint32_t> id)> reply) {
  {
    std::lock_guard lock(mutex_);
    requests_.push_back({std::move(call), std::move(reply)});
  }
  wake();
}

void SdBusNotificationBus::listen(Listener listener) {
  sequence_.check();
  *listener_ = std::move(listener);
}

void SdBusNotificationBus::wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

std::deque<SdBusNotificationBus::Request> SdBusNotificationBus::takeRequests(bool& stopping) {
  std::lock_guard lock(mutex_);
  stopping = stopping_;
  return std::exchange(requests_, {});
}

void SdBusNotificationBus::run() {
  Connection connection(*this);
  bool connected = connection.open();
  for (;;) {
    bool stopping = false;
    for (auto& request : takeRequests(stopping)) {
      if (connected) {
        connection.send(std::move(request));
      } else {
        mainLoop_.post([reply = std::move(request.reply)] { reply(std::nullopt); });
      }
    }
    if (stopping) return;
    if (connected) connected = connection.process();

    if (!platform::waitForSdBus(connected ? connection.bus() : nullptr, wakeFd_)) {
      busLog("poll failed: " + errorText(errno));
      return;
    }
  }
}

}  // namespace tovix::control
