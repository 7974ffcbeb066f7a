#include "server/testing/server_fixture.h"

#include "server/server_port_setting.h"

namespace tovix::server::testing {

ServerFixture::ServerFixture(ListenerFactory* listeners, LocalServer::Config config)
    : listeners(listeners ? *listeners : fakeListeners), config(config), server(makeServer()) {
  appDefaults->registerDefaults({{diagnostics::AnalyticsService::optInKey, true}});
}

ServerFixture::ServerFixture(ListenerFactory& listeners, std::uint16_t port)
    : ServerFixture(&listeners, {.firstPort = port, .lastPort = port, .retryPasses = 0}) {
  appDefaults->set(kServerPortKey, static_cast<std::int64_t>(port));
  server = makeServer();
}

std::shared_ptr<LocalServer> ServerFixture::makeServer() {
  return LocalServer::create({.main = loop,
                                .appDefaults = *appDefaults,
                                .listeners = listeners,
                                .portFiles = portFiles,
                                .hookDiagnostics = hookDiagnostics,
                                .crashDiagnostics = crash,
                                .clock = loop.clock(),
                                .apiToken = apiToken,
                                .hookToken = hookToken},
                               config);
}

std::shared_ptr<platform::testing::FakeHeldConnection> ServerFixture::request(const std::string& bytes) {
  auto connection = std::make_shared<platform::testing::FakeHeldConnection>();
  server->handleRequest(bytes, connection);
  return connection;
}

std::string ServerFixture::hookRequest(const std::string& body, bool withHookToken) const {
  std::string bytes = "POST /hook HTTP/1.1\r\nContent-Type: application/json\r\n";
  if (withHookToken) bytes += "Authorization: Bearer " + hookToken.current() + "\r\n";
  return bytes + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string ServerFixture::apiRequest(const std::string& method, const std::string& path,
                                      const std::string& body) const {
  return method + " " + path + " HTTP/1.1\r\nAuthorization: Bearer " + apiToken.current() +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace tovix::server::testing
