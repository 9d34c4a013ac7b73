/*
 * Resolves each service address once, on first use, from its environment variable or a built-in
 * default, and caches it in a function-local static for the rest of the run. URL overrides lose
 * trailing slashes and must pass url_permitida, or the default is used. The realm host override is
 * taken as given. Port overrides must be whole decimal numbers from 1 to 65535.
 */
#include "lib/enderecos.hpp"

#include <cstdlib>
#include <string_view>

namespace corvanta {

static std::string sem_barra_final(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

static std::string origem(const char* var, const char* padrao) {
  const char* v = std::getenv(var);
  if (v && *v) {
    std::string s = sem_barra_final(v);
    if (url_permitida(s)) return s;
  }
  return padrao;
}

const std::string& url_api() {
  static const std::string v = origem("CORVANTA_API_URL", "https://api.corvanta.gg");
  return v;
}

const std::string& url_storage() {
  static const std::string v = origem("CORVANTA_STORAGE_URL", "https://storage.corvanta.gg");
  return v;
}

const std::string& host_realm() {
  static const std::string v = [] {
    const char* e = std::getenv("CORVANTA_REALM_HOST");
    return std::string(e && *e ? e : "logon.corvanta.gg");
  }();
  return v;
}

// strtol must consume the whole text. "8080x" stops at 'x', and "0" and "70000" fall outside
// 1..65535, so each of them gives the default.
static std::uint16_t porta(const char* var, std::uint16_t padrao) {
  const char* e = std::getenv(var);
  if (!e || !*e) return padrao;
  char* fim = nullptr;
  long n = std::strtol(e, &fim, 10);
  if (*fim != '\0' || n < 1 || n > 65535) return padrao;
  return static_cast<std::uint16_t>(n);
}

std::uint16_t porta_world() {
  static const std::uint16_t v = porta("CORVANTA_WORLD_PORT", 8085);
  return v;
}

std::uint16_t porta_login() {
  static const std::uint16_t v = porta("CORVANTA_LOGIN_PORT", 3724);
  return v;
}

static bool comeca(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The host[:port] part after the scheme.
static std::string_view autoridade_de(std::string_view resto) { return resto.substr(0, resto.find_first_of("/?#")); }

bool url_permitida(const std::string& url) {
  std::string_view s = url;
  // No user part in either scheme: credentials do not belong in a built-in
  // address, and "host@other" reads as a different host to URL parsers.
  if (comeca(s, "https://")) {
    std::string_view autoridade = autoridade_de(s.substr(8));
    return !autoridade.empty() && autoridade.find('@') == std::string_view::npos;
  }
  if (!comeca(s, "http://")) return false;
  std::string_view autoridade = autoridade_de(s.substr(7));
  if (autoridade.find('@') != std::string_view::npos) return false;
  std::string_view host;
  // A bracketed IPv6 host keeps its brackets so it can match "[::1]"; any other host ends at the
  // first colon, which drops the port.
  if (comeca(autoridade, "[")) {
    auto f = autoridade.find(']');
    if (f == std::string_view::npos) return false;
    host = autoridade.substr(0, f + 1);
  } else {
    host = autoridade.substr(0, autoridade.find(':'));
  }
  if (host == "localhost" || host == "[::1]") return true;
  if (!comeca(host, "127.")) return false;
  // 127.a.b.c with numeric parts only
  int pontos = 0;
  for (char c : host) {
    if (c == '.') ++pontos;
    else if (c < '0' || c > '9') return false;
  }
  return pontos == 3;
}

}  // namespace corvanta
