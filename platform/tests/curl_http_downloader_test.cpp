#include "platform/curl_http_downloader.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/http_client.h"
#include "platform/testing/loopback_http_server.h"
#include "platform/testing/temp_folder.h"

namespace tovix::platform {
namespace {

using testing::LoopbackHttpServer;
using testing::TempFolder;

std::string reply(const std::string& status, const std::string& body) {
  return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Report {
  std::int64_t written;
  std::optional<std::int64_t> expected;
};

TEST(CurlHttpDownloader, StreamsTheBodyOfAnyStatusIntoTheFileWithProgress) {
  struct Case {
    std::string status;
    long code;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"200 OK", 200, std::string(300'000, 'v')},
      // An error page is handed over with its status; the caller judges it.
      {"404 Not Found", 404, "<Error>NoSuchKey</Error>"},
  };
  for (const auto& [status, code, body] : cases) {
    SCOPED_TRACE(status);
    TempFolder folder;
    LoopbackHttpServer server(reply(status, body));
    std::vector<Report> reports;
    const auto response = CurlHttpDownloader().download(
        server.origin() + "/clips/a.mp4?X-Signature=secret", 5, folder / "staged",
        [&](std::int64_t written, std::optional<std::int64_t> expected) { reports.push_back({written, expected}); },
        CancellationToken());
    EXPECT_EQ(response.statusCode, code);
    EXPECT_EQ(contents(folder / "staged"), body);
    EXPECT_EQ(std::filesystem::status(folder / "staged").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().written, static_cast<std::int64_t>(body.size()));
    EXPECT_EQ(reports.back().expected, static_cast<std::int64_t>(body.size()));
    EXPECT_EQ(server.request().rfind("GET /clips/a.mp4?X-Signature=secret HTTP/1.1\r\n", 0), 0u);
  }
}

TEST(CurlHttpDownloader, ReportsNoExpectedLengthWhenTheServerSendsNone) {
  TempFolder folder;
  LoopbackHttpServer server("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nunsized body");
  std::vector<Report> reports;
  CurlHttpDownloader().download(
      server.origin() + "/a", 5, folder / "staged",
      [&](std::int64_t written, std::optional<std::int64_t> expected) { reports.push_back({written, expected}); },
      CancellationToken());
  EXPECT_EQ(contents(folder / "staged"), "unsized body");
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().expected, std::nullopt);
}

TEST(CurlHttpDownloader, CancellationStopsTheTransferMidway) {
  TempFolder folder;
  const std::string body(8'000'000, 'x');
  LoopbackHttpServer server(reply("200 OK", body));
  CancellationToken cancellation;
  std::int64_t lastWritten = 0;
  EXPECT_THROW(CurlHttpDownloader().download(
                   server.origin() + "/big", 5, folder / "staged",
                   [&](std::int64_t written, std::optional<std::int64_t>) {
                     lastWritten = written;
                     cancellation.cancel();
                   },
                   cancellation),
               CancelledError);
  EXPECT_GT(lastWritten, 0);
  EXPECT_LT(std::filesystem::file_size(folder / "staged"), body.size());
}

TEST(CurlHttpDownloader, FailuresOfTheTransferAndTheFileAreErrors) {
  TempFolder folder;
  // A port nobody listens on: bound and closed again.
  std::string refusedOrigin;
  {
    FileDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &length), 0);
    refusedOrigin = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }
  CurlHttpDownloader downloader;
  EXPECT_THROW(downloader.download(refusedOrigin + "/a", 5, folder / "staged", {}, CancellationToken()),
               HttpTransferError);
  EXPECT_THROW(downloader.download("http://example.com/a", 5, folder / "staged", {}, CancellationToken()),
               HttpTransferError);
  LoopbackHttpServer server(reply("200 OK", "body"));
  EXPECT_THROW(downloader.download(server.origin() + "/a", 5, folder / "missing" / "staged", {}, CancellationToken()),
               std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace tovix::platform
