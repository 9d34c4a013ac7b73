// The program's start: choosing the run mode and assembling the normal mode
// in the web-view shell.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_config/app_config.hpp"
#include "lib/bandeja.hpp"
#include "lib/dispatcher.hpp"

namespace corvanta {

inline constexpr std::string_view NOME_BAT_UPDATER = "corvanta-updater.bat";
inline constexpr std::size_t PILHA_THREAD_CONFIG = 8u * 1024u * 1024u;
// Fatal start failures: the normal mode's, and the updater mode's.
inline constexpr std::string_view FALHA_EXECUTAR_APP = "error while running the application";
inline constexpr std::string_view FALHA_INICIAR_UPDATER = "erro ao iniciar updater";

struct EscolhaModo {
  enum class Modo { Normal, Updater };
  Modo modo = Modo::Normal;
  std::string caminho_args;  // updater mode: the second argument, unchanged
};

// Updater mode when there are at least 3 arguments (program path included)
// and the first one after the path is exactly "--updater"; everything after
// the second argument is ignored. Normal mode otherwise. Arguments are taken
// as the bytes the system gave, so the flag is compared byte for byte.
EscolhaModo escolher_modo_execucao(const std::vector<std::string>& argumentos);

// Deletes "corvanta-updater.bat" from `pasta`. Every failure (missing file,
// no access, a folder of that name) is ignored.
void apagar_bat_updater(const std::filesystem::path& pasta);
// The same, in the private temporary folder; a folder that cannot be had is
// ignored as well.
void apagar_bat_updater();

using TratadorComandos = std::function<bool(ChamadaComando, AppHandle&)>;
using GanchoSetup = std::function<std::optional<std::string>(ShellApp&)>;
using GanchoEventoJanela = std::function<void(JanelaShell&, EventoJanela&)>;

// The web-view shell's application description. The start-up fills it in a
// fixed order and then runs it.
class ConstrutorApp {
 public:
  virtual ~ConstrutorApp() = default;
  // Opening addresses with the system's handler; `script_links` adds the
  // page script that sends external links there.
  virtual void registrar_opener(bool script_links) = 0;
  virtual void registrar_dialogos() = 0;
  // Called once, on the main thread, when the event loop is ready and every
  // window of the configuration exists.
  virtual void registrar_setup(GanchoSetup gancho) = 0;
  // Called for every event of every window. Without one, a close request
  // closes the window, and the loop ends once no window is left.
  virtual void registrar_eventos_janela(GanchoEventoJanela gancho) = 0;
  // The page's command calls; false means the name is unknown.
  virtual void registrar_comandos(TratadorComandos tratador) = 0;
  // The message of the fatal error when the application cannot be built or
  // started (the shell's error follows it as the cause). Without a call,
  // FALHA_EXECUTAR_APP.
  virtual void definir_mensagem_falha(std::string mensagem) = 0;
  // Runs the application until an exit and gives its exit code.
  virtual int executar(AppConfig config) = 0;
};

// Writes "message: cause" (or the message alone) to the error stream and
// ends the process with exit code 101.
[[noreturn]] void erro_fatal(std::string_view mensagem, std::string_view causa = {});

// Runs `tarefa` on a new thread whose stack is exactly `pilha` bytes and
// waits for it. Returns 0, or the error number of the failed creation.
int executar_em_thread(std::size_t pilha, const char* nome, const std::function<void()>& tarefa);

// Builds the application configuration on its own thread with an 8 MiB
// stack. A thread that cannot be created, or a build that fails, ends the
// process with exit code 101.
AppConfig construir_config_em_thread(ConjuntoAssets assets, std::size_t pilha = PILHA_THREAD_CONFIG);

// The normal mode: registers the opener (with its link script), the
// dialogs, the setup hook, the window-event hook and the command
// dispatcher, in that order, then runs the application.
int executar_launcher(ConstrutorApp& app, ConjuntoAssets assets);

// Setup of the updater window: "main" is destroyed, "updater" shown and
// focused. A failure of any of these operations is ignored.
std::optional<std::string> configurar_janela_updater(ShellApp& app);

// The updater mode: the opener, the mode's own dispatcher (its two commands
// only) and its setup hook, which keeps `caminho_args` for the commands. A
// start that fails ends with "erro ao iniciar updater" and the shell's error.
int executar_updater(ConstrutorApp& app, ConjuntoAssets assets, const std::string& caminho_args);

}  // namespace corvanta
