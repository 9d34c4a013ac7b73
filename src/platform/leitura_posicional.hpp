// Reading a whole range of a file at a given position, whatever the size of
// each pread() answer.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace corvanta {

// Reads exactly `n` bytes at `pos` into `dados`; false on an error or when
// the file ends first. Interrupted calls are retried.
inline bool ler_tudo_em(int fd, void* dados, std::size_t n, std::uint64_t pos) {
  auto* p = static_cast<char*>(dados);
  while (n > 0) {
    ssize_t r = ::pread(fd, p, n, static_cast<off_t>(pos));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
    pos += static_cast<std::uint64_t>(r);
  }
  return true;
}

}  // namespace corvanta
