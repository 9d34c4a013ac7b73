// The program's entry: chooses the run mode from the command line.
#include <string>
#include <vector>

#include "app_config/assets.hpp"
#include "lib/modo_normal.hpp"
#include "platform/gtk/shell_gtk.hpp"

namespace corvanta {

// Updater mode for "--updater <path>", normal mode otherwise; in the normal
// mode the leftover "corvanta-updater.bat" goes first.
static int escolher_modo(int argc, char** argv) {
  std::vector<std::string> argumentos(argv, argv + argc);
  EscolhaModo escolha = escolher_modo_execucao(argumentos);
  if (escolha.modo == EscolhaModo::Modo::Updater) {
    gtk::ConstrutorAppGtk app;
    return executar_updater(app, assets_embutidos(), escolha.caminho_args);
  }
  apagar_bat_updater();
  gtk::ConstrutorAppGtk app;
  return executar_launcher(app, assets_embutidos());
}

}  // namespace corvanta

int main(int argc, char** argv) { return corvanta::escolher_modo(argc, argv); }
