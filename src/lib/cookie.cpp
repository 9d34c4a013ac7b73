#include "lib/cookie.hpp"

#include <glib.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "lib/app_handle.hpp"
#include "platform/paths.hpp"

namespace corvanta {
namespace fs = std::filesystem;

constinit CookieSessao COOKIE_SESSAO;

std::optional<fs::path> caminho_cookies(AppHandle& app) {
  fs::path pasta;
  try {
    pasta = app.pasta_dados();
  } catch (...) {
    return std::nullopt;
  }
  if (pasta.empty()) return std::nullopt;
  std::error_code ec;
  fs::create_directories(pasta, ec);
  // The folder holds the login cookie: nobody else may list or enter it.
  if (!ec) ::chmod(pasta.c_str(), 0700);
  return pasta / "cookies.txt";
}

// Unicode White_Space.
static bool espaco_unicode(gunichar c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// `s` must be valid UTF-8.
static std::string aparar(const std::string& s) {
  const char* ini = s.data();
  const char* fim = s.data() + s.size();
  while (ini < fim && espaco_unicode(g_utf8_get_char(ini))) ini = g_utf8_next_char(ini);
  while (fim > ini) {
    const char* ant = g_utf8_find_prev_char(ini, fim);
    if (!ant || !espaco_unicode(g_utf8_get_char(ant))) break;
    fim = ant;
  }
  return std::string(ini, fim);
}

// A cookie goes out as a request header: a line break or another control
// character from an edited file must never reach it. Tabs are allowed, as
// in the Set-Cookie values the store takes.
static bool tem_controle(const std::string& s) {
  for (const char* p = s.data(); p < s.data() + s.size(); p = g_utf8_next_char(p)) {
    gunichar c = g_utf8_get_char(p);
    if (c != '\t' && g_unichar_iscntrl(c)) return true;
  }
  return false;
}

static std::optional<std::string> ler_arquivo(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return std::nullopt;
  std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) return std::nullopt;
  if (!g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr)) return std::nullopt;
  s = aparar(s);
  if (s.empty() || tem_controle(s)) return std::nullopt;
  return s;
}

std::optional<std::string> CookieSessao::carregar(AppHandle& app) {
  std::uint64_t geracao;
  {
    std::lock_guard<std::mutex> l(m_);
    if (valor_) return valor_;
    geracao = geracao_;
  }
  auto caminho = caminho_cookies(app);
  if (!caminho) return std::nullopt;
  auto lido = ler_arquivo(*caminho);
  std::lock_guard<std::mutex> l(m_);
  // A save that ran while the file was read is newer than what was read.
  if (geracao_ != geracao) return valor_;
  if (lido) valor_ = lido;
  return lido;
}

void CookieSessao::salvar(AppHandle& app, std::string_view texto) {
  std::uint64_t minha;
  {
    std::lock_guard<std::mutex> l(m_);
    // The web API may repeat the same cookie on every answer: once the file
    // holds it, there is nothing to write.
    const bool igual = texto.empty() ? !valor_ : (valor_ && *valor_ == texto);
    if (igual && arquivo_em_dia_) return;
    if (texto.empty()) valor_.reset();
    else valor_ = std::string(texto);
    minha = ++geracao_;
    arquivo_em_dia_ = false;
  }
  auto caminho = caminho_cookies(app);
  if (!caminho) return;
  std::lock_guard<std::mutex> escrita(arquivo_);
  {
    // A later save has stored a newer value: its own write (before or
    // after this point) leaves the file right, so this older one is skipped.
    std::lock_guard<std::mutex> l(m_);
    if (geracao_ != minha) return;
  }
  if (escrever_arquivo_inteiro(*caminho, texto, 0600)) return;  // failed: the memory value still stands
  std::lock_guard<std::mutex> l(m_);
  if (geracao_ == minha) arquivo_em_dia_ = true;
}

void CookieSessao::esquecer() {
  std::lock_guard<std::mutex> l(m_);
  valor_.reset();
  arquivo_em_dia_ = false;
  ++geracao_;
}

std::optional<std::string> carregar_cookie(AppHandle& app) { return COOKIE_SESSAO.carregar(app); }
void salvar_cookie(AppHandle& app, std::string_view texto) { COOKIE_SESSAO.salvar(app, texto); }

}  // namespace corvanta
