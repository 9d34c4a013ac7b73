#include "shell/gtk/medicao_carga.hpp"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/paths.hpp"

namespace corvanta::gtk {
namespace {

// An empty text until the load event has started.
constexpr const char* SCRIPT_TEMPOS =
    "(() => { const n = performance.getEntriesByType('navigation')[0];"
    " return n && n.loadEventStart > 0 ? performance.timeOrigin + ' ' + (performance.timeOrigin + n.loadEventStart) : ''; })()";

struct Medicao {
  WebKitWebView* view;
  std::string arquivo;
  int tentativas = 0;
};

void pedir_tempos(Medicao* m);

// Written whole (a temporary file renamed over the target), owner-only.
void gravar(const std::string& arquivo, const std::string& linha) {
  (void)escrever_arquivo_inteiro(arquivo, linha + "\n", 0600);
}

gboolean cb_tentar_de_novo(gpointer dados) {
  pedir_tempos(static_cast<Medicao*>(dados));
  return G_SOURCE_REMOVE;
}

void cb_tempos(GObject* fonte, GAsyncResult* resultado, gpointer dados) {
  auto* m = static_cast<Medicao*>(dados);
  std::string texto;
  if (JSCValue* v = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(fonte), resultado, nullptr)) {
    if (jsc_value_is_string(v)) {
      char* s = jsc_value_to_string(v);
      texto = s;
      g_free(s);
    }
    g_object_unref(v);
  }
  if (!texto.empty()) {
    gravar(m->arquivo, texto);
    delete m;
  } else if (++m->tentativas < 200) {
    g_timeout_add(25, cb_tentar_de_novo, m);
  } else {
    delete m;
  }
}

void pedir_tempos(Medicao* m) {
  webkit_web_view_evaluate_javascript(m->view, SCRIPT_TEMPOS, -1, nullptr, nullptr, nullptr, cb_tempos, m);
}

void cb_carga(WebKitWebView* view, WebKitLoadEvent evento, gpointer dados) {
  if (evento != WEBKIT_LOAD_FINISHED) return;
  // Only the first load: a reload after a web-process crash is not a start.
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(cb_carga), dados);
  pedir_tempos(new Medicao{view, static_cast<const char*>(dados)});
}

}  // namespace

void relatar_carga_se_pedido(WebKitWebView* view) {
  // A test hook like the others: only with CORVANTA_AUTOMATION=1.
  const char* automacao = std::getenv("CORVANTA_AUTOMATION");
  if (!automacao || std::strcmp(automacao, "1") != 0) return;
  const char* arquivo = std::getenv("CORVANTA_BENCH_LOAD_FILE");
  if (!arquivo || !*arquivo) return;
  g_signal_connect(view, "load-changed", G_CALLBACK(cb_carga), const_cast<char*>(arquivo));
}

}  // namespace corvanta::gtk
