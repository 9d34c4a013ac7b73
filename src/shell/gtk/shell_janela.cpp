// The top-level windows: their GTK set-up, the size and state reported to
// the page, and what happens on a close request and on destruction.
#include <memory>
#include <optional>
#include <string>

#include "shell/gtk/principal.hpp"
#include "shell/gtk/shell_interno.hpp"

namespace corvanta::gtk {

std::optional<std::string> JanelaGtk::esconder() {
  if (auto e = viva()) return e;
  gtk_widget_hide(janela);
  return std::nullopt;
}

// ---- C callbacks: every one of them is wrapped in proteger ------------------

namespace {

gboolean cb_fechar(GtkWidget*, GdkEvent*, gpointer dados) {
  proteger([&] {
    auto* j = static_cast<JanelaGtk*>(dados);
    j->app->pedido_fechar(*j);
  });
  return TRUE;  // the hook (or pedido_fechar) decides what happens
}

void cb_destruida(GtkWidget*, gpointer dados) {
  proteger([&] {
    auto* j = static_cast<JanelaGtk*>(dados);
    j->app->janela_destruida(*j);
  });
}

gboolean cb_configurar(GtkWidget*, GdkEvent*, gpointer dados) {
  proteger([&] { static_cast<JanelaGtk*>(dados)->notificar_tamanho(); });
  return FALSE;
}

gboolean cb_estado(GtkWidget*, GdkEventWindowState*, gpointer dados) {
  proteger([&] { static_cast<JanelaGtk*>(dados)->notificar_tamanho(); });
  return FALSE;
}

void cb_mapeada(GtkWidget*, gpointer dados) {
  proteger([&] { static_cast<JanelaGtk*>(dados)->carregar_pagina(); });
}

}  // namespace

void ConstrutorAppGtk::Impl::pedido_fechar(JanelaGtk& j) {
  if (j.destruida) return;
  EventoJanela ev;
  ev.tipo = EventoJanela::Tipo::PedidoFechar;
  if (eventos_janela) eventos_janela(*this, j, ev);
  if (!ev.fechamento_impedido) (void)j.destruir();
}

void ConstrutorAppGtk::Impl::janela_destruida(JanelaGtk& j) {
  j.destruida = true;
  j.view = nullptr;
  j.janela = nullptr;
  // The loop ends once no window is left (the updater mode's end).
  if (!primeira_janela_viva() && loop_rodando) pedir_saida(0);
}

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
  if (definicao.decorada) {
    gtk_window_set_decorated(gw, TRUE);
  } else if (definicao.sombra) {
    // Frameless with the toolkit's own frame: an empty title bar makes GTK
    // draw the window's shadow and resize edges itself, with no title bar
    // (the page draws its own).
    GtkWidget* sem_titulo = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_set_no_show_all(sem_titulo, TRUE);
    gtk_window_set_titlebar(gw, sem_titulo);
  } else {
    gtk_window_set_decorated(gw, FALSE);
  }
  gtk_window_set_deletable(gw, definicao.fechavel);
  gtk_window_set_accept_focus(gw, definicao.foco);
  gtk_window_set_focus_on_map(gw, definicao.foco);
  if (config.icone_padrao) {
    if (GdkPixbuf* pb = pixbuf_de(*config.icone_padrao)) {
      gtk_window_set_icon(gw, pb);
      g_object_unref(pb);
    }
  }

  WebKitWebView* view = criar_view(*j);
  gtk_container_add(GTK_CONTAINER(w), GTK_WIDGET(view));

  g_signal_connect(w, "delete-event", G_CALLBACK(cb_fechar), j.get());
  g_signal_connect(w, "destroy", G_CALLBACK(cb_destruida), j.get());
  g_signal_connect(w, "configure-event", G_CALLBACK(cb_configurar), j.get());
  g_signal_connect(w, "window-state-event", G_CALLBACK(cb_estado), j.get());
  g_signal_connect(w, "map", G_CALLBACK(cb_mapeada), j.get());
  j->janela = w;

  // Shown (and its page loaded) once the setup hook has run, so a window
  // the setup destroys never appears.
  gtk_widget_show(GTK_WIDGET(view));
  janelas.push_back(std::move(j));
}

}  // namespace corvanta::gtk
