#include "hook-sender/bounded_read.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tovix::hook_sender {

BoundedRead readBounded(int fd, std::size_t maxBytes) {
  BoundedRead result;
  std::size_t filled = 0;
  for (;;) {
    if (filled == result.data.size()) {
      // One byte beyond the cap tells "exactly the cap" from "too much".
      if (filled > maxBytes) break;
      result.data.resize(std::min(maxBytes + 1, std::max<std::size_t>(4096, filled * 2)));
    }
    const ssize_t got = ::read(fd, result.data.data() + filled, result.data.size() - filled);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
    } else if (got == 0) {
      break;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd readable{fd, POLLIN, 0};
      ::poll(&readable, 1, -1);
    } else if (errno != EINTR) {
      result.error = errno;
      break;
    }
  }
  result.tooLarge = filled > maxBytes;
  result.data.resize(std::min(filled, maxBytes));
  return result;
}

BoundedRead readBoundedFile(const std::string& path, std::size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {.error = errno == ELOOP ? EINVAL : errno};
  struct stat info{};
  BoundedRead result;
  if (::fstat(fd, &info) != 0) {
    result.error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    result.error = EINVAL;
  } else {
    result = readBounded(fd, maxBytes);
  }
  ::close(fd);
  return result;
}

}  // namespace tovix::hook_sender
