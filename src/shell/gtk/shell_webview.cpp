// The web view and what its pages are granted: the one web context with the
// app scheme that serves the embedded pages, navigation kept to the
// program's own origin, no new windows, notifications for the program's own
// pages only, and the automation session's views.
#include <libsoup/soup.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app_config/app_config.hpp"
#include "app_config/assets.hpp"
#include "app_config/politica.hpp"
#include "platform/paths.hpp"
#include "shell/gtk/ajustes_memoria.hpp"
#include "shell/gtk/medicao_carga.hpp"
#include "shell/gtk/notificacoes.hpp"
#include "shell/gtk/ponte_js.hpp"
#include "shell/gtk/principal.hpp"
#include "shell/gtk/recuperacao.hpp"
#include "shell/gtk/shell_interno.hpp"

namespace corvanta::gtk {

namespace {

// The same name registers the reply handler and forms the signal detail in criar_view, so both
// uses are tied to this one constant.
constexpr const char* CANAL_PONTE = "corvanta";

// Replaces every occurrence of `de`, resuming the search after the inserted text so a replacement
// that itself contains `de` is not rescanned; for example ("a__X__b__X__", "__X__", "1") gives
// "a1b1".
std::string substituir(std::string texto, const std::string& de, const std::string& para) {
  for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
    texto.replace(p, de.size(), para);
  return texto;
}

// ---- C callbacks: every one of them is wrapped in proteger ------------------

gboolean cb_decidir(WebKitWebView*, WebKitPolicyDecision* decisao, WebKitPolicyDecisionType tipo, gpointer) {
  // Stays FALSE for decision types other than new window and navigation, such as responses, which
  // hands those back to WebKit's default handling; it also stays FALSE if the body does not reach
  // an assignment.
  gboolean tratado = FALSE;
  proteger([&] {
    // A request for a new window is dropped outright; together with cb_criar and the settings in
    // criar_view, no page gets a second window this way.
    if (tipo == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      webkit_policy_decision_ignore(decisao);
      tratado = TRUE;
    } else if (tipo == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      // A missing action, request or URI leaves uri null, which ends in the ignore branch below.
      auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decisao);
      WebKitNavigationAction* acao = webkit_navigation_policy_decision_get_navigation_action(nav);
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

// Returning no view to the "create" signal means WebKit opens nothing for window.open or for links
// that target a new window.
GtkWidget* cb_criar(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

// Desktop notifications are granted to the program's own pages only, and only
// while the desktop has a notification service to show them. Every other
// permission keeps WebKit's default answer (denied).
gboolean cb_permissao(WebKitWebView* view, WebKitPermissionRequest* pedido, gpointer) {
  // Returning FALSE lets WebKit answer every request that is not for notifications.
  if (!WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(pedido)) return FALSE;
  proteger([&] {
    // The check uses the URI the view currently shows.
    const char* uri = webkit_web_view_get_uri(view);
    if (!uri || !endereco_da_origem_propria(uri)) {
      webkit_permission_request_deny(pedido);
      return;
    }
    // The answer comes later from the service check, so the request is kept alive by a reference
    // that the callback releases after allowing or denying it.
    g_object_ref(pedido);
    verificar_servico_notificacoes([pedido](bool disponivel) {
      if (disponivel)
        webkit_permission_request_allow(pedido);
      else
        webkit_permission_request_deny(pedido);
      g_object_unref(pedido);
    });
  });
  // TRUE tells WebKit the request is handled, even while the answer is still pending.
  return TRUE;
}

// dados is the Impl connected in criar_view with `this`, unlike the other view handlers, which get
// the window.
gboolean cb_mostrar_notificacao(WebKitWebView* view, WebKitNotification* notificacao, gpointer dados) {
  proteger([&] {
    const char* uri = webkit_web_view_get_uri(view);
    // A notification from a view that has left the program's origin, or shows no URI, is dropped
    // without a word.
    if (!uri || !endereco_da_origem_propria(uri)) return;
    (void)mostrar_notificacao(notificacao, static_cast<ConstrutorAppGtk::Impl*>(dados)->config.nome_produto);
  });
  // Handled either way: WebKit's own fallback would not escape the body.
  return TRUE;
}

// Records the last single press (button, root coordinates, event time) into the window's fields;
// double and triple presses arrive with other event types and leave the fields as they were.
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
  // FALSE lets the press go on to the page.
  return FALSE;
}

// Called by the web context for each URI of the app scheme; dados is the Impl registered in
// criar_contexto.
void cb_pedido_uri(WebKitURISchemeRequest* pedido, gpointer dados) {
  auto* app = static_cast<Impl*>(dados);
  bool respondido = false;
  proteger([&] {
    app->servir(pedido);
    respondido = true;
  });
  // If servir did not return normally, the request is finished here with a generic failure, so it
  // still gets an answer.
  if (!respondido) {
    GError* e = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "erro ao servir o asset");
    webkit_uri_scheme_request_finish_error(pedido, e);
    g_error_free(e);
  }
}

// The automation session is handed the existing view of the first living window rather than a new
// one; with no living window it gets null.
WebKitWebView* cb_criar_view_automacao(WebKitAutomationSession*, gpointer dados) {
  WebKitWebView* v = nullptr;
  proteger([&] {
    if (JanelaGtk* j = static_cast<Impl*>(dados)->primeira_janela_viva()) v = j->view;
  });
  return v;
}

void cb_automacao_iniciada(WebKitWebContext*, WebKitAutomationSession* sessao, gpointer dados) {
  proteger([&] {
    auto* app = static_cast<Impl*>(dados);
    WebKitApplicationInfo* info = webkit_application_info_new();
    // The name comes from NOME_PACOTE and the version from the package's major, minor and patch
    // numbers.
    webkit_application_info_set_name(info, std::string(NOME_PACOTE).c_str());
    webkit_application_info_set_version(info, static_cast<guint64>(app->config.pacote.versao.maior),
                                        static_cast<guint64>(app->config.pacote.versao.menor),
                                        static_cast<guint64>(app->config.pacote.versao.correcao));
    webkit_automation_session_set_application_info(sessao, info);
    webkit_application_info_unref(info);
    // The handler is connected per session, as each one starts in this context.
    g_signal_connect(sessao, "create-web-view", G_CALLBACK(cb_criar_view_automacao), app);
  });
}

}  // namespace

// Answers one app-scheme request from the embedded assets: it cuts the path out of the URI, then
// finishes either with an error or with a 200 response whose body streams from memory.
void ConstrutorAppGtk::Impl::servir(WebKitURISchemeRequest* pedido) {
  std::string uri = webkit_uri_scheme_request_get_uri(pedido);
  std::string erro;
  std::optional<AssetServido> asset;
  if (endereco_da_origem_propria(uri)) {
    // The path part as sent, still percent-encoded.
    std::string caminho = uri.substr(ORIGEM_APP.size());
    // Query and fragment are cut, so a tail "index.html?x=1#top" looks up "index.html".
    caminho = caminho.substr(0, caminho.find_first_of("?#"));
    // servir_asset fills erro when it returns nothing, and that text becomes the message of the
    // error below.
    asset = servir_asset(config.assets, caminho, &erro);
  } else {
    erro = "endereço fora da origem do aplicativo: " + uri;
  }
  // Both failures, an address outside the origin and a missing asset, are answered as
  // G_IO_ERROR_NOT_FOUND.
  if (!asset) {
    GError* e = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, erro.c_str());
    webkit_uri_scheme_request_finish_error(pedido, e);
    g_error_free(e);
    return;
  }
  // The size is read before the move, which empties asset->conteudo.
  gsize tamanho = asset->conteudo.size();
  // The body lives in a heap string owned by the GBytes; its free function deletes the string when
  // the last reference to the bytes goes, so the body is not copied again.
  auto* dados = new std::string(std::move(asset->conteudo));
  GBytes* b = g_bytes_new_with_free_func(dados->data(), tamanho, [](gpointer p) { delete static_cast<std::string*>(p); },
                                         dados);
  GInputStream* s = g_memory_input_stream_new_from_bytes(b);
  // The memory stream holds its own reference to the bytes, so the local one is dropped at once;
  // the same goes for the stream held by the response.
  g_bytes_unref(b);
  WebKitURISchemeResponse* r = webkit_uri_scheme_response_new(s, static_cast<gint64>(tamanho));
  g_object_unref(s);
  webkit_uri_scheme_response_set_status(r, 200, "OK");
  webkit_uri_scheme_response_set_content_type(r, asset->tipo.c_str());
  // Also as a header, so the page's fetch() sees the type too.
  SoupMessageHeaders* cab = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(cab, "Content-Type", asset->tipo.c_str());
  // Every served asset carries the page policy from politica_paginas.
  soup_message_headers_replace(cab, "Content-Security-Policy", politica_paginas.c_str());
  webkit_uri_scheme_response_set_http_headers(r, cab);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(pedido, r);
  g_object_unref(r);
}

void ConstrutorAppGtk::Impl::criar_contexto() {
  // One persistent store for every page, so local storage ("corvanta-locale")
  // survives a restart.
  fs::path dados = pasta_dados_app() / "webview";
  // The cache sits next to the temporary folder, under "webview-cache", rather than inside it.
  fs::path cache = pasta_temporaria().parent_path() / "webview-cache";
  WebKitWebsiteDataManager* dm = webkit_website_data_manager_new(
      "base-data-directory", dados.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  contexto = webkit_web_context_new_with_website_data_manager(dm);
  g_object_unref(dm);
  ajustar_contexto(contexto);

  std::string esquema(ESQUEMA_APP);
  // `this` is the data cb_pedido_uri casts back to Impl, so the Impl must outlive the context.
  webkit_web_context_register_uri_scheme(contexto, esquema.c_str(), cb_pedido_uri, this, nullptr);
  WebKitSecurityManager* sm = webkit_web_context_get_security_manager(contexto);
  // Marked secure so its pages count as a secure context, and CORS-enabled so fetch() from the
  // pages may reach the scheme.
  webkit_security_manager_register_uri_scheme_as_secure(sm, esquema.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(sm, esquema.c_str());

  // Automation is allowed only under the automacao flag, the same flag that marks each view as
  // controlled by automation in criar_view.
  if (automacao) {
    webkit_web_context_set_automation_allowed(contexto, TRUE);
    g_signal_connect(contexto, "automation-started", G_CALLBACK(cb_automacao_iniciada), this);
  }
}

// The web view of a new window: the page half of the bridge, the settings and
// the handlers of navigation, permissions and notifications.
WebKitWebView* ConstrutorAppGtk::Impl::criar_view(JanelaGtk& j) {
  const WindowSpec& definicao = j.definicao;
  WebKitUserContentManager* ucm = webkit_user_content_manager_new();
  // The label goes in as JSON text, so quotes or backslashes in it stay inside a string literal of
  // the script.
  std::string script = substituir(SCRIPT_PONTE, "__ROTULO__", json_seguro(Json(definicao.rotulo)));
  // Link handling in the page script is switched on only when both opener_registrado and
  // script_links hold.
  script = substituir(script, "__LINKS__", opener_registrado && script_links ? "true" : "false");
  // Injected at document start and into the top frame only, so the bridge exists before the page's
  // own scripts run, and subframes get none.
  WebKitUserScript* us = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(ucm, us);
  webkit_user_script_unref(us);
  webkit_user_content_manager_register_script_message_handler_with_reply(ucm, CANAL_PONTE, nullptr);
  // cb_mensagem receives the address of the window, so the window must outlive the view and its
  // content manager.
  g_signal_connect(ucm, (std::string("script-message-with-reply-received::") + CANAL_PONTE).c_str(),
                   G_CALLBACK(cb_mensagem), &j);

  WebKitSettings* ajustes = webkit_settings_new();
  webkit_settings_set_enable_javascript(ajustes, TRUE);
  webkit_settings_set_enable_developer_extras(ajustes, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(ajustes, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(ajustes, FALSE);
  ajustar_view(ajustes, ucm);

  // The view holds its own references to the content manager and the settings, so the local ones
  // are dropped right after.
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto, "user-content-manager",
                                            ucm, "settings", ajustes, "is-controlled-by-automation",
                                            automacao ? TRUE : FALSE, nullptr));
  g_object_unref(ucm);
  g_object_unref(ajustes);
  // j.view is set here, and cb_criar_view_automacao reads it back from the window.
  j.view = view;
  g_signal_connect(view, "decide-policy", G_CALLBACK(cb_decidir), &j);
  g_signal_connect(view, "create", G_CALLBACK(cb_criar), &j);
  g_signal_connect(view, "button-press-event", G_CALLBACK(cb_pressao_view), &j);
  g_signal_connect(view, "permission-request", G_CALLBACK(cb_permissao), &j);
  // This handler gets the Impl, which cb_mostrar_notificacao casts back; the others get the
  // window.
  g_signal_connect(view, "show-notification", G_CALLBACK(cb_mostrar_notificacao), this);
  ligar_recuperacao(view, definicao.rotulo);
  // Only the window labelled "main" is passed to relatar_carga_se_pedido.
  if (definicao.rotulo == "main") relatar_carga_se_pedido(view);
  return view;
}

}  // namespace corvanta::gtk
