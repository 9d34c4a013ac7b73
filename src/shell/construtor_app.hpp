// What a run mode asks of the web-view shell: the application description
// the shell implements and runs, with the hooks a mode registers in it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app_config/app_config.hpp"
#include "lib/dispatcher.hpp"
#include "shell/shell_app.hpp"

namespace corvanta {

// The normal mode's fatal start failure.
inline constexpr std::string_view FALHA_EXECUTAR_APP = "error while running the application";

using TratadorComandos = std::function<bool(ChamadaComando, AppHandle&)>;
using GanchoSetup = std::function<std::optional<std::string>(ShellApp&)>;
using GanchoEventoJanela = std::function<void(ShellApp&, JanelaShell&, EventoJanela&)>;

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

}  // namespace corvanta
