#pragma once

#include <cstdint>
#include <memory>

#include "server/local_server.h"

namespace tovix::doctor {

// What the doctor reads of the local server and does to it. Main thread.
class DoctorServer {
 public:
  virtual ~DoctorServer() = default;
  virtual server::LocalServer::LifecycleState lifecycleState() const = 0;
  virtual std::uint16_t port() const = 0;
  virtual void restart(std::uint16_t port) = 0;
  virtual void writeRuntimePortFile() const = 0;
};

// The application's running server.
class LocalServerDoctorLink final : public DoctorServer {
 public:
  explicit LocalServerDoctorLink(server::LocalServer& server) : server_(server) {}
  server::LocalServer::LifecycleState lifecycleState() const override { return server_.lifecycleState(); }
  std::uint16_t port() const override { return server_.port(); }
  void restart(std::uint16_t port) override { server_.restart(port); }
  void writeRuntimePortFile() const override { server_.writeRuntimePortFile(); }

 private:
  server::LocalServer& server_;
};

}  // namespace tovix::doctor
