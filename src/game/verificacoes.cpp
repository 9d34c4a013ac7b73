/*
 * Inspects a game folder on disk: which entries count as game executables, whether any exists,
 * whether an installation looks complete, cache removal, and detection of a patch archive in Data.
 * Every listing goes through one opendir/readdir helper whose callback can stop the walk early.
 * Names come in as raw bytes and are converted with U+FFFD only for matching or for the text
 * handed back. Results are Resultado values, JSON objects carrying problem texts, or a plain
 * boolean.
 */
#include "game/verificacoes.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "game/arquivos.hpp"
#include "game/texto.hpp"

namespace corvanta {
namespace fs = std::filesystem;

namespace {

const char* const PASTA_NAO_ENCONTRADA = "Pasta do jogo não encontrada";

// Lists one level of a folder; calls `f` with each name (as bytes) until it
// returns false. Returns the error text when the listing cannot be opened.
template <typename F>
std::optional<std::string> listar(const fs::path& pasta, F f) {
  DIR* d = ::opendir(pasta.c_str());
  // errno is read straight after the failed opendir, so the text is the system's message for that
  // failure.
  if (!d) return std::string(std::strerror(errno));
  while (dirent* e = ::readdir(d)) {
    std::string_view n = e->d_name;
    if (n == "." || n == "..") continue;
    if (!f(std::string(n))) break;
  }
  ::closedir(d);
  return std::nullopt;
}

bool comeca(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool termina(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

}  // namespace

bool eh_executavel_wow(std::string_view nome) {
  auto ponto = nome.rfind('.');
  // A name with no dot, or whose only dot is its first byte such as ".exe", is rejected.
  if (ponto == std::string_view::npos || ponto == 0) return false;
  // The extension is folded as ASCII on the raw bytes, so "EXE" matches; the "wow" test repairs
  // the name first because minusculas needs valid UTF-8.
  if (jogo::minusculas_ascii(nome.substr(ponto + 1)) != "exe") return false;
  return jogo::minusculas(jogo::utf8_com_substituicao(nome)).find("wow") != std::string::npos;
}

Resultado<std::vector<std::string>> listar_exes(const std::string& pasta_jogo) {
  using R = Resultado<std::vector<std::string>>;
  std::vector<std::string> nomes;
  // A path that is missing or not a folder gives an empty list, not a failure.
  if (!jogo::eh_pasta(pasta_jogo)) return R::sucesso(nomes);
  auto erro = listar(pasta_jogo, [&](std::string n) {
    if (eh_executavel_wow(n)) nomes.push_back(jogo::utf8_com_substituicao(n));
    return true;
  });
  if (erro) return R::falha("Erro ao ler pasta: " + *erro);
  // Sorting compares bytes, so "WoW.exe" comes before "wow.exe".
  std::stable_sort(nomes.begin(), nomes.end());
  return R::sucesso(std::move(nomes));
}

Resultado<bool> verificar_jogo_instalado(const std::string& pasta_jogo) {
  if (!jogo::eh_pasta(pasta_jogo)) return Resultado<bool>::sucesso(false);
  bool achou = false;
  auto erro = listar(pasta_jogo, [&](std::string n) {
    // The walk stops at the first match, so achou ends true only when an executable was found.
    achou = eh_executavel_wow(n);
    return !achou;
  });
  if (erro) return Resultado<bool>::falha("Erro ao ler pasta: " + *erro);
  return Resultado<bool>::sucesso(achou);
}

JsonOrdenado verificar_integridade(const std::string& pasta_jogo, const std::string& exe_selecionado,
                                   const std::string& realmlist_esperado) {
  std::vector<std::string> problemas;
  auto resposta = [&] {
    JsonOrdenado j = JsonOrdenado::object();
    j["ok"] = problemas.empty();
    j["problemas"] = problemas;
    return j;
  };
  // A missing folder returns at once with that single problem, so ok is false.
  if (!jogo::eh_pasta(pasta_jogo)) {
    problemas.push_back(PASTA_NAO_ENCONTRADA);
    return resposta();
  }
  const fs::path pasta(pasta_jogo);

  // The chosen executable: only existence counts.
  if (!jogo::existe(pasta / exe_selecionado))
    problemas.push_back("Executável não encontrado: " + exe_selecionado);

  // Any game executable at all.
  bool algum = false;
  auto erro = listar(pasta, [&](std::string n) {
    algum = eh_executavel_wow(n);
    return !algum;
  });
  // A listing error is reported the same way as finding no executable.
  if (erro || !algum) problemas.push_back("Nenhum executável do WoW encontrado na pasta");

  // The realm list, in the client's files searched in order.
  const std::string host = jogo::minusculas(jogo::ultima_palavra(realmlist_esperado));
  const std::vector<std::vector<std::string>> candidatos = {
      {"WTF", "config.wtf"},           {"Data", "enUS", "realmlist.wtf"},
      {"Data", "enGB", "realmlist.wtf"}, {"Data", "ptBR", "realmlist.wtf"},
      {"Data", "esES", "realmlist.wtf"}, {"realmlist.wtf"},
  };
  bool presente = false, aceito = false;
  for (const auto& partes : candidatos) {
    fs::path p = jogo::resolver(pasta, partes);
    // The first existing file containing the host ends the search; unreadable files and files that
    // are not valid UTF-8 are skipped but still count as present.
    if (!jogo::existe(p)) continue;
    presente = true;
    auto conteudo = jogo::ler_arquivo(p);
    if (!conteudo.ok() || !jogo::utf8_valido(conteudo.valor())) continue;
    // An empty host never matches, so an expected text made only of spaces always adds a problem.
    if (!host.empty() && jogo::minusculas(conteudo.valor()).find(host) != std::string::npos) {
      aceito = true;
      break;
    }
  }
  if (!aceito) {
    problemas.push_back(presente ? "Realmlist incorreto \xE2\x80\x94 esperado: " + host
                                 : std::string("Arquivo realmlist.wtf não encontrado"));
  }
  return resposta();
}

Json limpar_cache(const std::string& pasta_jogo) {
  Json r = Json::object();
  std::vector<std::string> removidos;
  if (!jogo::eh_pasta(pasta_jogo)) {
    r["mensagem"] = PASTA_NAO_ENCONTRADA;
    r["ok"] = false;
    r["removidos"] = removidos;
    return r;
  }
  // A name is counted only when its removal reported no error; a removal that fails part way
  // leaves it out even if some content is gone.
  for (const char* nome : {"Cache", "WDB", "WTF"}) {
    fs::path p = jogo::resolver(pasta_jogo, {nome});
    // Only folders are removed: a plain file of that name stays in place.
    if (!jogo::eh_pasta(p)) continue;
    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link to a folder is told apart from a real
    // one.
    if (::lstat(p.c_str(), &st) != 0) continue;
    std::error_code ec;
    if (S_ISLNK(st.st_mode)) {
      fs::remove(p, ec);  // the link itself; what it points to is left alone
    } else {
      fs::remove_all(p, ec);
    }
    if (!ec) removidos.push_back(nome);
  }
  r["mensagem"] = std::to_string(removidos.size()) + " pasta(s) de cache removida(s)";
  r["ok"] = true;
  r["removidos"] = removidos;
  return r;
}

bool tem_patch_instalado(const std::string& pasta_jogo) {
  bool achou = false;
  // A missing or unreadable Data folder makes the listing return its error, which is ignored, so
  // the answer is false.
  listar(jogo::resolver(pasta_jogo, {"Data"}), [&](std::string n) {
    std::string m = jogo::minusculas(jogo::utf8_com_substituicao(n));
    // Both tests run on the repaired, lower-cased name, e.g. "WoW-Update-X.MPQ" matches.
    achou = comeca(m, "wow-update") && termina(m, ".mpq");
    return !achou;
  });
  return achou;
}

}  // namespace corvanta
