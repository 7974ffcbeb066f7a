#include "ui/qt/x11_desktop.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <array>

// After Qt: Xlib's macros would otherwise collide with Qt's names.
#include <X11/Xlib.h>

namespace tovix::ui {

namespace {

// A request to the window manager about `window`, as the window-manager hints specify.
void sendToRoot(Display* display, ::Window window, const char* message, std::array<long, 4> data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, message, False);
  event.xclient.format = 32;
  for (std::size_t i = 0; i < data.size(); ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

void showOnAllDesktops(QWindow& window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return;
  const auto id = static_cast<::Window>(window.winId());
  constexpr long allDesktops = 0xFFFFFFFF;
  constexpr long add = 1;
  constexpr long fromApplication = 1;
  const auto sticky = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_STICKY", False));
  sendToRoot(display, id, "_NET_WM_DESKTOP", {allDesktops, fromApplication, 0, 0});
  sendToRoot(display, id, "_NET_WM_STATE", {add, sticky, 0, fromApplication});
  XFlush(display);
}

}  // namespace tovix::ui
