// The resume state kept beside a partial file: the validator and size of the
// object the partial file belongs to.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "download/engine.hpp"
#include "platform/paths.hpp"

namespace corvanta {
namespace fs = std::filesystem;

// The resume state sits beside the destination under its whole name plus ".retomada" (so "a.zip"
// gives "a.zip.retomada"); the extension is kept, not replaced.
fs::path caminho_retomada(const fs::path& destino) {
  fs::path p = destino;
  p += ".retomada";
  return p;
}

std::optional<EstadoRetomada> ler_retomada(const fs::path& destino) {
  // O_NOFOLLOW refuses a link in place of the state file; a missing or unopenable file means no
  // resume state.
  int fd = ::open(caminho_retomada(destino).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string texto;
  char buf[1024];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // Reading stops at end of file, on an error, or once more than 8192 bytes are held, so the
    // text holds at most 9216 bytes.
    if (n <= 0 || texto.size() > 8192) break;
    texto.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // With exceptions off, malformed or truncated text parses to a discarded value and yields no
  // state, as does a missing or mistyped field.
  Json j = Json::parse(texto, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("total") || !j["total"].is_number_unsigned() ||
      !j.contains("validador") || !j["validador"].is_string())
    return std::nullopt;
  return EstadoRetomada{j["validador"].get<std::string>(), j["total"].get<std::uint64_t>()};
}

bool gravar_retomada(const fs::path& destino, const EstadoRetomada& estado) {
  Json j = Json::object();
  j["total"] = estado.total;
  j["validador"] = estado.validador;
  // The replace handler turns invalid UTF-8 in the validator into replacement characters instead
  // of throwing; the negation makes an empty (successful) write result true.
  return !escrever_arquivo_inteiro(caminho_retomada(destino), j.dump(-1, ' ', false, Json::error_handler_t::replace),
                                   0644);
}

}  // namespace corvanta
