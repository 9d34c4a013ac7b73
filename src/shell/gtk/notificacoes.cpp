/*
 * Checks the session's notification service over D-Bus and shows page notifications through
 * libnotify. verificar_servico_notificacoes first gets the session bus, then calls
 * GetCapabilities. The reply decides the answer and records in markup_servico whether bodies are
 * read as markup. mostrar_notificacao reuses that record, escapes the body to match, and ties the
 * desktop notification's lifetime and closing to the page's WebKitNotification.
 */
#include "shell/gtk/notificacoes.hpp"

#include <gio/gio.h>
#include <libnotify/notify.h>
#include <webkit2/webkit2.h>

#include <cstring>
#include <memory>

#include "shell/gtk/principal.hpp"

namespace corvanta::gtk {

namespace {

// Used both as the bus name and as the interface name of the service.
constexpr const char* SERVICO = "org.freedesktop.Notifications";
constexpr const char* CAMINHO = "/org/freedesktop/Notifications";
// Time-out of the GetCapabilities call; past it the call fails and the answer is false.
constexpr int ESPERA_SERVICO_MS = 5000;

// Whether the service reads markup in bodies; learnt from its capabilities.
enum class Markup { Desconhecido, Sim, Nao };
// Shared by the check and by mostrar_notificacao. It stays Desconhecido until one of them gets a
// capability list; a list without "body-markup" gives Nao.
Markup markup_servico = Markup::Desconhecido;

// Carries the caller's callback across the two asynchronous steps. It lives on the heap and is
// freed by whichever step ends the chain.
struct Verificacao {
  std::function<void(bool)> resposta;
  void responder(bool ok) {
    proteger([&] { resposta(ok); });
  }
};

void cb_capacidades(GObject* fonte, GAsyncResult* res, gpointer dados) {
  // Takes ownership here, so the Verificacao is freed on every path out of this callback.
  std::unique_ptr<Verificacao> v(static_cast<Verificacao*>(dados));
  bool ok = false;
  proteger([&] {
    GError* erro = nullptr;
    GVariant* r = g_dbus_connection_call_finish(G_DBUS_CONNECTION(fonte), res, &erro);
    if (!r) {
      g_message("notificações: o serviço não respondeu: %s", erro ? erro->message : "?");
      if (erro) g_error_free(erro);
      return;
    }
    // Any reply at all means the service is there, whatever capabilities it lists.
    ok = true;
    bool markup = false;
    GVariant* lista = g_variant_get_child_value(r, 0);
    GVariantIter it;
    g_variant_iter_init(&it, lista);
    const char* cap = nullptr;
    while (g_variant_iter_next(&it, "&s", &cap))
      if (std::strcmp(cap, "body-markup") == 0) markup = true;
    markup_servico = markup ? Markup::Sim : Markup::Nao;
    g_variant_unref(lista);
    g_variant_unref(r);
  });
  v->responder(ok);
}

void cb_barramento(GObject*, GAsyncResult* res, gpointer dados) {
  auto* v = static_cast<Verificacao*>(dados);
  GError* erro = nullptr;
  GDBusConnection* con = g_bus_get_finish(res, &erro);
  if (!con) {
    g_message("notificações: sem barramento de sessão: %s", erro ? erro->message : "?");
    if (erro) g_error_free(erro);
    v->responder(false);
    delete v;
    return;
  }
  // On success, ownership of v passes to cb_capacidades, which frees it.
  g_dbus_connection_call(con, SERVICO, CAMINHO, SERVICO, "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"),
                         G_DBUS_CALL_FLAGS_NONE, ESPERA_SERVICO_MS, nullptr, cb_capacidades, v);
  g_object_unref(con);
}

// The data is the NotifyNotification, kept alive by the reference attached to the page's
// notification.
void cb_fechada_na_pagina(WebKitNotification*, gpointer dados) {
  proteger([&] { notify_notification_close(NOTIFY_NOTIFICATION(dados), nullptr); });
}

}  // namespace

// Example: "a < b & c" becomes "a &lt; b &amp; c" for a service that reads markup, and is passed
// unchanged otherwise.
std::string corpo_texto_puro(std::string_view corpo, bool servico_le_markup) {
  if (!servico_le_markup) return std::string(corpo);
  gchar* e = g_markup_escape_text(corpo.data(), static_cast<gssize>(corpo.size()));
  std::string r = e ? e : "";
  g_free(e);
  return r;
}

void verificar_servico_notificacoes(std::function<void(bool)> resposta) {
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, cb_barramento, new Verificacao{std::move(resposta)});
}

bool mostrar_notificacao(WebKitNotification* wn, const std::string& nome_app) {
  if (!notify_is_initted() && !notify_init(nome_app.c_str())) {
    g_warning("notificações: libnotify não iniciou");
    return false;
  }
  // A notification may come before any check has finished, so libnotify is asked directly. If that
  // yields no list, the state stays unknown and is asked again next time.
  if (markup_servico == Markup::Desconhecido) {
    GList* caps = notify_get_server_caps();
    if (caps) {
      // g_list_find_custom calls strcmp(element, "body-markup"), and a result of 0 is a match.
      bool markup = g_list_find_custom(caps, "body-markup", reinterpret_cast<GCompareFunc>(std::strcmp)) != nullptr;
      markup_servico = markup ? Markup::Sim : Markup::Nao;
      g_list_free_full(caps, g_free);
    }
  }
  const char* titulo = webkit_notification_get_title(wn);
  const char* corpo = webkit_notification_get_body(wn);
  // Until the service has said otherwise, assume it reads markup: escaped text
  // shows a stray entity at worst, unescaped markup could change the text.
  std::string texto = corpo_texto_puro(corpo ? corpo : "", markup_servico != Markup::Nao);
  NotifyNotification* n = notify_notification_new(titulo ? titulo : "", texto.c_str(), nullptr);
  GError* erro = nullptr;
  if (!notify_notification_show(n, &erro)) {
    g_warning("notificações: não foi possível mostrar: %s", erro ? erro->message : "?");
    if (erro) g_error_free(erro);
    g_object_unref(n);
    return false;
  }
  // Hands this function's reference to the page's notification, released when that object is
  // destroyed. This keeps n valid for the closed handler below.
  g_object_set_data_full(G_OBJECT(wn), "corvanta-notificacao", n, g_object_unref);
  g_signal_connect(wn, "closed", G_CALLBACK(cb_fechada_na_pagina), n);
  return true;
}

}  // namespace corvanta::gtk
