// Web-process recovery: when the web process behind a window's page crashes
// or is killed, the page is loaded again instead of leaving a blank window,
// but only a few times in a row, so a page that brings its process down at
// every load does not spin.
#pragma once

#include <webkit2/webkit2.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>

namespace corvanta::gtk {

inline constexpr std::size_t MAXIMO_RECARGAS = 3;
inline constexpr std::chrono::seconds JANELA_RECARGAS{60};

// Counts reloads: at most `maximo` within any span of `janela`.
class LimiteRecargas {
 public:
  using Relogio = std::chrono::steady_clock;
  explicit LimiteRecargas(std::size_t maximo = MAXIMO_RECARGAS,
                          Relogio::duration janela = JANELA_RECARGAS)
      : maximo_(maximo), janela_(janela) {}
  // True (and the reload is counted) when fewer than `maximo` reloads were
  // counted in the `janela` before `agora`; false otherwise.
  bool permitir(Relogio::time_point agora);

 private:
  std::size_t maximo_;
  Relogio::duration janela_;
  std::deque<Relogio::time_point> recargas_;
};

// Reloads `view`'s page when its web process crashes or exceeds its memory
// limit, within the limit above. `rotulo` names the window in the log.
void ligar_recuperacao(WebKitWebView* view, const std::string& rotulo);

}  // namespace corvanta::gtk
