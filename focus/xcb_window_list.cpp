#include "focus/xcb_window_list.h"

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <chrono>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace tovix::focus {

namespace {

constexpr const char* kLogComponent = "WindowFocus";

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A text property of a window (STRING or UTF8_STRING), as its bytes.
std::string textProperty(xcb_connection_t* connection, xcb_get_property_cookie_t cookie) {
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (!reply || reply->format != 8) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

}  // namespace

struct XcbWindowList::Connection {
  xcb_connection_t* x = nullptr;
  xcb_ewmh_connection_t ewmh{};
  int screen = 0;

  ~Connection() {
    xcb_ewmh_connection_wipe(&ewmh);
    xcb_disconnect(x);
  }

  xcb_window_t root() const { return ewmh.screens[screen]->root; }

  std::optional<xcb_window_t> activeWindow() {
    xcb_window_t active = XCB_NONE;
    if (!xcb_ewmh_get_active_window_reply(&ewmh, xcb_ewmh_get_active_window(&ewmh, screen), &active, nullptr))
      return std::nullopt;
    return active;
  }
};

XcbWindowList::XcbWindowList(std::optional<std::string> display, double activationTimeoutSeconds)
    : display_(std::move(display)), activationTimeoutSeconds_(activationTimeoutSeconds) {}

XcbWindowList::~XcbWindowList() = default;

XcbWindowList::Connection* XcbWindowList::connection() {
  if (connection_ && !xcb_connection_has_error(connection_->x)) return connection_.get();
  connection_.reset();
  if (!display_ || display_->empty()) {
    platform::logLine(kLogComponent, "no X display: windows cannot be brought forward");
    return nullptr;
  }
  auto opened = std::make_unique<Connection>();
  opened->x = xcb_connect(display_->c_str(), &opened->screen);
  if (xcb_connection_has_error(opened->x)) {
    xcb_disconnect(std::exchange(opened->x, nullptr));
    platform::logLine(kLogComponent, "cannot connect to the X display " + *display_);
    return nullptr;
  }
  if (!xcb_ewmh_init_atoms_replies(&opened->ewmh, xcb_ewmh_init_atoms(opened->x, &opened->ewmh), nullptr)) {
    platform::logLine(kLogComponent, "cannot read the window manager hints of " + *display_);
    opened->ewmh = {};
    return nullptr;
  }
  if (opened->screen < 0 || opened->screen >= opened->ewmh.nb_screens) {
    platform::logLine(kLogComponent, "no such screen on " + *display_);
    return nullptr;
  }
  connection_ = std::move(opened);
  return connection_.get();
}

std::vector<WindowInfo> XcbWindowList::windows() {
  auto* c = connection();
  if (!c) return {};
  xcb_ewmh_get_windows_reply_t clients{};
  if (!xcb_ewmh_get_client_list_stacking_reply(&c->ewmh, xcb_ewmh_get_client_list_stacking(&c->ewmh, c->screen),
                                               &clients, nullptr) &&
      !xcb_ewmh_get_client_list_reply(&c->ewmh, xcb_ewmh_get_client_list(&c->ewmh, c->screen), &clients, nullptr))
    return {};
  const std::vector<xcb_window_t> ids(clients.windows, clients.windows + clients.windows_len);
  xcb_ewmh_get_windows_reply_wipe(&clients);

  struct Cookies {
    xcb_get_property_cookie_t pid, netName, name, windowClass;
  };
  std::vector<Cookies> cookies;
  for (const auto id : ids) {
    cookies.push_back({xcb_ewmh_get_wm_pid(&c->ewmh, id), xcb_ewmh_get_wm_name(&c->ewmh, id),
                       xcb_get_property(c->x, 0, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 1024),
                       xcb_get_property(c->x, 0, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 1024)});
  }
  std::vector<WindowInfo> windows;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    WindowInfo window{.id = ids[i]};
    std::uint32_t pid = 0;
    if (xcb_ewmh_get_wm_pid_reply(&c->ewmh, cookies[i].pid, &pid, nullptr) && pid > 0 && pid <= INT32_MAX)
      window.pid = static_cast<std::int32_t>(pid);
    window.title = textProperty(c->x, cookies[i].netName);
    const auto oldTitle = textProperty(c->x, cookies[i].name);
    if (window.title.empty()) window.title = oldTitle;
    // "instance\0class\0"
    const auto windowClass = textProperty(c->x, cookies[i].windowClass);
    const auto split = windowClass.find('\0');
    window.instanceName = windowClass.substr(0, split);
    if (split != std::string::npos)
      window.className = windowClass.substr(split + 1, windowClass.find('\0', split + 1) - split - 1);
    windows.push_back(std::move(window));
  }
  return windows;
}

bool XcbWindowList::activate(std::uint32_t windowId) {
  auto* c = connection();
  if (!c) return false;
  if (c->activeWindow() == windowId) return true;
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(c->x, c->root(), XCB_CW_EVENT_MASK, &events);
  // Source 2: a pager or task bar acting for the user, which window managers
  // obey without focus-stealing checks.
  xcb_ewmh_request_change_active_window(&c->ewmh, c->screen, windowId, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                        XCB_CURRENT_TIME, XCB_NONE);
  xcb_flush(c->x);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(activationTimeoutSeconds_);
  for (;;) {
    while (auto* event = xcb_poll_for_event(c->x)) {
      const bool activeChanged =
          (event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY &&
          reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == c->ewmh._NET_ACTIVE_WINDOW;
      std::free(event);
      if (activeChanged && c->activeWindow() == windowId) return true;
    }
    if (xcb_connection_has_error(c->x)) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd readable{xcb_get_file_descriptor(c->x), POLLIN, 0};
    ::poll(&readable, 1, static_cast<int>(left.count()));
  }
  // The hint may have changed before we listened.
  if (c->activeWindow() == windowId) return true;
  platform::logLine(kLogComponent, "the window manager did not activate window " + std::to_string(windowId));
  return false;
}

}  // namespace tovix::focus
