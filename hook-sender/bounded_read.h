#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tovix::hook_sender {

struct BoundedRead {
  std::string data;
  bool tooLarge = false;  // more than the cap was offered; `data` is then incomplete
  int error = 0;          // errno of a failed open or read, 0 otherwise
};

// Reads `fd` to its end, but no more than `maxBytes`. Waits for data on a
// non-blocking descriptor.
BoundedRead readBounded(int fd, std::size_t maxBytes);

// Reads a regular file of at most `maxBytes`, without following a final
// symbolic link and without blocking on a FIFO or device (those fail with EINVAL).
BoundedRead readBoundedFile(const std::string& path, std::size_t maxBytes);

}  // namespace tovix::hook_sender
