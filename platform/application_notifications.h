#pragma once

namespace tovix::platform {

// Posted on the workspace's notification centre when an application (any,
// this one included) becomes the active one. On X11 the desktop shell posts it
// when _NET_ACTIVE_WINDOW moves to another window.
inline constexpr const char* kApplicationDidActivateNotification = "application.didActivate";

// Posted on the process's own notification centre just before the program
// quits.
inline constexpr const char* kApplicationWillTerminateNotification = "application.willTerminate";

}  // namespace tovix::platform
