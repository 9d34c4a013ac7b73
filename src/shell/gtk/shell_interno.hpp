// The shell's own pieces, shared by its files and by nothing else: the
// application object behind ConstrutorAppGtk and the window with its web
// view. The application and the builder live in shell_aplicacao.cpp, the
// window in shell_janela.cpp, the web view and what its pages are granted in
// shell_webview.cpp, the bridge in shell_ponte.cpp and the notification-area
// icon in shell_bandeja.cpp.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_config/politica.hpp"
#include "platform/paths.hpp"
#include "shell/gtk/bandeja_sni.hpp"
#include "shell/gtk/opener.hpp"
#include "shell/gtk/shell_gtk.hpp"

namespace corvanta::gtk {

namespace fs = std::filesystem;

constexpr const char* EVENTO_REDIMENSIONADA = "corvanta://window-resized";
constexpr const char* FALHA_SETUP = "error while running the setup hook";

inline std::string json_seguro(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

struct JanelaGtk;

struct ConstrutorAppGtk::Impl : ShellApp, AppHandle {
  // registrations
  bool opener_registrado = false;
  bool script_links = false;
  bool dialogos_registrados = false;
  GanchoSetup setup;
  GanchoEventoJanela eventos_janela;
  TratadorComandos comandos;
  std::string mensagem_falha{FALHA_EXECUTAR_APP};

  AppConfig config;
  bool automacao = false;
  std::unique_ptr<Opener> opener;
  std::unique_ptr<ServicoDialogos> dialogos_;
  WebKitWebContext* contexto = nullptr;
  std::vector<std::unique_ptr<JanelaGtk>> janelas;
  std::optional<DefinicaoBandeja> bandeja;
  GtkStatusIcon* icone = nullptr;
  std::unique_ptr<IndicadorSni> indicador;
  GtkWidget* menu = nullptr;
  GtkWidget* item_abrir = nullptr;  // the menu's "abrir", a secondary activation's target
  int codigo_saida = 0;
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
  bool bandeja_visivel() const override;
  // Makes the icon of the definition that criar_bandeja took.
  void mostrar_icone_bandeja();

  // AppHandle
  void emitir(std::string_view evento, const std::string& payload_json) override;
  using AppHandle::emitir;
  fs::path pasta_dados() override { return pasta_dados_app(); }
  std::string versao() override { return config.versao; }
  ServicoDialogos& dialogos() override { return *dialogos_; }

  int executar();
  void criar_contexto();
  void criar_janela(const WindowSpec& definicao);
  WebKitWebView* criar_view(JanelaGtk& j);
  void tratar_mensagem(JanelaGtk& j, const std::string& texto, const std::shared_ptr<CanalResposta>& canal);
  void executar_operacao(JanelaGtk& j, const std::string& op, const Json& m,
                         const std::shared_ptr<CanalResposta>& canal);
  void pedido_fechar(JanelaGtk& j);
  void janela_destruida(JanelaGtk& j);
  void servir(WebKitURISchemeRequest* pedido);
  JanelaGtk* primeira_janela_viva();
  void abrir_controle_teste();
  GSocketService* controle_teste = nullptr;
};

struct JanelaGtk : JanelaShell {
  ConstrutorAppGtk::Impl* app = nullptr;
  WindowSpec definicao;
  GtkWidget* janela = nullptr;
  WebKitWebView* view = nullptr;
  bool destruida = false;
  bool pagina_carregada = false;
  // The last button press on the page, for a window drag.
  guint botao = 0;
  gdouble x_raiz = 0, y_raiz = 0;
  guint32 tempo = 0;
  int largura = -1, altura = -1;
  bool maximizada = false;

  const std::string& rotulo() const override { return definicao.rotulo; }

  std::optional<std::string> viva() const {
    if (destruida || !janela) return std::string("a janela ") + definicao.rotulo + " não existe mais";
    return std::nullopt;
  }
  std::optional<std::string> desminimizar() override {
    if (auto e = viva()) return e;
    gtk_window_deiconify(GTK_WINDOW(janela));
    return std::nullopt;
  }
  std::optional<std::string> mostrar() override {
    if (auto e = viva()) return e;
    // The page first: its web process starts while the window is realized
    // and mapped.
    carregar_pagina();
    gtk_widget_show_all(janela);
    return std::nullopt;
  }
  std::optional<std::string> esconder() override;
  std::optional<std::string> focar() override {
    if (auto e = viva()) return e;
    gtk_window_present(GTK_WINDOW(janela));
    if (view) gtk_widget_grab_focus(GTK_WIDGET(view));
    return std::nullopt;
  }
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
    std::string endereco = std::string(ORIGEM_APP) + "/" + definicao.pagina;
    webkit_web_view_load_uri(view, endereco.c_str());
  }

  void executar_script(const std::string& script) {
    if (destruida || !view) return;
    webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
  }

  void emitir(const std::string& evento, const std::string& payload) {
    executar_script("window.__CORVANTA_EVENTO__&&window.__CORVANTA_EVENTO__(" + json_seguro(Json(evento)) + "," +
                    payload + ");");
  }

  void notificar_tamanho() {
    if (destruida) return;
    int w = 0, h = 0;
    gtk_window_get_size(GTK_WINDOW(janela), &w, &h);
    bool max = gtk_window_is_maximized(GTK_WINDOW(janela));
    if (w == largura && h == altura && max == maximizada) return;
    largura = w;
    altura = h;
    maximizada = max;
    emitir(EVENTO_REDIMENSIONADA, Json{{"width", w}, {"height", h}}.dump());
  }
};

using Impl = ConstrutorAppGtk::Impl;

// C callbacks connected in one file and defined in another.
gboolean cb_mensagem(WebKitUserContentManager*, JSCValue* valor, WebKitScriptMessageReply* reply, gpointer dados);
GdkPixbuf* pixbuf_de(const IconeRgba& ic);

}  // namespace corvanta::gtk
