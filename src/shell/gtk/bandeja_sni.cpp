#include "shell/gtk/bandeja_sni.hpp"

#include <gio/gio.h>
#include <libayatana-appindicator/app-indicator.h>

#include <cstdlib>

#include "platform/paths.hpp"
#include "shell/gtk/principal.hpp"

namespace corvanta::gtk {

namespace {

constexpr const char* ID_ITEM = "corvanta-launcher";
constexpr const char* NOME_ICONE = "corvanta-launcher";
constexpr const char* CAMINHO_OBSERVADOR = "/StatusNotifierWatcher";
constexpr int TEMPO_DBUS_MS = 1000;

// The session bus only when one is already there: with no address in the
// environment GLib would try to autolaunch a bus daemon.
GDBusConnection* barramento_sessao() {
  const char* endereco = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  bool tem_endereco = endereco && *endereco;
  if (!tem_endereco && runtime && *runtime) {
    std::error_code ec;
    tem_endereco = std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
  }
  if (!tem_endereco) return nullptr;
  return g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
}

}  // namespace

std::filesystem::path pasta_icone_bandeja() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (runtime && *runtime && std::filesystem::is_directory(runtime, ec))
    return std::filesystem::path(runtime) / std::string(IDENTIFICADOR_APP);
  return pasta_temporaria() / "bandeja";
}

bool observador_sni_presente() {
  GDBusConnection* c = barramento_sessao();
  if (!c) return false;
  GVariant* r = g_dbus_connection_call_sync(c, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                            "NameHasOwner", g_variant_new("(s)", NOME_OBSERVADOR_SNI),
                                            G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, TEMPO_DBUS_MS, nullptr,
                                            nullptr);
  gboolean tem = FALSE;
  if (r) {
    g_variant_get(r, "(b)", &tem);
    g_variant_unref(r);
  }
  g_object_unref(c);
  return tem;
}

// What the item knows of its host, kept up to date in the background: the
// watcher's name is watched, and each time it gets an owner, or that owner
// says something on its object, IsStatusNotifierHostRegistered is asked
// again without waiting for the answer. So a close request reads a flag
// instead of making a round trip, and a panel that starts or ends later is
// followed.
struct IndicadorSni::Dados {
  AppIndicator* indicador = nullptr;
  GDBusConnection* conexao = nullptr;
  GCancellable* cancelar = g_cancellable_new();
  guint vigia = 0;
  guint assinatura = 0;
  // What the watcher last said. Until it has answered, and when it cannot
  // tell (no such property), it counts as having a host; a watcher that is
  // gone, hangs or fails has none.
  bool tem_host = true;

  ~Dados() {
    g_cancellable_cancel(cancelar);
    if (vigia) g_bus_unwatch_name(vigia);
    if (assinatura) g_dbus_connection_signal_unsubscribe(conexao, assinatura);
    if (conexao) g_object_unref(conexao);
    g_object_unref(cancelar);
    if (indicador) g_object_unref(indicador);
  }

  void perguntar_host();
  void seguir(GDBusConnection* c);
};

namespace {

void cb_resposta_host(GObject* fonte, GAsyncResult* resultado, gpointer dados) {
  proteger([&] {
    GError* e = nullptr;
    GVariant* r = g_dbus_connection_call_finish(G_DBUS_CONNECTION(fonte), resultado, &e);
    // Cancelled: the item is gone, and so is `dados`.
    if (!r && g_error_matches(e, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
      g_error_free(e);
      return;
    }
    auto* d = static_cast<IndicadorSni::Dados*>(dados);
    if (!r) {
      // A watcher that does not know the property has said nothing about a
      // host; one that is gone, hangs or fails has none to offer.
      d->tem_host = g_error_matches(e, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD) ||
                    g_error_matches(e, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY) ||
                    g_error_matches(e, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_INTERFACE) ||
                    g_error_matches(e, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS);
      g_error_free(e);
      return;
    }
    GVariant* v = nullptr;
    g_variant_get(r, "(v)", &v);
    d->tem_host = !g_variant_is_of_type(v, G_VARIANT_TYPE_BOOLEAN) || g_variant_get_boolean(v);
    g_variant_unref(v);
    g_variant_unref(r);
  });
}

void cb_observador_surgiu(GDBusConnection*, const gchar*, const gchar*, gpointer dados) {
  proteger([&] {
    auto* d = static_cast<IndicadorSni::Dados*>(dados);
    d->tem_host = true;  // a new watcher: unknown until it answers
    d->perguntar_host();
  });
}

void cb_observador_sumiu(GDBusConnection*, const gchar*, gpointer dados) {
  proteger([&] { static_cast<IndicadorSni::Dados*>(dados)->tem_host = false; });
}

// Any signal on the watcher's object (a host registered or gone, a property
// changed): ask again.
void cb_sinal_observador(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
                         gpointer dados) {
  proteger([&] { static_cast<IndicadorSni::Dados*>(dados)->perguntar_host(); });
}

}  // namespace

void IndicadorSni::Dados::perguntar_host() {
  if (!conexao) return;
  g_dbus_connection_call(conexao, NOME_OBSERVADOR_SNI, CAMINHO_OBSERVADOR, "org.freedesktop.DBus.Properties", "Get",
                         g_variant_new("(ss)", NOME_OBSERVADOR_SNI, "IsStatusNotifierHostRegistered"),
                         G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, TEMPO_DBUS_MS, cancelar,
                         cb_resposta_host, this);
}

void IndicadorSni::Dados::seguir(GDBusConnection* c) {
  conexao = c;
  if (!conexao) {
    tem_host = false;
    return;
  }
  assinatura = g_dbus_connection_signal_subscribe(conexao, nullptr, nullptr, nullptr, CAMINHO_OBSERVADOR, nullptr,
                                                  G_DBUS_SIGNAL_FLAGS_NONE, cb_sinal_observador, this, nullptr);
  // The first answer (owner or none) comes from the loop, asynchronously.
  vigia = g_bus_watch_name_on_connection(conexao, NOME_OBSERVADOR_SNI, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                         cb_observador_surgiu, cb_observador_sumiu, this, nullptr);
}

std::unique_ptr<IndicadorSni> IndicadorSni::criar(const IconeRgba& icone, const std::string& titulo, GtkMenu* menu,
                                                  GtkWidget* item_ativar, const std::filesystem::path& pasta_icone,
                                                  std::string* erro) {
  // The protocol carries icons by name (plus a folder to look in), so the
  // image goes to a file first.
  GBytes* b = g_bytes_new(icone.pixels.data(), icone.pixels.size());
  GdkPixbuf* pb = gdk_pixbuf_new_from_bytes(b, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icone.largura),
                                            static_cast<int>(icone.altura), static_cast<int>(icone.largura * 4));
  g_bytes_unref(b);
  if (!pb) {
    if (erro) *erro = "imagem inválida para o ícone da área de notificação";
    return nullptr;
  }
  gchar* png = nullptr;
  gsize tamanho = 0;
  gboolean ok = gdk_pixbuf_save_to_buffer(pb, &png, &tamanho, "png", nullptr, nullptr);
  g_object_unref(pb);
  if (!ok) {
    if (erro) *erro = "não foi possível gravar o ícone da área de notificação";
    return nullptr;
  }
  std::error_code ec;
  std::filesystem::create_directories(pasta_icone, ec);
  auto falha = escrever_arquivo_inteiro(pasta_icone / (std::string(NOME_ICONE) + ".png"),
                                        std::string_view(png, tamanho), 0644);
  g_free(png);
  if (falha) {
    if (erro) *erro = "não foi possível gravar o ícone da área de notificação: " + *falha;
    return nullptr;
  }

  std::unique_ptr<IndicadorSni> r(new IndicadorSni());
  r->d_ = std::make_unique<Dados>();
  AppIndicator* ind = app_indicator_new_with_path(ID_ITEM, NOME_ICONE, APP_INDICATOR_CATEGORY_APPLICATION_STATUS,
                                                  pasta_icone.c_str());
  if (!ind) {
    if (erro) *erro = "não foi possível criar o ícone da área de notificação";
    return nullptr;
  }
  r->d_->indicador = ind;
  app_indicator_set_title(ind, titulo.c_str());
  app_indicator_set_menu(ind, menu);
  if (item_ativar) app_indicator_set_secondary_activate_target(ind, item_ativar);
  app_indicator_set_status(ind, APP_INDICATOR_STATUS_ACTIVE);
  r->d_->seguir(barramento_sessao());
  return r;
}

IndicadorSni::~IndicadorSni() = default;

bool IndicadorSni::alcancavel() const {
  if (!d_ || !d_->indicador) return false;
  gboolean conectado = FALSE;
  g_object_get(d_->indicador, "connected", &conectado, nullptr);
  return conectado && d_->tem_host;
}

}  // namespace corvanta::gtk
