#pragma once

#include <string>

#include "platform/testing/temp_folder.h"

namespace tovix::platform::testing {

// An audio server of the test's own (PulseAudio with a null sink) on a socket
// in a fresh folder, stopped when the object is destroyed.
class PrivatePulseServer {
 public:
  PrivatePulseServer();
  ~PrivatePulseServer();
  PrivatePulseServer(const PrivatePulseServer&) = delete;
  PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

  std::string address;  // "unix:<socket>"; empty when no server started

 private:
  TempFolder folder_;
};

}  // namespace tovix::platform::testing
