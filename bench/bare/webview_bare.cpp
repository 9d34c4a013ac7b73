// The yardstick of the memory and start-up benchmark: a bare GTK 3 window
// with one WebKitGTK 4.1 view showing a small page, with every WebKit
// default left as it is. Same window size as the launcher's main window.
//
// With BENCH_AUTOMATION=1 it allows WebDriver automation (as the launcher
// does with CORVANTA_AUTOMATION=1); the application name is "webview-bare".
// The start-up benches read its load event with the start-up tracer
// (bench/rastro), as they read the launcher's.
//
// Pages for the start-up breakdown (bash bench/startup.sh --breakdown):
// BENCH_BARE_PAGE=line serves a one-line page instead of the small one, and
// BENCH_BARE_DIST=<folder> serves that folder (the launcher's built front
// end, web/dist), so the launcher's own page can be timed in a bare shell:
// a stand-in bridge whose every call stays pending lets the page draw the
// first screen as it looks before any native answer;
// BENCH_BARE_SETTINGS=launcher gives the context and the view the launcher's
// own WebKit settings (src/shell/gtk/ajustes_memoria), the page's part of
// the launcher rather than its shell's.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/gtk/ajustes_memoria.hpp"

namespace {

constexpr const char* PAGINA = R"(<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Bare page</title>
<style>
  body { margin: 0; font-family: sans-serif; background: #101418; color: #e8e2d0; }
  main { padding: 48px; }
  h1 { font-size: 32px; margin: 0 0 16px; }
  p { max-width: 640px; line-height: 1.5; }
  button { padding: 8px 16px; border-radius: 6px; border: 1px solid #c9a14a; background: #1c232b; color: inherit; }
</style></head>
<body><main>
  <h1>A bare web view</h1>
  <p>One GTK window, one WebKitGTK view, one small page: the yardstick the launcher's
  memory and start-up are compared with.</p>
  <button type="button">A button</button>
</main></body></html>)";

constexpr const char* PAGINA_LINHA = "<!doctype html><title>Bare</title><p>A bare web view.</p>";

// The page's bridge, as far as the first screen uses it: no call ever answers.
constexpr const char* PONTE_MUDA =
    "(() => { const nunca = () => new Promise(() => {});"
    " window.__CORVANTA__ = { invoke: nunca, listen: nunca, label: 'main', app: { getVersion: nunca },"
    " opener: { openUrl: nunca }, window: { minimize: nunca, toggleMaximize: nunca, close: nunca,"
    " startDragging: nunca, isMaximized: nunca, onResized: nunca } }; })();";

WebKitWebView* g_view = nullptr;
const char* g_pagina = PAGINA;
const char* g_pasta = nullptr;

// The page comes from a scheme of its own, as the launcher's pages do (and
// so it gets navigation timing, which about:blank does not).
void servir(WebKitURISchemeRequest* pedido, gpointer) {
  if (!g_pasta) {
    GInputStream* s = g_memory_input_stream_new_from_data(g_pagina, static_cast<gssize>(std::strlen(g_pagina)), nullptr);
    webkit_uri_scheme_request_finish(pedido, s, static_cast<gint64>(std::strlen(g_pagina)), "text/html");
    g_object_unref(s);
    return;
  }
  // A file of the folder; the main page for a path that names none.
  std::string caminho = webkit_uri_scheme_request_get_path(pedido);
  if (caminho.find("..") != std::string::npos || caminho == "/" || caminho.empty()) caminho = "/index.html";
  char* nome = g_uri_unescape_string(caminho.c_str(), nullptr);
  std::string arquivo = std::string(g_pasta) + (nome ? nome : "/index.html");
  g_free(nome);
  gchar* dados = nullptr;
  gsize tamanho = 0;
  if (!g_file_get_contents(arquivo.c_str(), &dados, &tamanho, nullptr)) {
    arquivo = std::string(g_pasta) + "/index.html";
    g_file_get_contents(arquivo.c_str(), &dados, &tamanho, nullptr);
  }
  struct Tipo {
    const char* fim;
    const char* tipo;
  };
  static const Tipo tipos[] = {{".html", "text/html"}, {".js", "text/javascript"}, {".css", "text/css"},
                               {".svg", "image/svg+xml"}, {".png", "image/png"}, {".woff2", "font/woff2"},
                               {".ttf", "font/ttf"}, {".ico", "image/png"}};
  const char* tipo = "application/octet-stream";
  for (const auto& t : tipos)
    if (g_str_has_suffix(arquivo.c_str(), t.fim)) tipo = t.tipo;
  GInputStream* s = g_memory_input_stream_new_from_data(dados, static_cast<gssize>(tamanho), g_free);
  webkit_uri_scheme_request_finish(pedido, s, static_cast<gint64>(tamanho), tipo);
  g_object_unref(s);
}

WebKitWebView* criar_view_automacao(WebKitAutomationSession*, gpointer) { return g_view; }

void automacao_iniciada(WebKitWebContext*, WebKitAutomationSession* sessao, gpointer) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "webview-bare");
  webkit_application_info_set_version(info, 1, 0, 0);
  webkit_automation_session_set_application_info(sessao, info);
  webkit_application_info_unref(info);
  g_signal_connect(sessao, "create-web-view", G_CALLBACK(criar_view_automacao), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (const char* p = std::getenv("BENCH_BARE_PAGE"); p && std::strcmp(p, "line") == 0) g_pagina = PAGINA_LINHA;
  if (const char* d = std::getenv("BENCH_BARE_DIST"); d && *d) g_pasta = d;
  const char* a = std::getenv("BENCH_AUTOMATION");
  bool automacao = a && std::strcmp(a, "1") == 0;

  WebKitWebContext* contexto = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(contexto, "bare", servir, nullptr, nullptr);
  if (automacao) {
    webkit_web_context_set_automation_allowed(contexto, TRUE);
    g_signal_connect(contexto, "automation-started", G_CALLBACK(automacao_iniciada), nullptr);
  }

  GtkWidget* janela = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(janela), 1152, 760);
  gtk_window_set_title(GTK_WINDOW(janela), "webview-bare");
  g_signal_connect(janela, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  const char* ajustes = std::getenv("BENCH_BARE_SETTINGS");
  WebKitSettings* settings = webkit_settings_new();
  WebKitUserContentManager* conteudo = webkit_user_content_manager_new();
  if (g_pasta) {
    WebKitUserScript* ponte = webkit_user_script_new(PONTE_MUDA, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(conteudo, ponte);
    webkit_user_script_unref(ponte);
  }
  if (ajustes && std::strcmp(ajustes, "launcher") == 0) {
    corvanta::gtk::ajustar_contexto(contexto);
    corvanta::gtk::ajustar_view(settings, conteudo);
  }
  g_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto, "settings", settings,
                                        "user-content-manager", conteudo, "is-controlled-by-automation",
                                        automacao ? TRUE : FALSE, nullptr));
  g_object_unref(settings);
  g_object_unref(conteudo);
  gtk_container_add(GTK_CONTAINER(janela), GTK_WIDGET(g_view));
  webkit_web_view_load_uri(g_view, "bare://page/");
  gtk_widget_show_all(janela);
  gtk_main();
  return 0;
}
