/*
 * Connects a view's web-process-terminated signal to a handler that reloads the page after a crash
 * or a memory-limit kill, and logs each case to stderr. Each connection owns a Recuperacao that
 * holds the window's label and its own sliding-window LimiteRecargas. Once that limit refuses, the
 * handler only logs and skips the reload.
 */
#include "shell/gtk/recuperacao.hpp"

#include "shell/gtk/principal.hpp"

namespace corvanta::gtk {

bool LimiteRecargas::permitir(Relogio::time_point agora) {
  while (!recargas_.empty() && agora - recargas_.front() >= janela_) recargas_.pop_front();
  // A refused call is not recorded, so repeated refusals never push the block further out.
  if (recargas_.size() >= maximo_) return false;
  recargas_.push_back(agora);
  return true;
}

namespace {

struct Recuperacao {
  std::string rotulo;
  LimiteRecargas limite;
};

const char* motivo_texto(WebKitWebProcessTerminationReason motivo) {
  switch (motivo) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return "crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "exceeded its memory limit";
    default:
      return "was terminated";
  }
}

void cb_processo_terminado(WebKitWebView* view, WebKitWebProcessTerminationReason motivo, gpointer dados) {
  proteger([&] {
    auto* r = static_cast<Recuperacao*>(dados);
    // Ended on purpose by the program itself: nothing to recover.
    if (motivo != WEBKIT_WEB_PROCESS_CRASHED && motivo != WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT) return;
    if (!r->limite.permitir(LimiteRecargas::Relogio::now())) {
      g_printerr("the web process of window %s %s again (%zu reloads within %llds); not reloading\n",
                 r->rotulo.c_str(), motivo_texto(motivo), MAXIMO_RECARGAS,
                 static_cast<long long>(JANELA_RECARGAS.count()));
      return;
    }
    g_printerr("the web process of window %s %s; reloading its page\n", r->rotulo.c_str(), motivo_texto(motivo));
    webkit_web_view_reload(view);
  });
}

}  // namespace

void ligar_recuperacao(WebKitWebView* view, const std::string& rotulo) {
  // One per view, handed to the signal connection; its destroy notify deletes it when the handler
  // is disconnected.
  auto* r = new Recuperacao{rotulo, LimiteRecargas()};
  g_signal_connect_data(view, "web-process-terminated", G_CALLBACK(cb_processo_terminado), r,
                        [](gpointer p, GClosure*) { delete static_cast<Recuperacao*>(p); }, GConnectFlags(0));
}

}  // namespace corvanta::gtk
