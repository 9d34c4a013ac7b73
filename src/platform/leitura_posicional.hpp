// Reading a whole range of a file at a given position, whatever the size of
// each pread() answer.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace corvanta {

// The pread() behind every positional read of an archive (ours and
// libzip's). A test puts a failing one here, before the reads start, to see
// what a fault of the disk does.
inline ssize_t (*pread_posicional)(int, void*, std::size_t, off_t) = ::pread;

// Reads exactly `n` bytes at `pos` into `dados`; false on an error (errno
// set) or when the file ends first (errno 0). Interrupted calls are retried.
inline bool ler_tudo_em(int fd, void* dados, std::size_t n, std::uint64_t pos) {
  auto* p = static_cast<char*>(dados);
  while (n > 0) {
    ssize_t r = pread_posicional(fd, p, n, static_cast<off_t>(pos));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) {
      errno = 0;
      return false;
    }
    p += r;
    n -= static_cast<std::size_t>(r);
    pos += static_cast<std::uint64_t>(r);
  }
  return true;
}

}  // namespace corvanta
