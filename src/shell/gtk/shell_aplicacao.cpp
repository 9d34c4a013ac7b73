// The application object behind ConstrutorAppGtk: start-up of GTK and the
// web context, the main loop, events to every page, the orderly end; and
// the builder that the run modes fill in.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app_config/app_config.hpp"
#include "app_config/politica.hpp"
#include "lib/enderecos.hpp"
#include "platform/erro_fatal.hpp"
#include "platform/registro_falhas.hpp"
#include "shell/gtk/ambiente.hpp"
#include "shell/gtk/dialogos_gtk.hpp"
#include "shell/gtk/principal.hpp"
#include "shell/gtk/shell_interno.hpp"

namespace corvanta::gtk {

namespace {

// A dialog service for an application that registered none: nothing is
// shown and the callback is dropped.
class SemDialogos : public ServicoDialogos {
 public:
  // The request is dropped and its Conclusao never runs, so a caller waiting on it gets no answer.
  void mostrar(const PedidoDialogo&, Conclusao) override {}
};

// ---- C callbacks: every one of them is wrapped in proteger ------------------

gboolean cb_setup(gpointer dados) {
  auto* app = static_cast<Impl*>(dados);
  std::optional<std::string> erro;
  try {
    // Both a returned message and any exception end in erro_fatal with FALHA_SETUP, before any
    // window is shown.
    if (app->setup) erro = app->setup(*app);
  } catch (const std::exception& e) {
    erro = e.what();
  } catch (...) {
    erro = "erro desconhecido";
  }
  if (erro) erro_fatal(FALHA_SETUP, *erro);
  proteger([&] {
    // Windows the hook destroyed are skipped, and only definitions marked visible are shown, each
    // loading its page first.
    for (auto& j : app->janelas)
      if (!j->destruida && j->definicao.visivel) (void)j->mostrar();
  });
  // Runs once: returning G_SOURCE_REMOVE drops the idle source.
  return G_SOURCE_REMOVE;
}

}  // namespace

// ---- the application -----------------------------------------------------

ConstrutorAppGtk::Impl::~Impl() { encerrar(); }

void ConstrutorAppGtk::Impl::encerrar() {
  proteger([&] {
    // Each handle is reset after release, so the destructor's call after executar's call releases
    // nothing twice. Because loop_rodando is already false then, destroying the last window does
    // not call pedir_saida.
    for (auto& j : janelas)
      if (!j->destruida && j->janela) gtk_widget_destroy(j->janela);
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

void ConstrutorAppGtk::Impl::pedir_saida(int codigo) {
  codigo_saida = codigo;
  // Inside the running loop, only gtk_main stops, so executar still runs encerrar and returns
  // codigo_saida. Outside the loop, the process exits at once with the code.
  if (loop_rodando && gtk_main_level() > 0) {
    gtk_main_quit();
    return;
  }
  std::exit(codigo);
}

void ConstrutorAppGtk::Impl::emitir(std::string_view evento, const std::string& payload_json) {
  // Only well-formed JSON reaches a page as a payload.
  if (!Json::accept(payload_json)) return;
  registrar_evento(evento);
  // The event is copied into the closure because a string_view need not outlive this call.
  invocar_no_principal([this, evento = std::string(evento), payload = payload_json] {
    for (auto& j : janelas) j->emitir(evento, payload);
  });
}

int ConstrutorAppGtk::Impl::executar() {
  const char* a = std::getenv("CORVANTA_AUTOMATION");
  // Automation is on only when CORVANTA_AUTOMATION is exactly "1"; it opens the test control
  // socket below.
  automacao = a && std::strcmp(a, "1") == 0;
  if (opener_registrado) opener = criar_opener();
  politica_paginas = politica_conteudo(url_api(), url_storage());
  // With this fallback, dialogos() always has a service to dereference.
  if (!dialogos_) dialogos_ = std::make_unique<SemDialogos>();

  preparar_ambiente_gtk();
  g_set_prgname(std::string(NOME_PACOTE).c_str());
  g_set_application_name(config.nome_produto.c_str());
  if (!gtk_init_check(nullptr, nullptr)) erro_fatal(mensagem_falha, "cannot open the display");
  // Without a compositor GTK frames its own windows with a solid border;
  // a frameless window keeps only its page.
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, "window.solid-csd > decoration { border: none; box-shadow: none; margin: 0; padding: 0; }"
                                       "window.solid-csd { padding: 0; margin: 0; }", -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The screen keeps its own reference to the provider, so dropping ours leaves the style in
  // place.
  g_object_unref(css);
  try {
    criar_contexto();
  } catch (const std::exception& e) {
    erro_fatal(mensagem_falha, e.what());
  }
  // Only definitions with criar_no_inicio get a window now; their pages wait until cb_setup shows
  // them.
  for (const auto& definicao : config.janelas)
    if (definicao.criar_no_inicio) criar_janela(definicao);

  if (automacao) abrir_controle_teste();
  // Setup runs as an idle callback once gtk_main starts, so the hook sees the windows already
  // created.
  g_idle_add_full(G_PRIORITY_HIGH, cb_setup, this, nullptr);
  // Set before gtk_main so that a pedir_saida from the setup hook or from a last window's
  // destruction quits the loop instead of exiting the process.
  loop_rodando = true;
  gtk_main();
  loop_rodando = false;
  encerrar();
  return codigo_saida;
}

// ---- the builder ---------------------------------------------------------

ConstrutorAppGtk::ConstrutorAppGtk() : impl_(std::make_unique<Impl>()) { marcar_thread_principal(); }

ConstrutorAppGtk::~ConstrutorAppGtk() = default;

void ConstrutorAppGtk::registrar_opener(bool script_links) {
  impl_->opener_registrado = true;
  impl_->script_links = script_links;
}

void ConstrutorAppGtk::registrar_dialogos() {
  impl_->dialogos_registrados = true;
  Impl* app = impl_.get();
  // The parent is looked up at each use, so it follows the current "main" window and is null when
  // none is alive.
  impl_->dialogos_ = std::make_unique<DialogosGtk>([app]() -> GtkWindow* {
    if (JanelaShell* j = app->janela("main")) return GTK_WINDOW(static_cast<JanelaGtk*>(j)->janela);
    return nullptr;
  });
}

void ConstrutorAppGtk::registrar_setup(GanchoSetup gancho) { impl_->setup = std::move(gancho); }

void ConstrutorAppGtk::registrar_eventos_janela(GanchoEventoJanela gancho) {
  impl_->eventos_janela = std::move(gancho);
}

void ConstrutorAppGtk::registrar_comandos(TratadorComandos tratador) { impl_->comandos = std::move(tratador); }

void ConstrutorAppGtk::definir_mensagem_falha(std::string mensagem) { impl_->mensagem_falha = std::move(mensagem); }

int ConstrutorAppGtk::executar(AppConfig config) {
  // Stored before Impl::executar, which reads the windows, names and icon from it.
  impl_->config = std::move(config);
  return impl_->executar();
}

}  // namespace corvanta::gtk
