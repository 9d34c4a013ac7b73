// The native half of the page bridge: every message a page posts arrives
// here, is checked (calling page, depth, shape, the window's grants) and is
// answered through the reply WebKit handed over with it.
#include <atomic>
#include <memory>
#include <string>

#include "app_config/politica.hpp"
#include "lib/json_profundidade.hpp"
#include "platform/registro_falhas.hpp"
#include "shell/gtk/principal.hpp"
#include "shell/gtk/shell_interno.hpp"

namespace corvanta::gtk {

namespace {

// The envelope the page script unpacks: {ok, valor} or {ok, erro}.
std::string envelope(const Resposta& r) {
  if (r.ok()) return "{\"ok\":true,\"valor\":" + r.json() + "}";
  return json_seguro(Json{{"ok", false}, {"erro", r.erro()}});
}

// Holds a WebKit reply until it is answered or dropped; always released on
// the main thread.
//
// The answer goes back as the reply's error text, never as a JavaScript
// value: WebKit (2.50) reads a reply value with the JavaScript context it
// keeps for bridge messages *now*, whatever context the value was made in,
// and replaces that context after 10 s without a message. An answer that
// waited longer (a hung web API) was made in the old context and read by the
// new one, whose table of shared strings then kept a string the old context
// freed; the main thread crashed when WebKit released the new context. The
// error text is a plain string copied across and touches no JavaScript here;
// the page turns the rejection back into the answer (ponte_js.hpp).
struct RespostaPendente {
  WebKitScriptMessageReply* reply;
  explicit RespostaPendente(WebKitScriptMessageReply* r) : reply(webkit_script_message_reply_ref(r)) {}
  ~RespostaPendente() { webkit_script_message_reply_unref(reply); }
  RespostaPendente(const RespostaPendente&) = delete;
  RespostaPendente& operator=(const RespostaPendente&) = delete;
};

// A command the page waits for: named in the crash log from the call until
// its answer (or until nobody can answer it any more).
class CanalEmAndamento : public CanalResposta {
 public:
  CanalEmAndamento(const std::string& nome, std::shared_ptr<CanalResposta> canal)
      : vaga_(iniciar_comando(nome)), canal_(std::move(canal)) {}
  ~CanalEmAndamento() override { concluir_comando(vaga_.exchange(-1)); }
  void responder(const Resposta& r) override {
    concluir_comando(vaga_.exchange(-1));
    canal_->responder(r);
  }

 private:
  std::atomic<int> vaga_;
  std::shared_ptr<CanalResposta> canal_;
};

}  // namespace

// ---- C callbacks: every one of them is wrapped in proteger ------------------

gboolean cb_mensagem(WebKitUserContentManager*, JSCValue* valor, WebKitScriptMessageReply* reply, gpointer dados) {
  auto* j = static_cast<JanelaGtk*>(dados);
  proteger([&] {
    auto pendente = std::make_shared<RespostaPendente>(reply);
    auto canal = std::make_shared<CanalPrincipal>([pendente](const Resposta& r) {
      webkit_script_message_reply_return_error_message(pendente->reply, envelope(r).c_str());
    });
    // The message's value is read here, inside the signal, in the context
    // WebKit made it in, and never kept.
    std::string texto;
    if (jsc_value_is_string(valor)) {
      char* s = jsc_value_to_string(valor);
      texto = s ? s : "";
      g_free(s);
    }
    try {
      j->app->tratar_mensagem(*j, texto, canal);
    } catch (const std::exception& e) {
      canal->responder(Resposta::erro(std::string("bridge error: ") + e.what()));
    } catch (...) {
      canal->responder(Resposta::erro("bridge error"));
    }
  });
  return TRUE;
}

void ConstrutorAppGtk::Impl::tratar_mensagem(JanelaGtk& j, const std::string& texto,
                                             const std::shared_ptr<CanalResposta>& canal) {
  const char* uri = j.view ? webkit_web_view_get_uri(j.view) : nullptr;
  if (!uri || !endereco_da_origem_propria(uri)) {
    canal->responder(Resposta::erro("call refused: the calling page is not one of the program's own pages"));
    return;
  }
  // The JSON library copies values recursively: a message nested deeper
  // than the web API's answers may be is refused before it is parsed.
  if (json_fundo_demais(texto)) {
    canal->responder(Resposta::erro("invalid bridge message: nested too deeply"));
    return;
  }
  Json m = Json::parse(texto, nullptr, false);
  if (m.is_discarded() || !m.is_object() || !m.contains("op") || !m["op"].is_string()) {
    canal->responder(Resposta::erro("invalid bridge message"));
    return;
  }
  const std::string op = m["op"].get<std::string>();
  if (op == "invoke") {
    if (!m.contains("cmd") || !m["cmd"].is_string()) {
      canal->responder(Resposta::erro("invalid bridge message: no command name"));
      return;
    }
    std::string nome = m["cmd"].get<std::string>();
    // Kept in flight until answered, for the crash log.
    auto marcado = std::make_shared<CanalEmAndamento>(nome, canal);
    ChamadaComando chamada{nome, m.contains("args") ? m["args"] : Json(nullptr), marcado};
    bool conhecido = comandos && comandos(std::move(chamada), *this);
    if (!conhecido) canal->responder(Resposta::erro(texto_comando_desconhecido(nome)));
    return;
  }
  if (!operacao_permitida(j.definicao.rotulo, op)) {
    canal->responder(Resposta::erro(texto_recusa(op, j.definicao.rotulo)));
    return;
  }
  executar_operacao(j, op, m, canal);
}

void ConstrutorAppGtk::Impl::executar_operacao(JanelaGtk& j, const std::string& op, const Json& m,
                                               const std::shared_ptr<CanalResposta>& canal) {
  GtkWindow* w = GTK_WINDOW(j.janela);
  if (op == op::versao_app) {
    canal->responder(Resposta::valor(Json(config.versao)));
  } else if (op == op::ouvir_evento || op == op::deixar_de_ouvir) {
    if (!m.contains("event") || !m["event"].is_string())
      canal->responder(Resposta::erro(op + ": the event name must be a string"));
    else
      canal->responder(Resposta::nulo());
  } else if (op == op::minimizar) {
    gtk_window_iconify(w);
    canal->responder(Resposta::nulo());
  } else if (op == op::alternar_maximizar || op == op::alternar_maximizar_arraste) {
    if (j.definicao.maximizavel) {
      if (gtk_window_is_maximized(w))
        gtk_window_unmaximize(w);
      else
        gtk_window_maximize(w);
    }
    canal->responder(Resposta::nulo());
  } else if (op == op::esta_maximizada) {
    canal->responder(Resposta::valor(Json(static_cast<bool>(gtk_window_is_maximized(w)))));
  } else if (op == op::iniciar_arraste) {
    if (j.botao != 0)
      gtk_window_begin_move_drag(w, static_cast<gint>(j.botao), static_cast<gint>(j.x_raiz),
                                 static_cast<gint>(j.y_raiz), j.tempo);
    canal->responder(Resposta::nulo());
  } else if (op == op::fechar) {
    canal->responder(Resposta::nulo());
    // The close request may destroy the window, so it runs after this
    // message's handler has returned.
    g_idle_add(
        [](gpointer p) -> gboolean {
          proteger([&] {
            auto* jj = static_cast<JanelaGtk*>(p);
            if (!jj->destruida) jj->app->pedido_fechar(*jj);
          });
          return G_SOURCE_REMOVE;
        },
        &j);
  } else if (op == op::abrir_endereco) {
    if (!m.contains("url") || !m["url"].is_string()) {
      canal->responder(Resposta::erro("opener:open-url: the address must be a string"));
      return;
    }
    std::string url = m["url"].get<std::string>();
    if (!opener_registrado || !opener) {
      canal->responder(Resposta::erro("opener:open-url: the opener is not available"));
    } else if (!endereco_permitido_opener(url)) {
      canal->responder(Resposta::erro("opener:open-url: address not allowed by the opener's scope: " + url));
    } else if (auto e = opener->abrir(url)) {
      canal->responder(Resposta::erro("opener:open-url: " + *e));
    } else {
      canal->responder(Resposta::nulo());
    }
  } else {
    canal->responder(Resposta::erro("operation " + op + " is not supported"));
  }
}

}  // namespace corvanta::gtk
