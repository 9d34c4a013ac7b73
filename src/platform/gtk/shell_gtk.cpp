/*
 * Runs a desktop application on GTK and WebKitGTK. The builder stores hooks; executar then starts
 * GTK, creates one web context that serves the app's assets through a custom URI scheme, builds
 * the windows marked for start-up, queues the setup hook and runs the main loop until a quit
 * request or the destruction of the last window. Each page talks to the native side through a
 * script message channel: cb_mensagem wraps the WebKit reply in a CanalPrincipal, and
 * tratar_mensagem checks origin, depth and shape before routing "invoke" to the command handler
 * and other operations to executar_operacao. Impl is handed as a raw pointer to windows, tray
 * callbacks and commands, so it must outlive every callback that holds it.
 */
#include "platform/gtk/shell_gtk.hpp"

#include <gio/gunixsocketaddress.h>
#include <sys/stat.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_config/politica.hpp"
#include "lib/enderecos.hpp"
#include "lib/json_profundidade.hpp"
#include "platform/gtk/ajustes_memoria.hpp"
#include "platform/gtk/ambiente.hpp"
#include "platform/gtk/bandeja_sni.hpp"
#include "platform/gtk/dialogos_gtk.hpp"
#include "platform/gtk/medicao_carga.hpp"
#include "platform/gtk/notificacoes.hpp"
#include "platform/gtk/opener.hpp"
#include "platform/gtk/ponte_js.hpp"
#include "platform/gtk/principal.hpp"
#include "platform/gtk/recuperacao.hpp"
#include "platform/paths.hpp"
#include "platform/registro_falhas.hpp"

namespace corvanta::gtk {

namespace fs = std::filesystem;

namespace {

// Event name sent to every page of a window each time notificar_tamanho sees a new size or a new
// maximized state.
constexpr const char* EVENTO_REDIMENSIONADA = "corvanta://window-resized";
// Name of the script message handler the page posts to; criar_janela registers it and also builds
// the "script-message-with-reply-received::" signal detail from it, so both places must keep using
// this one constant.
constexpr const char* CANAL_PONTE = "corvanta";

// Compact dump (indent -1) that replaces invalid UTF-8 instead of throwing, so text with bad bytes
// still becomes a string that can be put into a script or an envelope.
std::string json_seguro(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The envelope the page script unpacks: {ok, valor} or {ok, erro}.
std::string envelope(const Resposta& r) {
  // The success branch splices r.json() in as it is, so it must already be valid JSON; the error
  // branch builds a Json object so the message gets escaped. Example: a value 5 gives
  // {"ok":true,"valor":5}.
  if (r.ok()) return "{\"ok\":true,\"valor\":" + r.json() + "}";
  return json_seguro(Json{{"ok", false}, {"erro", r.erro()}});
}

// Replaces each occurrence of de with para; the next search starts after the inserted text, so a
// replacement that contains de is not expanded again. Example: "a" to "aa" in "ab" gives "aab" and
// stops.
std::string substituir(std::string texto, const std::string& de, const std::string& para) {
  for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
    texto.replace(p, de.size(), para);
  return texto;
}

// Holds a WebKit reply (and the JavaScript context to build its value in)
// until it is answered or dropped; always released on the main thread.
struct RespostaPendente {
  // Referenced in the constructor and released in the destructor, so the reply lives as long as
  // any delivery lambda that still holds this object.
  WebKitScriptMessageReply* reply;
  JSCContext* contexto;
  // Takes its own reference on the reply and on the context; copying is deleted so that each
  // reference is released exactly once.
  RespostaPendente(WebKitScriptMessageReply* r, JSCContext* c)
      : reply(webkit_script_message_reply_ref(r)), contexto(JSC_CONTEXT(g_object_ref(c))) {}
  ~RespostaPendente() {
    webkit_script_message_reply_unref(reply);
    g_object_unref(contexto);
  }
  RespostaPendente(const RespostaPendente&) = delete;
  RespostaPendente& operator=(const RespostaPendente&) = delete;
};

// A command the page waits for: named in the crash log from the call until
// its answer (or until nobody can answer it any more).
class CanalEmAndamento : public CanalResposta {
 public:
  // iniciar_comando yields a slot that names the command in the crash log; it is kept so that it
  // can be released when the command ends.
  CanalEmAndamento(const std::string& nome, std::shared_ptr<CanalResposta> canal)
      : vaga_(iniciar_comando(nome)), canal_(std::move(canal)) {}
  // exchange(-1) hands the real slot to concluir_comando only once: whichever of responder or the
  // destructor comes second passes -1 instead.
  ~CanalEmAndamento() override { concluir_comando(vaga_.exchange(-1)); }
  void responder(const Resposta& r) override {
    // The crash-log slot is released before forwarding, so the command counts as finished even
    // though CanalPrincipal delivers the answer later on the main thread.
    concluir_comando(vaga_.exchange(-1));
    canal_->responder(r);
  }

 private:
  // The crash-log slot, or -1 once it has been released.
  std::atomic<int> vaga_;
  std::shared_ptr<CanalResposta> canal_;
};

// A dialog service for an application that registered none: nothing is
// shown and the callback is dropped.
class SemDialogos : public ServicoDialogos {
 public:
  // Takes the request and never calls the Conclusao.
  void mostrar(const PedidoDialogo&, Conclusao) override {}
};

}  // namespace

// Declared here because Impl keeps a vector of windows before JanelaGtk is defined.
struct JanelaGtk;

// Is both the ShellApp seen by hooks and the AppHandle given to commands; its address is the user
// data of GTK, WebKit, socket and tray callbacks.
struct ConstrutorAppGtk::Impl : ShellApp, AppHandle {
  // registrations
  bool opener_registrado = false;
  // Set by registrar_opener; it becomes "true" for the bridge script's __LINKS__ only when the
  // opener is registered too.
  bool script_links = false;
  bool dialogos_registrados = false;
  // Run once by cb_setup after the loop starts; an error it returns or throws ends the program
  // through erro_fatal.
  GanchoSetup setup;
  GanchoEventoJanela eventos_janela;
  // Returns whether it knows the command; false makes tratar_mensagem answer with the
  // unknown-command text.
  TratadorComandos comandos;
  // Passed to erro_fatal when the display cannot be opened or the web context cannot be created.
  std::string mensagem_falha{FALHA_EXECUTAR_APP};

  AppConfig config;
  // True only when CORVANTA_AUTOMATION is exactly "1"; it enables WebKit automation and the test
  // control socket.
  bool automacao = false;
  // Created in executar only when registrar_opener was called; the "opener:open-url" operation
  // checks both this and opener_registrado.
  std::unique_ptr<Opener> opener;
  // Set by registrar_dialogos or, failing that, to SemDialogos by executar, so dialogos() has an
  // object to return once the app runs.
  std::unique_ptr<ServicoDialogos> dialogos_;
  WebKitWebContext* contexto = nullptr;
  // Windows stay here after they are destroyed, flagged destruida, so the pointers held by their
  // signal handlers and idle sources stay valid; lookups skip flagged ones.
  std::vector<std::unique_ptr<JanelaGtk>> janelas;
  // Set only after a tray was created; tray and control callbacks check it before calling its
  // hooks.
  std::optional<DefinicaoBandeja> bandeja;
  // At most one of icone and indicador is ever set: criar_bandeja refuses a second tray.
  GtkStatusIcon* icone = nullptr;
  std::unique_ptr<IndicadorSni> indicador;
  // The tray menu, owned here after g_object_ref_sink and destroyed by encerrar.
  GtkWidget* menu = nullptr;
  // Set by pedir_saida and returned by executar after the loop ends.
  int codigo_saida = 0;
  // True only while gtk_main runs; pedir_saida uses it to choose between quitting the loop and
  // exiting the process.
  bool loop_rodando = false;
  // The Content-Security-Policy of every response of the app origin.
  std::string politica_paginas;

  ~Impl() override;
  // Destroys the windows, the tray icon and the web context; the object
  // itself stays usable (commands still running may hold it).
  void encerrar();

  // ShellApp
  JanelaShell* janela(std::string_view rotulo) override;
  std::optional<std::string> criar_bandeja(DefinicaoBandeja definicao) override;
  const std::optional<IconeRgba>& icone_padrao() const override { return config.icone_padrao; }
  void pedir_saida(int codigo) override;
  // True when a tray host shows the icon, so a hidden window can be
  // brought back from it.
  bool bandeja_alcancavel() const;

  // AppHandle
  void emitir(std::string_view evento, const std::string& payload_json) override;
  using AppHandle::emitir;
  fs::path pasta_dados() override { return pasta_dados_app(); }
  std::string versao() override { return config.versao; }
  ServicoDialogos& dialogos() override { return *dialogos_; }

  int executar();
  void criar_contexto();
  void criar_janela(const WindowSpec& definicao);
  void tratar_mensagem(JanelaGtk& j, const std::string& texto, const std::shared_ptr<CanalResposta>& canal);
  void executar_operacao(JanelaGtk& j, const std::string& op, const Json& m,
                         const std::shared_ptr<CanalResposta>& canal);
  void pedido_fechar(JanelaGtk& j);
  void janela_destruida(JanelaGtk& j);
  void servir(WebKitURISchemeRequest* pedido);
  JanelaGtk* primeira_janela_viva();
  void abrir_controle_teste();
  // Set only when the control socket was opened.
  GSocketService* controle_teste = nullptr;
};

// One top-level window with its web view; its address is the user data of its window and view
// signal handlers, and app points back to the shared Impl.
struct JanelaGtk : JanelaShell {
  ConstrutorAppGtk::Impl* app = nullptr;
  WindowSpec definicao;
  GtkWidget* janela = nullptr;
  WebKitWebView* view = nullptr;
  // Set by janela_destruida from the "destroy" signal; janela and view are then null and every
  // operation returns the viva() error.
  bool destruida = false;
  // Keeps the page from being requested twice: both mostrar and the "map" signal call
  // carregar_pagina.
  bool pagina_carregada = false;
  // The last button press on the page, for a window drag.
  guint botao = 0;
  // Root coordinates and time of that press, passed to gtk_window_begin_move_drag.
  gdouble x_raiz = 0, y_raiz = 0;
  guint32 tempo = 0;
  // -1 means nothing has been reported yet, so the first configure event always emits a resize
  // event.
  int largura = -1, altura = -1;
  bool maximizada = false;

  const std::string& rotulo() const override { return definicao.rotulo; }

  // Returns an error text once the window is gone and nullopt while it is usable; each window
  // operation starts with it.
  std::optional<std::string> viva() const {
    if (destruida || !janela) return std::string("a janela ") + definicao.rotulo + " não existe mais";
    return std::nullopt;
  }
  // Fails with the viva() text when the window is gone; otherwise it restores a minimized window
  // without showing a hidden one.
  std::optional<std::string> desminimizar() override {
    if (auto e = viva()) return e;
    gtk_window_deiconify(GTK_WINDOW(janela));
    return std::nullopt;
  }
  // gtk_widget_show_all also maps the window, so cb_mapeada calls carregar_pagina too; the
  // pagina_carregada flag makes the second call return at once.
  std::optional<std::string> mostrar() override {
    if (auto e = viva()) return e;
    gtk_widget_show_all(janela);
    carregar_pagina();
    return std::nullopt;
  }
  std::optional<std::string> esconder() override;
  std::optional<std::string> focar() override {
    if (auto e = viva()) return e;
    gtk_window_present(GTK_WINDOW(janela));
    if (view) gtk_widget_grab_focus(GTK_WIDGET(view));
    return std::nullopt;
  }
  // Destroying emits "destroy", which reaches janela_destruida and flags this window.
  std::optional<std::string> destruir() override {
    if (auto e = viva()) return e;
    gtk_widget_destroy(janela);
    return std::nullopt;
  }

  // A window created hidden loads its page when it is first shown, so a
  // window that is destroyed unseen (the updater window in normal mode)
  // never starts a page.
  void carregar_pagina() {
    if (pagina_carregada || !view) return;
    pagina_carregada = true;
    // Example: page "index.html" gives ORIGEM_APP + "/index.html", which servir cuts back to the
    // path "/index.html".
    std::string endereco = std::string(ORIGEM_APP) + "/" + definicao.pagina;
    webkit_web_view_load_uri(view, endereco.c_str());
  }

  void executar_script(const std::string& script) {
    // Nothing runs once the window is gone; the script's result is not collected.
    if (destruida || !view) return;
    webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
  }

  void emitir(const std::string& evento, const std::string& payload) {
    // The event name is JSON-encoded, but the payload goes in as raw text, so callers must pass
    // valid JSON; the && guard keeps a page without the handler from throwing.
    executar_script("window.__CORVANTA_EVENTO__&&window.__CORVANTA_EVENTO__(" + json_seguro(Json(evento)) + "," +
                    payload + ");");
  }

  void notificar_tamanho() {
    // Checked first because janela is null after destruction.
    if (destruida) return;
    int w = 0, h = 0;
    gtk_window_get_size(GTK_WINDOW(janela), &w, &h);
    bool max = gtk_window_is_maximized(GTK_WINDOW(janela));
    // Example: a configure event at 800x600 after 800x600 emits nothing, while maximizing to the
    // same size still emits because maximizada changed; the payload carries only width and height.
    if (w == largura && h == altura && max == maximizada) return;
    largura = w;
    altura = h;
    maximizada = max;
    emitir(EVENTO_REDIMENSIONADA, Json{{"width", w}, {"height", h}}.dump());
  }
};

// A hidden window is brought back only from the tray icon: with no tray
// host that shows it, the window is minimized instead, so the player can
// still reach the launcher from the task bar.
std::optional<std::string> JanelaGtk::esconder() {
  // A destroyed window returns the viva() error and is neither hidden nor minimized.
  if (auto e = viva()) return e;
  if (app->bandeja_alcancavel())
    gtk_widget_hide(janela);
  else
    gtk_window_iconify(GTK_WINDOW(janela));
  return std::nullopt;
}

// ---- C callbacks: every one of them is wrapped in proteger ------------------

namespace {

using Impl = ConstrutorAppGtk::Impl;

// Returns TRUE so WebKit waits for the reply; the answer arrives later through the CanalPrincipal,
// which sends it on the main thread and ignores any second answer.
gboolean cb_mensagem(WebKitUserContentManager*, JSCValue* valor, WebKitScriptMessageReply* reply, gpointer dados) {
  auto* j = static_cast<JanelaGtk*>(dados);
  proteger([&] {
    // Shared by the delivery lambda, so the reply and context live until the last queued answer
    // has been sent or dropped.
    auto pendente = std::make_shared<RespostaPendente>(reply, jsc_value_get_context(valor));
    auto canal = std::make_shared<CanalPrincipal>([pendente](const Resposta& r) {
      std::string texto = envelope(r);
      JSCValue* v = jsc_value_new_string(pendente->contexto, texto.c_str());
      webkit_script_message_reply_return_value(pendente->reply, v);
      g_object_unref(v);
    });
    std::string texto;
    // A message that is not a string leaves texto empty, which then fails parsing and gets the
    // "invalid bridge message" answer.
    if (jsc_value_is_string(valor)) {
      char* s = jsc_value_to_string(valor);
      texto = s ? s : "";
      g_free(s);
    }
    // An exception from tratar_mensagem becomes an error answer; if the message was already
    // answered, CanalPrincipal drops this one.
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

// New-window requests are always ignored, and navigations are allowed only to the program's own
// origin; other decision types (responses) return FALSE, which leaves them to WebKit.
gboolean cb_decidir(WebKitWebView*, WebKitPolicyDecision* decisao, WebKitPolicyDecisionType tipo, gpointer) {
  gboolean tratado = FALSE;
  proteger([&] {
    if (tipo == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      webkit_policy_decision_ignore(decisao);
      tratado = TRUE;
    } else if (tipo == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decisao);
      WebKitNavigationAction* acao = webkit_navigation_policy_decision_get_navigation_action(nav);
      // A missing action, request or URI counts as foreign and the navigation is ignored.
      WebKitURIRequest* req = acao ? webkit_navigation_action_get_request(acao) : nullptr;
      const char* uri = req ? webkit_uri_request_get_uri(req) : nullptr;
      // Documents of any frame come only from the program's own origin.
      if (uri && endereco_da_origem_propria(uri))
        webkit_policy_decision_use(decisao);
      else
        webkit_policy_decision_ignore(decisao);
      tratado = TRUE;
    }
  });
  return tratado;
}

// Returning null from "create" means no new web view is made.
GtkWidget* cb_criar(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

// Desktop notifications are granted to the program's own pages only, and only
// while the desktop has a notification service to show them. Every other
// permission keeps WebKit's default answer (denied).
gboolean cb_permissao(WebKitWebView* view, WebKitPermissionRequest* pedido, gpointer) {
  // Other permission requests return FALSE so that WebKit's default answer applies.
  if (!WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(pedido)) return FALSE;
  proteger([&] {
    const char* uri = webkit_web_view_get_uri(view);
    if (!uri || !endereco_da_origem_propria(uri)) {
      webkit_permission_request_deny(pedido);
      return;
    }
    // The reference keeps the request alive across the asynchronous service check; the callback
    // drops it after allowing or denying.
    g_object_ref(pedido);
    verificar_servico_notificacoes([pedido](bool disponivel) {
      if (disponivel)
        webkit_permission_request_allow(pedido);
      else
        webkit_permission_request_deny(pedido);
      g_object_unref(pedido);
    });
  });
  return TRUE;
}

// The user data here is the Impl, not the window, for the product name shown with the
// notification.
gboolean cb_mostrar_notificacao(WebKitWebView* view, WebKitNotification* notificacao, gpointer dados) {
  proteger([&] {
    const char* uri = webkit_web_view_get_uri(view);
    if (!uri || !endereco_da_origem_propria(uri)) return;
    (void)mostrar_notificacao(notificacao, static_cast<ConstrutorAppGtk::Impl*>(dados)->config.nome_produto);
  });
  // Handled either way: WebKit's own fallback would not escape the body.
  return TRUE;
}

// Records only plain presses (a double press arrives as another type), as the start of a later
// window drag; returns FALSE so the page still gets the click.
gboolean cb_pressao_view(GtkWidget*, GdkEventButton* ev, gpointer dados) {
  proteger([&] {
    auto* j = static_cast<JanelaGtk*>(dados);
    if (ev->type == GDK_BUTTON_PRESS) {
      j->botao = ev->button;
      j->x_raiz = ev->x_root;
      j->y_raiz = ev->y_root;
      j->tempo = ev->time;
    }
  });
  return FALSE;
}

// Connected to "delete-event".
gboolean cb_fechar(GtkWidget*, GdkEvent*, gpointer dados) {
  proteger([&] {
    auto* j = static_cast<JanelaGtk*>(dados);
    j->app->pedido_fechar(*j);
  });
  return TRUE;  // the hook (or pedido_fechar) decides what happens
}

// Connected to "destroy"; marks the window gone and may end the loop.
void cb_destruida(GtkWidget*, gpointer dados) {
  proteger([&] {
    auto* j = static_cast<JanelaGtk*>(dados);
    j->app->janela_destruida(*j);
  });
}

// Returns FALSE so GTK keeps handling the configure event.
gboolean cb_configurar(GtkWidget*, GdkEvent*, gpointer dados) {
  proteger([&] { static_cast<JanelaGtk*>(dados)->notificar_tamanho(); });
  return FALSE;
}

// A maximize or unmaximize may not change the size, so state changes also re-check.
gboolean cb_estado(GtkWidget*, GdkEventWindowState*, gpointer dados) {
  proteger([&] { static_cast<JanelaGtk*>(dados)->notificar_tamanho(); });
  return FALSE;
}

// Loads the page the first time the window is mapped.
void cb_mapeada(GtkWidget*, gpointer dados) {
  proteger([&] { static_cast<JanelaGtk*>(dados)->carregar_pagina(); });
}

// If servir does not get to the end inside proteger, the request is still finished with an error,
// so WebKit is not left waiting for an answer.
void cb_pedido_uri(WebKitURISchemeRequest* pedido, gpointer dados) {
  auto* app = static_cast<Impl*>(dados);
  bool respondido = false;
  proteger([&] {
    app->servir(pedido);
    respondido = true;
  });
  if (!respondido) {
    GError* e = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "erro ao servir o asset");
    webkit_uri_scheme_request_finish_error(pedido, e);
    g_error_free(e);
  }
}

// An automation session that asks for a view gets the first live window's view, or null when none
// is left.
WebKitWebView* cb_criar_view_automacao(WebKitAutomationSession*, gpointer dados) {
  WebKitWebView* v = nullptr;
  proteger([&] {
    if (JanelaGtk* j = static_cast<Impl*>(dados)->primeira_janela_viva()) v = j->view;
  });
  return v;
}

// Gives the session the package name and version from the config, and lets it reuse an existing
// view through create-web-view.
void cb_automacao_iniciada(WebKitWebContext*, WebKitAutomationSession* sessao, gpointer dados) {
  proteger([&] {
    auto* app = static_cast<Impl*>(dados);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, std::string(NOME_PACOTE).c_str());
    webkit_application_info_set_version(info, static_cast<guint64>(app->config.pacote.versao.maior),
                                        static_cast<guint64>(app->config.pacote.versao.menor),
                                        static_cast<guint64>(app->config.pacote.versao.correcao));
    webkit_automation_session_set_application_info(sessao, info);
    webkit_application_info_unref(info);
    g_signal_connect(sessao, "create-web-view", G_CALLBACK(cb_criar_view_automacao), app);
  });
}

// Test hooks, installed only when automation is allowed: a Unix socket at
// the path in CORVANTA_TEST_CONTROL takes one command per line, "sair" (the
// tray menu's "sair") or "clique" (a left-button release on the tray icon),
// runs the very handler the tray itself calls and answers "ok". No signal is
// caught: the JavaScript engine suspends its threads with SIGUSR1, and a
// handler of ours in its place would stall its garbage collector for ever.
struct ConexaoControle {
  // Owns one reference to the connection and the data stream built on it; deleted when reading
  // stops.
  Impl* app;
  GSocketConnection* conexao;
  GDataInputStream* entrada;
  ~ConexaoControle() {
    g_object_unref(entrada);
    g_object_unref(conexao);
  }
};

void ler_controle(ConexaoControle* c);

// Reads one line per call and schedules the next read only after answering; a null line (end of
// stream or error) or an exception ends the loop and deletes the connection.
void cb_linha_controle(GObject* fonte, GAsyncResult* resultado, gpointer dados) {
  auto* c = static_cast<ConexaoControle*>(dados);
  bool continuar = false;
  proteger([&] {
    gsize n = 0;
    char* linha = g_data_input_stream_read_line_finish(G_DATA_INPUT_STREAM(fonte), resultado, &n, nullptr);
    if (!linha) return;
    std::string comando(linha, n);
    g_free(linha);
    // Strips a trailing carriage return, so "sair\r\n" is read as "sair".
    if (!comando.empty() && comando.back() == '\r') comando.pop_back();
    Impl* app = c->app;
    const char* resposta = "ok\n";
    if (comando == "sair") {
      // With no tray or no menu hook the command still answers "ok".
      if (app->bandeja && app->bandeja->ao_menu) app->bandeja->ao_menu(*app, EventoMenuBandeja{"sair"});
    } else if (comando == "clique") {
      EventoIconeBandeja ev{EventoIconeBandeja::Tipo::Clique, BotaoMouse::Esquerdo, EstadoBotao::Solto};
      if (app->bandeja && app->bandeja->ao_icone) app->bandeja->ao_icone(*app, ev);
    } else {
      resposta = "desconhecido\n";
    }
    GOutputStream* saida = g_io_stream_get_output_stream(G_IO_STREAM(c->conexao));
    // Blocking write; its errors are not checked.
    g_output_stream_write_all(saida, resposta, std::strlen(resposta), nullptr, nullptr, nullptr);
    continuar = true;
  });
  if (continuar) ler_controle(c);
  else delete c;
}

void ler_controle(ConexaoControle* c) {
  g_data_input_stream_read_line_async(c->entrada, G_PRIORITY_DEFAULT, nullptr, cb_linha_controle, c);
}

// The reference keeps the connection alive past this signal; returning TRUE marks the connection
// as handled.
gboolean cb_conexao_controle(GSocketService*, GSocketConnection* conexao, GObject*, gpointer dados) {
  proteger([&] {
    auto* c = new ConexaoControle{static_cast<Impl*>(dados), G_SOCKET_CONNECTION(g_object_ref(conexao)),
                                  g_data_input_stream_new(g_io_stream_get_input_stream(G_IO_STREAM(conexao)))};
    ler_controle(c);
  });
  return TRUE;
}

// GDK button 1 is left and 3 is right; any other number, such as 2 or 8, maps to Meio.
BotaoMouse botao_de(guint b) {
  if (b == 1) return BotaoMouse::Esquerdo;
  if (b == 3) return BotaoMouse::Direito;
  return BotaoMouse::Meio;
}

// A double press is reported as CliqueDuplo after the plain press GDK sends first, and a triple
// press is not passed on.
gboolean cb_icone_pressao(GtkStatusIcon*, GdkEventButton* ev, gpointer dados) {
  proteger([&] {
    auto* app = static_cast<Impl*>(dados);
    EventoIconeBandeja e;
    e.tipo = ev->type == GDK_2BUTTON_PRESS ? EventoIconeBandeja::Tipo::CliqueDuplo : EventoIconeBandeja::Tipo::Clique;
    e.botao = botao_de(ev->button);
    e.estado = EstadoBotao::Pressionado;
    if (ev->type == GDK_3BUTTON_PRESS) return;
    if (app->bandeja && app->bandeja->ao_icone) app->bandeja->ao_icone(*app, e);
  });
  // The menu opens on the right button's release, not on its press.
  return ev->button == 3 ? TRUE : FALSE;
}

// Each release is reported as a Clique in the Solto state; then the menu opens for the right
// button, or for the left one when the tray definition asks for it.
gboolean cb_icone_soltura(GtkStatusIcon*, GdkEventButton* ev, gpointer dados) {
  proteger([&] {
    auto* app = static_cast<Impl*>(dados);
    EventoIconeBandeja e{EventoIconeBandeja::Tipo::Clique, botao_de(ev->button), EstadoBotao::Solto};
    if (app->bandeja && app->bandeja->ao_icone) app->bandeja->ao_icone(*app, e);
    bool menu_aqui = ev->button == 3 || (ev->button == 1 && app->bandeja && app->bandeja->menu_no_clique_esquerdo);
    if (menu_aqui && app->menu) gtk_menu_popup_at_pointer(GTK_MENU(app->menu), reinterpret_cast<GdkEvent*>(ev));
  });
  return FALSE;
}

// The keyboard's menu request has no triggering event, so the menu opens with null.
void cb_icone_menu_teclado(GtkStatusIcon*, guint, guint, gpointer dados) {
  proteger([&] {
    auto* app = static_cast<Impl*>(dados);
    if (app->menu) gtk_menu_popup_at_pointer(GTK_MENU(app->menu), nullptr);
  });
}

// Allocated per menu item and owned by its signal connection; liberar_item deletes it when the
// connection is dropped.
struct ItemAtivado {
  Impl* app;
  std::string id;
};

void cb_item_menu(GtkMenuItem*, gpointer dados) {
  proteger([&] {
    auto* item = static_cast<ItemAtivado*>(dados);
    if (item->app->bandeja && item->app->bandeja->ao_menu)
      item->app->bandeja->ao_menu(*item->app, EventoMenuBandeja{item->id});
  });
}

void liberar_item(gpointer dados, GClosure*) { delete static_cast<ItemAtivado*>(dados); }

// Queued at high priority so it runs as soon as the loop starts; after the hook, windows marked
// visible that it left alive are shown, and their pages load then.
gboolean cb_setup(gpointer dados) {
  auto* app = static_cast<Impl*>(dados);
  std::optional<std::string> erro;
  try {
    if (app->setup) erro = app->setup(*app);
  } catch (const std::exception& e) {
    erro = e.what();
  } catch (...) {
    erro = "erro desconhecido";
  }
  // A setup failure ends the program, so no window is ever shown after a failed setup.
  if (erro) erro_fatal("error while running the setup hook", *erro);
  proteger([&] {
    for (auto& j : app->janelas)
      if (!j->destruida && j->definicao.visivel) (void)j->mostrar();
  });
  return G_SOURCE_REMOVE;
}

// Expects tightly packed 8-bit RGBA, a row being largura*4 bytes; a 16x16 icon needs 1024 bytes. A
// null result is checked by every caller.
GdkPixbuf* pixbuf_de(const IconeRgba& ic) {
  GBytes* b = g_bytes_new(ic.pixels.data(), ic.pixels.size());
  GdkPixbuf* p = gdk_pixbuf_new_from_bytes(b, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(ic.largura),
                                           static_cast<int>(ic.altura), static_cast<int>(ic.largura * 4));
  g_bytes_unref(b);
  return p;
}

}  // namespace

// ---- the application -----------------------------------------------------

ConstrutorAppGtk::Impl::~Impl() { encerrar(); }

// Can run more than once: each handle is nulled after release and destroyed windows are skipped.
// Runs after gtk_main returns and again from the destructor.
void ConstrutorAppGtk::Impl::encerrar() {
  proteger([&] {
    for (auto& j : janelas)
      if (!j->destruida && j->janela) gtk_widget_destroy(j->janela);
    // The indicator is released before the menu it was given is destroyed.
    indicador.reset();
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (icone) g_object_unref(icone);
    icone = nullptr;
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (menu) gtk_widget_destroy(menu);
    menu = nullptr;
    if (contexto) g_object_unref(contexto);
    contexto = nullptr;
  });
}

// Skips destroyed windows; with duplicate labels the first live one is returned.
JanelaShell* ConstrutorAppGtk::Impl::janela(std::string_view rotulo) {
  for (auto& j : janelas)
    if (!j->destruida && j->definicao.rotulo == rotulo) return j.get();
  return nullptr;
}

JanelaGtk* ConstrutorAppGtk::Impl::primeira_janela_viva() {
  for (auto& j : janelas)
    if (!j->destruida) return j.get();
  return nullptr;
}

// The menu is built first and shared by both kinds of tray; the "abrir" item is kept for the
// StatusNotifierItem's secondary activation.
std::optional<std::string> ConstrutorAppGtk::Impl::criar_bandeja(DefinicaoBandeja d) {
  if (icone || indicador) return std::string("o ícone da área de notificação já existe");
  GtkWidget* m = gtk_menu_new();
  GtkWidget* item_abrir = nullptr;
  for (const auto& item : d.menu) {
    GtkWidget* w = gtk_menu_item_new_with_label(item.rotulo.c_str());
    if (item.id == "abrir") item_abrir = w;
    gtk_widget_set_sensitive(w, item.habilitado);
    g_signal_connect_data(w, "activate", G_CALLBACK(cb_item_menu), new ItemAtivado{this, item.id}, liberar_item,
                          GConnectFlags(0));
    gtk_menu_shell_append(GTK_MENU_SHELL(m), w);
  }
  gtk_widget_show_all(m);
  // Takes ownership of the floating menu; each failure path below drops that reference.
  g_object_ref_sink(m);
  // Where the desktop has a StatusNotifierWatcher, the icon is an item of
  // that protocol (its secondary activation is "Abrir launcher"); else a
  // GtkStatusIcon in the XEmbed notification area.
  if (observador_sni_presente()) {
    // Filled by IndicadorSni::criar or by its exception, and printed when the fallback is taken.
    std::string erro;
    try {
      indicador = IndicadorSni::criar(d.icone, d.dica, GTK_MENU(m), item_abrir, pasta_icone_bandeja(), &erro);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    if (indicador) {
      menu = m;
      bandeja = std::move(d);
      return std::nullopt;
    }
    // The older notification area still has a chance.
    g_printerr("tray: no StatusNotifierItem (%s); using the notification area\n", erro.c_str());
  }
  // Reached when no watcher is present or when the StatusNotifierItem could not be created.
  GdkPixbuf* pb = pixbuf_de(d.icone);
  if (!pb) {
    g_object_unref(m);
    return std::string("imagem inválida para o ícone da área de notificação");
  }
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkStatusIcon* si = gtk_status_icon_new_from_pixbuf(pb);
  g_object_unref(pb);
  if (!si) {
    g_object_unref(m);
    return std::string("não foi possível criar o ícone da área de notificação");
  }
  gtk_status_icon_set_tooltip_text(si, d.dica.c_str());
  gtk_status_icon_set_title(si, config.nome_produto.c_str());
  gtk_status_icon_set_visible(si, TRUE);
  G_GNUC_END_IGNORE_DEPRECATIONS
  g_signal_connect(si, "button-press-event", G_CALLBACK(cb_icone_pressao), this);
  g_signal_connect(si, "button-release-event", G_CALLBACK(cb_icone_soltura), this);
  g_signal_connect(si, "popup-menu", G_CALLBACK(cb_icone_menu_teclado), this);
  // State is stored only after every step succeeded, so a failed call leaves no tray behind.
  icone = si;
  menu = m;
  bandeja = std::move(d);
  return std::nullopt;
}

// With no tray at all this returns false, so esconder minimizes instead of hiding.
bool ConstrutorAppGtk::Impl::bandeja_alcancavel() const {
  if (indicador) return indicador->alcancavel();
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  return icone && gtk_status_icon_is_embedded(icone);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

// Inside the running loop the code is kept and gtk_main returns it through executar; before or
// after the loop the process exits at once, skipping encerrar.
void ConstrutorAppGtk::Impl::pedir_saida(int codigo) {
  codigo_saida = codigo;
  if (loop_rodando && gtk_main_level() > 0) {
    gtk_main_quit();
    return;
  }
  std::exit(codigo);
}

// Invalid payloads are dropped without notice; valid ones are delivered on the main thread to
// every window, and destroyed ones return early in executar_script.
void ConstrutorAppGtk::Impl::emitir(std::string_view evento, const std::string& payload_json) {
  // Only well-formed JSON reaches a page as a payload.
  if (!Json::accept(payload_json)) return;
  registrar_evento(evento);
  // Event and payload are copied, as the call may run after the caller's values are gone.
  invocar_no_principal([this, evento = std::string(evento), payload = payload_json] {
    for (auto& j : janelas) j->emitir(evento, payload);
  });
}

void ConstrutorAppGtk::Impl::tratar_mensagem(JanelaGtk& j, const std::string& texto,
                                             const std::shared_ptr<CanalResposta>& canal) {
  // Origin is checked against the view's current URI, so a page that has navigated away cannot
  // call in.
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
  // Parses without exceptions; bad JSON comes back as a discarded value.
  Json m = Json::parse(texto, nullptr, false);
  if (m.is_discarded() || !m.is_object() || !m.contains("op") || !m["op"].is_string()) {
    canal->responder(Resposta::erro("invalid bridge message"));
    return;
  }
  // "invoke" goes to the command handler and skips the per-window check below.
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
    // No handler at all counts the same as an unknown command.
    bool conhecido = comandos && comandos(std::move(chamada), *this);
    if (!conhecido) canal->responder(Resposta::erro(texto_comando_desconhecido(nome)));
    return;
  }
  // Every other operation is checked against the calling window's label.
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
    // Listening and unlistening only check the event name here; nothing is stored.
    if (!m.contains("event") || !m["event"].is_string())
      canal->responder(Resposta::erro(op + ": the event name must be a string"));
    else
      canal->responder(Resposta::nulo());
  } else if (op == op::minimizar) {
    gtk_window_iconify(w);
    canal->responder(Resposta::nulo());
  } else if (op == op::alternar_maximizar || op == op::alternar_maximizar_arraste) {
    // A window that is not maximizable still answers null and does not change.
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
    // botao stays 0 until the first press on the view, so no drag starts before one.
    if (j.botao != 0)
      gtk_window_begin_move_drag(w, static_cast<gint>(j.botao), static_cast<gint>(j.x_raiz),
                                 static_cast<gint>(j.y_raiz), j.tempo);
    canal->responder(Resposta::nulo());
  } else if (op == op::fechar) {
    // Answered first, while the window still exists.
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
    // Checks run in order: address type, opener present, address allowed, then the opener's own
    // error.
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

// The window-event hook may set fechamento_impedido; otherwise the window is destroyed.
void ConstrutorAppGtk::Impl::pedido_fechar(JanelaGtk& j) {
  if (j.destruida) return;
  EventoJanela ev;
  ev.tipo = EventoJanela::Tipo::PedidoFechar;
  if (eventos_janela) eventos_janela(j, ev);
  if (!ev.fechamento_impedido) (void)j.destruir();
}

// Clears the handles first, so later calls see the window as gone.
void ConstrutorAppGtk::Impl::janela_destruida(JanelaGtk& j) {
  j.destruida = true;
  j.view = nullptr;
  j.janela = nullptr;
  // The loop ends once no window is left (the updater mode's end).
  if (!primeira_janela_viva() && loop_rodando) pedir_saida(0);
}

// Example: the URI ORIGEM_APP + "/img/a.png?v=2#x" yields the path "/img/a.png" for servir_asset;
// any other origin gets a not-found error.
void ConstrutorAppGtk::Impl::servir(WebKitURISchemeRequest* pedido) {
  std::string uri = webkit_uri_scheme_request_get_uri(pedido);
  std::string erro;
  std::optional<AssetServido> asset;
  if (endereco_da_origem_propria(uri)) {
    // The path part as sent, still percent-encoded.
    std::string caminho = uri.substr(ORIGEM_APP.size());
    caminho = caminho.substr(0, caminho.find_first_of("?#"));
    asset = servir_asset(config.assets, caminho, &erro);
  } else {
    erro = "endereço fora da origem do aplicativo: " + uri;
  }
  if (!asset) {
    GError* e = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, erro.c_str());
    webkit_uri_scheme_request_finish_error(pedido, e);
    g_error_free(e);
    return;
  }
  gsize tamanho = asset->conteudo.size();
  // The content moves onto the heap, and the GBytes free function deletes it when WebKit has
  // finished reading the stream.
  auto* dados = new std::string(std::move(asset->conteudo));
  GBytes* b = g_bytes_new_with_free_func(dados->data(), tamanho, [](gpointer p) { delete static_cast<std::string*>(p); },
                                         dados);
  GInputStream* s = g_memory_input_stream_new_from_bytes(b);
  g_bytes_unref(b);
  WebKitURISchemeResponse* r = webkit_uri_scheme_response_new(s, static_cast<gint64>(tamanho));
  g_object_unref(s);
  webkit_uri_scheme_response_set_status(r, 200, "OK");
  webkit_uri_scheme_response_set_content_type(r, asset->tipo.c_str());
  // Also as a header, so the page's fetch() sees the type too.
  SoupMessageHeaders* cab = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(cab, "Content-Type", asset->tipo.c_str());
  soup_message_headers_replace(cab, "Content-Security-Policy", politica_paginas.c_str());
  webkit_uri_scheme_response_set_http_headers(r, cab);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(pedido, r);
  g_object_unref(r);
}

// Pages share one data directory under the app's data folder, and the cache sits beside the
// temporary folder.
void ConstrutorAppGtk::Impl::criar_contexto() {
  // One persistent store for every page, so local storage ("corvanta-locale")
  // survives a restart.
  fs::path dados = pasta_dados_app() / "webview";
  fs::path cache = pasta_temporaria().parent_path() / "webview-cache";
  WebKitWebsiteDataManager* dm = webkit_website_data_manager_new(
      "base-data-directory", dados.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  contexto = webkit_web_context_new_with_website_data_manager(dm);
  g_object_unref(dm);
  ajustar_contexto(contexto);

  std::string esquema(ESQUEMA_APP);
  // Every request of the app scheme goes to cb_pedido_uri with this Impl.
  webkit_web_context_register_uri_scheme(contexto, esquema.c_str(), cb_pedido_uri, this, nullptr);
  WebKitSecurityManager* sm = webkit_web_context_get_security_manager(contexto);
  // Secure and CORS-enabled, so the scheme's pages count as a secure context and may use fetch
  // across origins.
  webkit_security_manager_register_uri_scheme_as_secure(sm, esquema.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(sm, esquema.c_str());

  // Automation is allowed only under CORVANTA_AUTOMATION.
  if (automacao) {
    webkit_web_context_set_automation_allowed(contexto, TRUE);
    g_signal_connect(contexto, "automation-started", G_CALLBACK(cb_automacao_iniciada), this);
  }
}

// An unset or empty CORVANTA_TEST_CONTROL opens no socket.
void ConstrutorAppGtk::Impl::abrir_controle_teste() {
  const char* caminho = std::getenv("CORVANTA_TEST_CONTROL");
  if (!caminho || !*caminho) return;
  GSocketService* servico = g_socket_service_new();
  GSocketAddress* endereco = g_unix_socket_address_new(caminho);
  GError* erro = nullptr;
  // The socket is born owner-only: no moment in which another user could
  // connect before a chmod. (Start-up, before the main loop: no other
  // thread creates files yet.)
  const mode_t mascara = ::umask(0077);
  const bool aberto = g_socket_listener_add_address(G_SOCKET_LISTENER(servico), endereco, G_SOCKET_TYPE_STREAM,
                                                    G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, &erro);
  ::umask(mascara);
  if (!aberto) {
    std::fprintf(stderr, "CORVANTA_TEST_CONTROL: %s\n", erro ? erro->message : "?");
    if (erro) g_error_free(erro);
    g_object_unref(endereco);
    g_object_unref(servico);
    return;
  }
  g_object_unref(endereco);
  ::chmod(caminho, 0600);
  g_signal_connect(servico, "incoming", G_CALLBACK(cb_conexao_controle), this);
  g_socket_service_start(servico);
  controle_teste = servico;
}

// Builds the window and its view with every handler connected, but shows only the view, so the
// window appears when shown later.
void ConstrutorAppGtk::Impl::criar_janela(const WindowSpec& definicao) {
  auto j = std::make_unique<JanelaGtk>();
  j->app = this;
  j->definicao = definicao;

  GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* gw = GTK_WINDOW(w);
  gtk_window_set_title(gw, definicao.titulo.c_str());
  gtk_window_set_default_size(gw, static_cast<int>(definicao.largura), static_cast<int>(definicao.altura));
  if (definicao.centralizada) gtk_window_set_position(gw, GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(gw, definicao.redimensionavel);
  // Applied only when a minimum is set; a zero in one field leaves that dimension at its zero
  // value.
  if (definicao.largura_minima > 0 || definicao.altura_minima > 0) {
    // A geometry hint, so the window manager's resize, the toolkit's own
    // edges and gtk_window_resize all stop there.
    GdkGeometry g{};
    g.min_width = static_cast<gint>(definicao.largura_minima);
    g.min_height = static_cast<gint>(definicao.altura_minima);
    gtk_window_set_geometry_hints(gw, nullptr, &g, GDK_HINT_MIN_SIZE);
  }
  if (definicao.decorada) {
    gtk_window_set_decorated(gw, TRUE);
  } else if (definicao.sombra) {
    // Frameless with the toolkit's own frame: an empty title bar makes GTK
    // draw the window's shadow and resize edges itself, with no title bar
    // (the page draws its own).
    GtkWidget* sem_titulo = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    // Keeps gtk_widget_show_all from showing the empty title bar.
    gtk_widget_set_no_show_all(sem_titulo, TRUE);
    gtk_window_set_titlebar(gw, sem_titulo);
  } else {
    gtk_window_set_decorated(gw, FALSE);
  }
  // Focus settings decide whether the window takes focus when it appears.
  gtk_window_set_deletable(gw, definicao.fechavel);
  gtk_window_set_accept_focus(gw, definicao.foco);
  gtk_window_set_focus_on_map(gw, definicao.foco);
  if (config.icone_padrao) {
    if (GdkPixbuf* pb = pixbuf_de(*config.icone_padrao)) {
      gtk_window_set_icon(gw, pb);
      g_object_unref(pb);
    }
  }

  WebKitUserContentManager* ucm = webkit_user_content_manager_new();
  // The label becomes a JSON string literal: "main" gives "\"main\"".
  std::string script = substituir(SCRIPT_PONTE, "__ROTULO__", json_seguro(Json(definicao.rotulo)));
  script = substituir(script, "__LINKS__", opener_registrado && script_links ? "true" : "false");
  // Injected into the top frame only, before the page's own scripts.
  WebKitUserScript* us = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(ucm, us);
  webkit_user_script_unref(us);
  webkit_user_content_manager_register_script_message_handler_with_reply(ucm, CANAL_PONTE, nullptr);
  g_signal_connect(ucm, (std::string("script-message-with-reply-received::") + CANAL_PONTE).c_str(),
                   G_CALLBACK(cb_mensagem), j.get());

  WebKitSettings* ajustes = webkit_settings_new();
  webkit_settings_set_enable_javascript(ajustes, TRUE);
  webkit_settings_set_enable_developer_extras(ajustes, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(ajustes, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(ajustes, FALSE);
  ajustar_view(ajustes, ucm);

  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto, "user-content-manager",
                                            ucm, "settings", ajustes, "is-controlled-by-automation",
                                            automacao ? TRUE : FALSE, nullptr));
  // The view holds its own references to the content manager and settings.
  g_object_unref(ucm);
  g_object_unref(ajustes);
  j->view = view;
  g_signal_connect(view, "decide-policy", G_CALLBACK(cb_decidir), j.get());
  g_signal_connect(view, "create", G_CALLBACK(cb_criar), j.get());
  g_signal_connect(view, "button-press-event", G_CALLBACK(cb_pressao_view), j.get());
  g_signal_connect(view, "permission-request", G_CALLBACK(cb_permissao), j.get());
  // Notification display needs the Impl for the product name.
  g_signal_connect(view, "show-notification", G_CALLBACK(cb_mostrar_notificacao), this);
  ligar_recuperacao(view, definicao.rotulo);
  // Load reporting is attached only to the "main" window.
  if (definicao.rotulo == "main") relatar_carga_se_pedido(view);
  gtk_container_add(GTK_CONTAINER(w), GTK_WIDGET(view));

  g_signal_connect(w, "delete-event", G_CALLBACK(cb_fechar), j.get());
  g_signal_connect(w, "destroy", G_CALLBACK(cb_destruida), j.get());
  g_signal_connect(w, "configure-event", G_CALLBACK(cb_configurar), j.get());
  g_signal_connect(w, "window-state-event", G_CALLBACK(cb_estado), j.get());
  g_signal_connect(w, "map", G_CALLBACK(cb_mapeada), j.get());
  // Stored only after the window is fully built.
  j->janela = w;

  // Shown (and its page loaded) once the setup hook has run, so a window
  // the setup destroys never appears.
  gtk_widget_show(GTK_WIDGET(view));
  // The vector owns the window; its address does not move when the vector grows, because only the
  // unique_ptr is moved.
  janelas.push_back(std::move(j));
}

// Starts GTK, the context, windows and setup, runs the loop, then tears everything down and
// returns the exit code.
int ConstrutorAppGtk::Impl::executar() {
  const char* a = std::getenv("CORVANTA_AUTOMATION");
  automacao = a && std::strcmp(a, "1") == 0;
  if (opener_registrado) opener = criar_opener();
  // Computed before any page is served, as servir adds it to each response.
  politica_paginas = politica_conteudo(url_api(), url_storage());
  if (!dialogos_) dialogos_ = std::make_unique<SemDialogos>();

  preparar_ambiente_gtk();
  g_set_prgname(std::string(NOME_PACOTE).c_str());
  g_set_application_name(config.nome_produto.c_str());
  // Without a display the program ends with mensagem_falha.
  if (!gtk_init_check(nullptr, nullptr)) erro_fatal(mensagem_falha, "cannot open the display");
  // Without a compositor GTK frames its own windows with a solid border;
  // a frameless window keeps only its page.
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, "window.solid-csd > decoration { border: none; box-shadow: none; margin: 0; padding: 0; }"
                                       "window.solid-csd { padding: 0; margin: 0; }", -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
  try {
    criar_contexto();
  } catch (const std::exception& e) {
    erro_fatal(mensagem_falha, e.what());
  }
  // Windows without criar_no_inicio are not created.
  for (const auto& definicao : config.janelas)
    if (definicao.criar_no_inicio) criar_janela(definicao);

  if (automacao) abrir_controle_teste();
  // The setup hook runs on the first loop iteration.
  g_idle_add_full(G_PRIORITY_HIGH, cb_setup, this, nullptr);
  loop_rodando = true;
  gtk_main();
  // Cleared before encerrar, so destroying the windows there does not call pedir_saida.
  loop_rodando = false;
  encerrar();
  return codigo_saida;
}

// ---- the builder ---------------------------------------------------------

ConstrutorAppGtk::ConstrutorAppGtk() : impl_(std::make_unique<Impl>()) { marcar_thread_principal(); }

// Destroying Impl runs encerrar.
ConstrutorAppGtk::~ConstrutorAppGtk() = default;

// Must be called before executar, which reads these flags.
void ConstrutorAppGtk::registrar_opener(bool script_links) {
  impl_->opener_registrado = true;
  impl_->script_links = script_links;
}

// The dialog parent is looked up at each dialog: the live "main" window, or null when there is
// none.
void ConstrutorAppGtk::registrar_dialogos() {
  impl_->dialogos_registrados = true;
  Impl* app = impl_.get();
  impl_->dialogos_ = std::make_unique<DialogosGtk>([app]() -> GtkWindow* {
    if (JanelaShell* j = app->janela("main")) return GTK_WINDOW(static_cast<JanelaGtk*>(j)->janela);
    return nullptr;
  });
}

// Stored and run by cb_setup once the loop starts.
void ConstrutorAppGtk::registrar_setup(GanchoSetup gancho) { impl_->setup = std::move(gancho); }

void ConstrutorAppGtk::registrar_eventos_janela(GanchoEventoJanela gancho) {
  impl_->eventos_janela = std::move(gancho);
}

// Receives every "invoke" from a page of the own origin.
void ConstrutorAppGtk::registrar_comandos(TratadorComandos tratador) { impl_->comandos = std::move(tratador); }

void ConstrutorAppGtk::definir_mensagem_falha(std::string mensagem) { impl_->mensagem_falha = std::move(mensagem); }

// Blocks until the loop ends and returns the exit code.
int ConstrutorAppGtk::executar(AppConfig config) {
  impl_->config = std::move(config);
  return impl_->executar();
}

}  // namespace corvanta::gtk
