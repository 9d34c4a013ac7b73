// The login cookie of the web API: one "name=value" text kept in memory and
// in "cookies.txt" in the application-data folder, so a login survives from
// one request to the next and from one run to the next.
//
// The memory value sits behind a lock held only to copy, store or clear it;
// the file is read and written outside that lock, on the caller's thread.
// Nothing here reports an error: a folder or file that cannot be used leaves
// the store working in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

class AppHandle;

class CookieSessao {
 public:
  constexpr CookieSessao() = default;
  CookieSessao(const CookieSessao&) = delete;
  CookieSessao& operator=(const CookieSessao&) = delete;

  // The stored cookie; with none in memory, the file is read (trimmed of
  // white space; empty, unreadable, non-UTF-8 or holding control characters
  // reads as none) and a cookie found there is kept in memory, unless a
  // save ran meanwhile: then the saved value is answered and kept.
  std::optional<std::string> carregar(AppHandle& app);
  // Replaces the cookie with `texto` unchanged; an empty text clears it. The
  // file gets exactly the text's bytes (empty after a clear), mode 0600,
  // written whole. When saves race, the file ends with the last one stored.
  void salvar(AppHandle& app, std::string_view texto);
  // Forgets the memory value (the file stays), so the next load reads the
  // file again. For tests.
  void esquecer();

 private:
  std::mutex m_;                      // guards valor_ and geracao_
  std::optional<std::string> valor_;  // never an empty text
  std::uint64_t geracao_ = 0;         // bumped by every save
  bool arquivo_em_dia_ = false;       // the file is known to hold exactly valor_
  std::mutex arquivo_;                // orders file writes among saves
};

// The process-wide login cookie.
extern CookieSessao COOKIE_SESSAO;

// Path of "cookies.txt"; creates the application-data folder (mode 0700)
// when missing. None when the folder cannot be determined.
std::optional<std::filesystem::path> caminho_cookies(AppHandle& app);

// COOKIE_SESSAO.carregar / COOKIE_SESSAO.salvar.
std::optional<std::string> carregar_cookie(AppHandle& app);
void salvar_cookie(AppHandle& app, std::string_view texto);

}  // namespace corvanta
