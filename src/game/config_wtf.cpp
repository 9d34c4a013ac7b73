/*
 * Helpers for the client files: the locale code for a language, the host taken from a realm-list
 * line, a check for characters that would break a quoted line, and the rewrite of config.wtf that
 * drops the managed lines and appends their new values at the end.
 */
#include "game/config_wtf.hpp"

#include "game/texto.hpp"

namespace corvanta::jogo {

// Anything but exactly "en", including "" and "EN", gives ptBR.
std::string codigo_locale(std::string_view idioma) { return idioma == "en" ? "enUS" : "ptBR"; }

// "set realmlist h" gives "h"; a line with no word comes back unchanged.
std::string host_do_realmlist(std::string_view realmlist) {
  std::string w = ultima_palavra(realmlist);
  return w.empty() ? std::string(realmlist) : w;
}

bool host_inseguro(std::string_view host) {
  return host.find_first_of("\r\n\"") != std::string_view::npos;
}

std::string reescrever_config_wtf(std::string_view atual, const std::vector<std::string>& chaves,
                                  const std::vector<std::pair<std::string, std::string>>& novas) {
  std::vector<std::string> minusc;
  for (const auto& c : chaves) minusc.push_back(minusculas_ascii(c));

  std::string r;
  size_t i = 0;
  // A CR before each '\n' is dropped, so CRLF lines come out as LF. A final line with no newline
  // keeps any CR it has and gains a '\n'.
  while (i < atual.size()) {
    size_t nl = atual.find('\n', i);
    std::string_view linha = atual.substr(i, nl == std::string_view::npos ? std::string_view::npos : nl - i);
    i = nl == std::string_view::npos ? atual.size() : nl + 1;
    if (nl != std::string_view::npos && !linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    // The keys are ASCII, and no other character lower-cases into ASCII
    // letters of these keys, so an ASCII fold decides like a Unicode one.
    std::string teste = minusculas_ascii(aparar(linha));
    bool gerenciada = false;
    // The match is on the prefix only, so the key "set locale" also drops a line such as "SET
    // localeX 1".
    for (const auto& k : minusc)
      if (teste.compare(0, k.size(), k) == 0) { gerenciada = true; break; }
    if (gerenciada) continue;
    r.append(linha);
    r += '\n';
  }
  for (const auto& [chave, valor] : novas) {
    r += chave;
    r += " \"";
    r += valor;
    r += "\"\n";
  }
  return r;
}

}  // namespace corvanta::jogo
