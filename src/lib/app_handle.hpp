// What a command may use of the running application. The GTK shell
// implements it; tests use a recording fake. No GTK type appears here.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/command.hpp"

namespace corvanta {

struct FiltroArquivo {
  std::string nome;                     // display name, e.g. "Arquivo ZIP"
  std::vector<std::string> extensoes;   // without dot, e.g. {"zip"}
};

enum class TipoDialogo { EscolherPasta, AbrirArquivo, SalvarArquivo };

struct PedidoDialogo {
  TipoDialogo tipo = TipoDialogo::EscolherPasta;
  std::optional<std::string> titulo;    // none: the system's default title
  std::vector<FiltroArquivo> filtros;
  std::optional<std::string> pasta_inicial;  // the folder the dialog opens in; none: the service's default
};

// Native file and folder pickers. `mostrar` may be called from any thread;
// the dialog is shown on the main thread. `concluir` is called exactly once
// with the chosen path (nullopt when the player cancelled), from a thread
// other than the main thread, or never when the dialog could not be shown,
// in which case it is destroyed without being called.
class ServicoDialogos {
 public:
  virtual ~ServicoDialogos() = default;
  using Conclusao = std::function<void(std::optional<std::string>)>;
  virtual void mostrar(const PedidoDialogo& pedido, Conclusao concluir) = 0;
};

class AppHandle {
 public:
  virtual ~AppHandle() = default;
  // Sends a named event with a JSON payload (compact JSON text) to every
  // page of the process. Callable from any thread.
  virtual void emitir(std::string_view evento, const std::string& payload_json) = 0;
  void emitir(std::string_view evento, const Json& payload) { emitir(evento, payload.dump()); }
  // The application-data folder (created 0700 when missing).
  virtual std::filesystem::path pasta_dados() = 0;
  // The application's own version, "0.3.18".
  virtual std::string versao() = 0;
  virtual ServicoDialogos& dialogos() = 0;
};

}  // namespace corvanta
