// The program's entry: chooses the run mode from the command line.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app_config/app_config.hpp"
#include "app_config/assets.hpp"
#include "app/inicio.hpp"
#include "platform/paths.hpp"
#include "platform/registro_falhas.hpp"
#include "shell/gtk/shell_gtk.hpp"
#include "update/atualizacao.hpp"
#include "update/modo_updater.hpp"

namespace corvanta {

// Once the event loop has ended and the shell has closed its windows, the
// process ends at once with the loop's code. Slow commands may still run on
// detached threads holding the application handle and process-wide state,
// so neither the shell object nor any static object is destroyed under them.
[[noreturn]] static void encerrar_processo(int codigo) {
  std::fflush(nullptr);
  std::_Exit(codigo);
}

// Updater mode for "--updater <path>", normal mode otherwise; in the normal
// mode the leftover "corvanta-updater.bat" and the files of a swap killed
// half-way beside the executable go first.
[[noreturn]] static void escolher_modo(int argc, char** argv) {
  // "--versao" only answers (the updater's trial start of a new launcher):
  // before any folder, handler, library set-up or window.
  if (argc >= 2 && std::string_view(argv[1]) == OPCAO_VERSAO) {
    std::fputs((versao_efetiva() + "\n").c_str(), stdout);
    encerrar_processo(0);
  }
  // Before any library sets up handlers of its own: a fatal signal leaves a
  // line in "crash.log" beside "game-config.json".
  try {
    instalar_registro_falhas(pasta_dados_app() / "crash.log");
  } catch (...) {
    // No app-data folder: the system's own handling (core dump) stays.
  }
  std::vector<std::string> argumentos(argv, argv + argc);
  EscolhaModo escolha = escolher_modo_execucao(argumentos);
  if (escolha.modo == EscolhaModo::Modo::Updater) {
    gtk::ConstrutorAppGtk app;
    encerrar_processo(executar_updater(app, assets_embutidos(), escolha.caminho_args));
  }
  apagar_bat_updater();
  remover_sobras_atualizacao();
  gtk::ConstrutorAppGtk app;
  encerrar_processo(executar_launcher(app, assets_embutidos()));
}

}  // namespace corvanta

int main(int argc, char** argv) { corvanta::escolher_modo(argc, argv); }
