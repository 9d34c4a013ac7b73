// `ShellApp` / `JanelaShell`: the small part of the web-view shell that the
// modes' window and notification-area handlers use; the GTK shell implements
// them, tests use a fake. The shell calls the handlers on the main thread,
// one call at a time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_config/app_config.hpp"

namespace corvanta {

// One window of the running application. Each operation answers nullopt on
// success or an error text.
class JanelaShell {
 public:
  virtual ~JanelaShell() = default;
  virtual const std::string& rotulo() const = 0;
  virtual std::optional<std::string> desminimizar() = 0;
  virtual std::optional<std::string> mostrar() = 0;
  virtual std::optional<std::string> esconder() = 0;
  virtual std::optional<std::string> focar() = 0;
  // Destroys the window without a close request.
  virtual std::optional<std::string> destruir() = 0;
};

enum class BotaoMouse { Esquerdo, Direito, Meio };
enum class EstadoBotao { Pressionado, Solto };

struct EventoIconeBandeja {
  enum class Tipo { Clique, CliqueDuplo, Entrou, Moveu, Saiu };
  Tipo tipo = Tipo::Clique;
  BotaoMouse botao = BotaoMouse::Esquerdo;
  EstadoBotao estado = EstadoBotao::Solto;  // clicks only
};

struct EventoMenuBandeja {
  std::string id;
};

struct ItemMenuBandeja {
  std::string id;
  std::string rotulo;
  bool habilitado = true;
};

class ShellApp;

struct DefinicaoBandeja {
  IconeRgba icone;
  std::string dica;                       // tooltip
  std::vector<ItemMenuBandeja> menu;      // in order
  bool menu_no_clique_esquerdo = false;   // the right button shows the menu
  std::function<void(ShellApp&, const EventoMenuBandeja&)> ao_menu;
  std::function<void(ShellApp&, const EventoIconeBandeja&)> ao_icone;
};

// What the handlers use of the running application.
class ShellApp {
 public:
  virtual ~ShellApp() = default;
  // A window of the process by label, or nullptr.
  virtual JanelaShell* janela(std::string_view rotulo) = 0;
  // Creates and registers the notification-area icon with its menu; it
  // stays for the life of the process. Answers an error text on failure.
  virtual std::optional<std::string> criar_bandeja(DefinicaoBandeja definicao) = 0;
  // The application's default window icon, if the configuration has one.
  virtual const std::optional<IconeRgba>& icone_padrao() const = 0;
  // Orderly end of the event loop; the process ends with `codigo`.
  virtual void pedir_saida(int codigo) = 0;
  // True while a notification-area host shows the icon, so a hidden window
  // can be brought back from it. Answered from what the shell follows of
  // the desktop, without a round trip.
  virtual bool bandeja_visivel() const = 0;
};

// An event of one window, as the window-event hook sees it.
struct EventoJanela {
  enum class Tipo { PedidoFechar, Outro };
  Tipo tipo = Tipo::Outro;
  // Set by the hook to keep a requested close from happening.
  bool fechamento_impedido = false;
};

}  // namespace corvanta
