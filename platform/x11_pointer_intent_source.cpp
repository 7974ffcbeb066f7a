#include "platform/x11_pointer_intent_source.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <cstdint>

namespace tovix::platform {

struct X11PointerIntentSource::XConnection {
  Display* display = nullptr;
  int xinputOpcode = 0;

  ~XConnection() {
    if (display) XCloseDisplay(display);
  }

  // Opens the display and asks for raw button presses on its root window.
  bool open(const std::string& name) {
    display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!display) return false;
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", &xinputOpcode, &event, &error)) return false;
    int major = 2;
    int minor = 2;  // from 2.1 on, raw events come from the master pointer to every client
    if (XIQueryVersion(display, &major, &minor) != Success) return false;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask{XIAllMasterDevices, sizeof(bits), bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XFlush(display);
    return true;
  }
};

namespace {

bool isWheel(int button) { return button >= 4 && button <= 7; }

}  // namespace

X11PointerIntentSource::X11PointerIntentSource(Executor& loop, ToScreen toScreen, const std::string& display)
    : loop_(loop), toScreen_(std::move(toScreen)), connection_(std::make_unique<XConnection>()) {
  if (!connection_->open(display)) return;
  stop_ = FileDescriptor(eventfd(0, EFD_CLOEXEC));
  if (stop_.valid()) listener_ = std::thread([this, entry = lifetime_.entry()] { listen(entry); });
}

X11PointerIntentSource::~X11PointerIntentSource() {
  if (listener_.joinable()) {
    const std::uint64_t one = 1;
    (void)!write(stop_.get(), &one, sizeof(one));
    listener_.join();
  }
}

// Runs on the listener thread, which alone uses the connection once it runs.
void X11PointerIntentSource::listen(const LifetimeGuard::Entry& entry) {
  Display* display = connection_->display;
  for (;;) {
    pollfd fds[] = {{ConnectionNumber(display), POLLIN, 0}, {stop_.get(), POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) return;
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      XGenericEventCookie& cookie = event.xcookie;
      if (cookie.type != GenericEvent || cookie.extension != connection_->xinputOpcode) continue;
      if (!XGetEventData(display, &cookie)) continue;
      const int button = cookie.evtype == XI_RawButtonPress ? static_cast<const XIRawEvent*>(cookie.data)->detail : 0;
      XFreeEventData(display, &cookie);
      if (button == 0 || isWheel(button)) continue;
      ::Window root = 0;
      ::Window child = 0;
      int rootX = 0;
      int rootY = 0;
      int x = 0;
      int y = 0;
      unsigned int mask = 0;
      XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
      loop_.post([this, entry, button, rootX, rootY] {
        if (entry.enter()) report({toScreen_(rootX, rootY), button});
      });
    }
  }
}

}  // namespace tovix::platform
