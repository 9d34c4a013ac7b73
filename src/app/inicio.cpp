/*
 * Picks the run mode from the raw arguments and wires each mode's hooks into the app builder
 * before running it. Both modes build the configuration through construir_config_em_thread after
 * all registrations are made, then hand it to executar.
 */
#include "app/inicio.hpp"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "app/bandeja.hpp"
#include "app/command_table.hpp"
#include "app/setup_updater.hpp"
#include "platform/erro_fatal.hpp"
#include "platform/paths.hpp"
#include "platform/thread_pilha.hpp"
#include "update/modo_updater.hpp"

namespace corvanta {

EscolhaModo escolher_modo_execucao(const std::vector<std::string>& argumentos) {
  EscolhaModo e;
  // Example: {"prog", "--updater", "args.json"} gives Updater with caminho_args "args.json";
  // {"prog", "--updater"} stays Normal because only two arguments are present.
  if (argumentos.size() >= 3 && argumentos[1] == "--updater") {
    e.modo = EscolhaModo::Modo::Updater;
    e.caminho_args = argumentos[2];
  }
  return e;
}

void apagar_bat_updater(const std::filesystem::path& pasta) {
  // unlink never removes a folder, so a folder of that name stays.
  (void)::unlink((pasta / std::string(NOME_BAT_UPDATER)).c_str());
}

void apagar_bat_updater() {
  // pasta_temporaria may throw; catching everything keeps this deletion a best effort.
  try {
    apagar_bat_updater(pasta_temporaria());
  } catch (...) {
  }
}

AppConfig construir_config_em_thread(ConjuntoAssets assets, std::size_t pilha) {
  std::optional<AppConfig> config;
  bool falhou = false;
  // Exceptions are caught inside the task so none leaves the worker thread; a failure is reported
  // through falhou instead.
  std::function<void()> tarefa = [&] {
    try {
      config = construir_app_config(std::move(assets));
    } catch (...) {
      falhou = true;
    }
  };
  int err = executar_em_thread(pilha, "app-config", tarefa);
  // A nonzero err is read as an errno-style code for strerror.
  if (err) erro_fatal("unable to create thread with 8MiB stack", std::strerror(err));
  if (falhou || !config) {
    // The message goes out in one raw write and std::_Exit skips destructors and atexit handlers,
    // so nothing else of the process runs after this failure.
    static const char linha[] = "the generated application configuration failed during its creation\n";
    (void)!::write(STDERR_FILENO, linha, sizeof linha - 1);
    std::_Exit(101);
  }
  return std::move(*config);
}

int executar_launcher(ConstrutorApp& app, ConjuntoAssets assets) {
  app.registrar_opener(true);
  app.registrar_dialogos();
  app.registrar_setup(configurar_modo_normal);
  app.registrar_eventos_janela(tratar_evento_janela);
  app.registrar_comandos([](ChamadaComando chamada, AppHandle& handle) {
    // The table is a function-local static, built on the first dispatch and shared by every later
    // call.
    return despachar_comando(tabela_modo_normal(), std::move(chamada), handle);
  });
  AppConfig config = construir_config_em_thread(std::move(assets));
  return app.executar(std::move(config));
}

int executar_updater(ConstrutorApp& app, ConjuntoAssets assets, const std::string& caminho_args) {
  app.definir_mensagem_falha(std::string(FALHA_INICIAR_UPDATER));
  app.registrar_opener(true);
  // Unlike the normal mode, no dialogs and no window-event hook are registered.
  app.registrar_comandos(despachar_comando_updater);
  // caminho_args is captured by value, so the hook keeps its own copy after the caller's string is
  // gone.
  app.registrar_setup([caminho_args](ShellApp& s) { return configurar_modo_updater(s, caminho_args); });
  AppConfig config = construir_config_em_thread(std::move(assets));
  return app.executar(std::move(config));
}

}  // namespace corvanta
