// The notification-area icon of the shell (a StatusNotifierItem where the
// desktop has a watcher, else a GtkStatusIcon), its menu, and the test
// control socket that drives the same handlers.
#include <gio/gunixsocketaddress.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/erro_fatal.hpp"
#include "shell/gtk/principal.hpp"
#include "shell/gtk/shell_interno.hpp"

namespace corvanta::gtk {

// ---- C callbacks: every one of them is wrapped in proteger ------------------

namespace {

// Test hooks, installed only when automation is allowed: a Unix socket at
// the path in CORVANTA_TEST_CONTROL takes one command per line, "sair" (the
// tray menu's "sair") or "clique" (a left-button release on the tray icon),
// runs the very handler the tray itself calls and answers "ok". No signal is
// caught: the JavaScript engine suspends its threads with SIGUSR1, and a
// handler of ours in its place would stall its garbage collector for ever.
struct ConexaoControle {
  Impl* app;
  GSocketConnection* conexao;
  GDataInputStream* entrada;
  ~ConexaoControle() {
    g_object_unref(entrada);
    g_object_unref(conexao);
  }
};

void ler_controle(ConexaoControle* c);

void cb_linha_controle(GObject* fonte, GAsyncResult* resultado, gpointer dados) {
  auto* c = static_cast<ConexaoControle*>(dados);
  bool continuar = false;
  proteger([&] {
    gsize n = 0;
    char* linha = g_data_input_stream_read_line_finish(G_DATA_INPUT_STREAM(fonte), resultado, &n, nullptr);
    if (!linha) return;
    std::string comando(linha, n);
    g_free(linha);
    if (!comando.empty() && comando.back() == '\r') comando.pop_back();
    Impl* app = c->app;
    const char* resposta = "ok\n";
    if (comando == "sair") {
      if (app->bandeja && app->bandeja->ao_menu) app->bandeja->ao_menu(*app, EventoMenuBandeja{"sair"});
    } else if (comando == "clique") {
      EventoIconeBandeja ev{EventoIconeBandeja::Tipo::Clique, BotaoMouse::Esquerdo, EstadoBotao::Solto};
      if (app->bandeja && app->bandeja->ao_icone) app->bandeja->ao_icone(*app, ev);
    } else {
      resposta = "desconhecido\n";
    }
    GOutputStream* saida = g_io_stream_get_output_stream(G_IO_STREAM(c->conexao));
    g_output_stream_write_all(saida, resposta, std::strlen(resposta), nullptr, nullptr, nullptr);
    continuar = true;
  });
  if (continuar) ler_controle(c);
  else delete c;
}

void ler_controle(ConexaoControle* c) {
  g_data_input_stream_read_line_async(c->entrada, G_PRIORITY_DEFAULT, nullptr, cb_linha_controle, c);
}

gboolean cb_conexao_controle(GSocketService*, GSocketConnection* conexao, GObject*, gpointer dados) {
  proteger([&] {
    auto* c = new ConexaoControle{static_cast<Impl*>(dados), G_SOCKET_CONNECTION(g_object_ref(conexao)),
                                  g_data_input_stream_new(g_io_stream_get_input_stream(G_IO_STREAM(conexao)))};
    ler_controle(c);
  });
  return TRUE;
}

BotaoMouse botao_de(guint b) {
  if (b == 1) return BotaoMouse::Esquerdo;
  if (b == 3) return BotaoMouse::Direito;
  return BotaoMouse::Meio;
}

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

void cb_icone_menu_teclado(GtkStatusIcon*, guint, guint, gpointer dados) {
  proteger([&] {
    auto* app = static_cast<Impl*>(dados);
    if (app->menu) gtk_menu_popup_at_pointer(GTK_MENU(app->menu), nullptr);
  });
}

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

gboolean cb_mostrar_icone(gpointer dados) {
  proteger([&] { static_cast<Impl*>(dados)->mostrar_icone_bandeja(); });
  return G_SOURCE_REMOVE;
}

}  // namespace

GdkPixbuf* pixbuf_de(const IconeRgba& ic) {
  GBytes* b = g_bytes_new(ic.pixels.data(), ic.pixels.size());
  GdkPixbuf* p = gdk_pixbuf_new_from_bytes(b, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(ic.largura),
                                           static_cast<int>(ic.altura), static_cast<int>(ic.largura * 4));
  g_bytes_unref(b);
  return p;
}

// The menu and the checks are made at once, so the setup hook still fails
// on a bad image; the icon itself (a D-Bus round trip to find a watcher, the
// item's registration or the XEmbed icon) is made once the loop is idle,
// after the windows have been shown and their pages asked for.
std::optional<std::string> ConstrutorAppGtk::Impl::criar_bandeja(DefinicaoBandeja d) {
  if (icone || indicador || bandeja) return std::string("o ícone da área de notificação já existe");
  GdkPixbuf* pb = pixbuf_de(d.icone);
  if (!pb) return std::string("imagem inválida para o ícone da área de notificação");
  g_object_unref(pb);
  GtkWidget* m = gtk_menu_new();
  for (const auto& item : d.menu) {
    GtkWidget* w = gtk_menu_item_new_with_label(item.rotulo.c_str());
    if (item.id == "abrir") item_abrir = w;
    gtk_widget_set_sensitive(w, item.habilitado);
    g_signal_connect_data(w, "activate", G_CALLBACK(cb_item_menu), new ItemAtivado{this, item.id}, liberar_item,
                          GConnectFlags(0));
    gtk_menu_shell_append(GTK_MENU_SHELL(m), w);
  }
  gtk_widget_show_all(m);
  g_object_ref_sink(m);
  menu = m;
  bandeja = std::move(d);
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, cb_mostrar_icone, this, nullptr);
  return std::nullopt;
}

void ConstrutorAppGtk::Impl::mostrar_icone_bandeja() {
  if (!bandeja || !menu || icone || indicador) return;
  const DefinicaoBandeja& d = *bandeja;
  // Where the desktop has a StatusNotifierWatcher, the icon is an item of
  // that protocol (its secondary activation is "Abrir launcher"); else a
  // GtkStatusIcon in the XEmbed notification area.
  if (observador_sni_presente()) {
    std::string erro;
    try {
      indicador = IndicadorSni::criar(d.icone, d.dica, GTK_MENU(menu), item_abrir, pasta_icone_bandeja(), &erro);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    if (indicador) return;
    // The older notification area still has a chance.
    g_printerr("tray: no StatusNotifierItem (%s); using the notification area\n", erro.c_str());
  }
  GdkPixbuf* pb = pixbuf_de(d.icone);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkStatusIcon* si = pb ? gtk_status_icon_new_from_pixbuf(pb) : nullptr;
  if (pb) g_object_unref(pb);
  // The launcher never runs without its icon: the same end as a setup hook
  // that failed.
  if (!si) erro_fatal(FALHA_SETUP, "não foi possível criar o ícone da área de notificação");
  gtk_status_icon_set_tooltip_text(si, d.dica.c_str());
  gtk_status_icon_set_title(si, config.nome_produto.c_str());
  gtk_status_icon_set_visible(si, TRUE);
  G_GNUC_END_IGNORE_DEPRECATIONS
  g_signal_connect(si, "button-press-event", G_CALLBACK(cb_icone_pressao), this);
  g_signal_connect(si, "button-release-event", G_CALLBACK(cb_icone_soltura), this);
  g_signal_connect(si, "popup-menu", G_CALLBACK(cb_icone_menu_teclado), this);
  icone = si;
}

// Both answers are local: the item follows its watcher and host in the
// background, and the status icon knows whether it is embedded.
bool ConstrutorAppGtk::Impl::bandeja_visivel() const {
  if (indicador) return indicador->alcancavel();
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  return icone && gtk_status_icon_is_embedded(icone);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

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

}  // namespace corvanta::gtk
