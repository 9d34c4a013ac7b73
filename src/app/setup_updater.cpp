/*
 * The updater mode's hooks: the arguments path is stored before the windows change, and window
 * errors never become a start failure.
 */
#include "app/setup_updater.hpp"

#include "update/modo_updater.hpp"

namespace corvanta {

std::optional<std::string> configurar_janela_updater(ShellApp& app) {
  if (JanelaShell* principal = app.janela("main")) (void)principal->destruir();
  if (JanelaShell* updater = app.janela("updater")) {
    (void)updater->mostrar();
    (void)updater->focar();
  }
  return std::nullopt;
}

std::optional<std::string> configurar_modo_updater(ShellApp& app, const std::string& caminho_args) {
  definir_caminho_args_updater(caminho_args);
  (void)configurar_janela_updater(app);
  return std::nullopt;
}

}  // namespace corvanta
