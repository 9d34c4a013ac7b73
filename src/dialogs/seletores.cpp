/*
 * Shows the system's file and folder dialogs for commands and waits for the answer. Each command
 * copies its dialog request, fills in a starting folder and shows the dialog. It then blocks its
 * slow-command thread on a one-value channel until the completion sends a path or is dropped.
 * Paths chosen through the patch and image selectors go into a process-wide set, which
 * foi_escolhido checks later.
 */
#include "dialogs/seletores.hpp"

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "game/config_jogo.hpp"
#include "game/texto.hpp"

namespace corvanta {

namespace {

// A one-value channel between the dialog's completion and the waiting task.
// The sending end closes the channel when it is destroyed, so a completion
// that is dropped without being called still wakes the task.
struct Canal {
  std::mutex m;
  std::condition_variable cv;
  bool enviado = false;
  bool fechado = false;
  std::optional<std::string> valor;
};

class Remetente {
 public:
  explicit Remetente(std::shared_ptr<Canal> c) : c_(std::move(c)) {}
  Remetente(const Remetente&) = delete;
  Remetente& operator=(const Remetente&) = delete;
  // The channel closes when the last owner of the sender goes away, whether or not a value was
  // sent. The waiting side tells the two cases apart by enviado.
  ~Remetente() {
    std::lock_guard<std::mutex> l(c_->m);
    c_->fechado = true;
    c_->cv.notify_all();
  }
  void enviar(std::optional<std::string> v) {
    std::lock_guard<std::mutex> l(c_->m);
    // Only the first value counts; a second call of the completion is ignored.
    if (c_->enviado) return;
    c_->enviado = true;
    c_->valor = std::move(v);
    c_->cv.notify_all();
  }

 private:
  std::shared_ptr<Canal> c_;
};

Comando seletor(std::string nome, PedidoDialogo pedido, std::optional<Escolha> lembrar = std::nullopt) {
  return Comando{std::move(nome), TipoComando::Lento,
                 [pedido = std::move(pedido), lembrar](const Argumentos&, AppHandle& app) {
                   // The request is copied on each call, so the starting folder found for one call
                   // never sticks to the captured request.
                   PedidoDialogo p = pedido;
                   p.pasta_inicial = pasta_inicial_dos_dialogos(app, std::getenv("HOME"));
                   Resposta r = escolher_pelo_dialogo(app, p);
                   // Only a successful reply that holds a JSON string is remembered; a null reply
                   // or an error records nothing.
                   if (lembrar && r.ok()) {
                     Json v = Json::parse(r.json());
                     if (v.is_string()) lembrar_escolha(*lembrar, v.get<std::string>());
                   }
                   return r;
                 }};
}

struct Escolhidos {
  std::mutex m;
  // The set lasts for the whole process and is never pruned. A pair of the same type and path is
  // stored once.
  std::set<std::pair<Escolha, std::string>> caminhos;
};

Escolhidos& escolhidos() {
  static Escolhidos e;
  return e;
}

const FiltroArquivo FILTRO_ZIP{"Arquivo ZIP", {"zip"}};

}  // namespace

void lembrar_escolha(Escolha tipo, const std::string& caminho) {
  auto& e = escolhidos();
  std::lock_guard<std::mutex> l(e.m);
  e.caminhos.emplace(tipo, caminho);
}

bool foi_escolhido(Escolha tipo, const std::string& caminho) {
  auto& e = escolhidos();
  std::lock_guard<std::mutex> l(e.m);
  return e.caminhos.count({tipo, caminho}) > 0;
}

std::optional<std::string> pasta_inicial_dos_dialogos(AppHandle& app, const char* home) {
  try {
    auto cfg = carregar_config(app);
    // A configured game folder that is no longer a directory falls through to HOME. An empty or
    // unset HOME gives nullopt.
    if (cfg.ok() && cfg.valor().pasta_jogo && !cfg.valor().pasta_jogo->empty()) {
      std::error_code ec;
      if (std::filesystem::is_directory(*cfg.valor().pasta_jogo, ec)) return *cfg.valor().pasta_jogo;
    }
  } catch (...) {
    // An unreadable configuration only costs the starting folder.
  }
  if (home && *home) return std::string(home);
  return std::nullopt;
}

Resposta escolher_pelo_dialogo(AppHandle& app, const PedidoDialogo& pedido) {
  auto canal = std::make_shared<Canal>();
  {
    // After this block the completion holds the only reference to the sender. If the dialog layer
    // destroys it without calling it, the sender's destructor closes the channel, and the wait
    // below ends with "Diálogo cancelado".
    auto remetente = std::make_shared<Remetente>(canal);
    app.dialogos().mostrar(pedido, [remetente](std::optional<std::string> caminho) {
      // A received path passes through jogo::utf8_com_substituicao before it goes into the JSON
      // reply.
      if (caminho) caminho = jogo::utf8_com_substituicao(*caminho);
      remetente->enviar(std::move(caminho));
    });
  }
  std::unique_lock<std::mutex> l(canal->m);
  // The predicate also covers a value sent before the wait starts, and it rides out spurious
  // wake-ups.
  canal->cv.wait(l, [&] { return canal->enviado || canal->fechado; });
  if (!canal->enviado) return Resposta::erro("Diálogo cancelado");
  // A completion called with no path gives a null reply, which is distinct from the error for a
  // completion that was dropped.
  if (!canal->valor) return Resposta::nulo();
  return Resposta::valor(Json(*canal->valor));
}

Comando comando_selecionar_pasta_jogo() {
  return seletor("selecionar_pasta_jogo",
                 {TipoDialogo::EscolherPasta,
                  "Selecione a pasta do jogo (instalação existente ou destino do download)",
                  {},
                  std::nullopt});
}

Comando comando_selecionar_arquivo_zip() {
  return seletor("selecionar_arquivo_zip",
                 {TipoDialogo::SalvarArquivo, "Selecione onde salvar o cliente", {FILTRO_ZIP}, std::nullopt});
}

Comando comando_selecionar_zip_patch() {
  return seletor("selecionar_zip_patch",
                 {TipoDialogo::AbrirArquivo, "Selecione o arquivo ZIP do patch", {FILTRO_ZIP}, std::nullopt}, Escolha::ZipPatch);
}

Comando comando_selecionar_imagem() {
  return seletor("selecionar_imagem",
                 {TipoDialogo::AbrirArquivo,
                  std::nullopt,
                  {FiltroArquivo{"Imagens", {"png", "jpg", "jpeg", "gif", "webp", "svg"}}},
                  std::nullopt},
                 Escolha::Imagem);
}

}  // namespace corvanta
