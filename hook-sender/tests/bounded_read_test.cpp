#include "hook-sender/bounded_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

namespace tovix::hook_sender {
namespace {

// Reads `size` bytes that another thread writes into a pipe, with a cap of 10 bytes.
BoundedRead readThroughPipe(std::size_t size, int flags) {
  int ends[2];
  EXPECT_EQ(::pipe2(ends, O_CLOEXEC | flags), 0);
  std::thread writer([&] {
    const std::string text(size, 'x');
    EXPECT_EQ(::write(ends[1], text.data(), size), static_cast<ssize_t>(size));
    ::close(ends[1]);
  });
  auto result = readBounded(ends[0], 10);
  writer.join();
  ::close(ends[0]);
  return result;
}

TEST(BoundedRead, TakesUpToTheCapAndTellsWhenMoreWasOffered) {
  for (const int flags : {0, O_NONBLOCK}) {
    for (const std::size_t size : {0u, 9u, 10u, 11u}) {
      const auto result = readThroughPipe(size, flags);
      EXPECT_EQ(result.error, 0);
      EXPECT_EQ(result.data, std::string(std::min<std::size_t>(size, 10), 'x')) << size << " bytes";
      EXPECT_EQ(result.tooLarge, size > 10) << size << " bytes";
    }
  }
}

}  // namespace
}  // namespace tovix::hook_sender
