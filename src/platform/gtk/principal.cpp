#include "platform/gtk/principal.hpp"

#include <glib.h>

#include <thread>

namespace corvanta::gtk {

namespace {
std::atomic<std::thread::id> thread_principal{};

gboolean rodar(gpointer p) {
  auto* f = static_cast<std::function<void()>*>(p);
  proteger([&] { (*f)(); });
  return G_SOURCE_REMOVE;
}

void liberar(gpointer p) {
  proteger([&] { delete static_cast<std::function<void()>*>(p); });
}
}  // namespace

void marcar_thread_principal() { thread_principal = std::this_thread::get_id(); }

bool na_thread_principal() { return thread_principal.load() == std::this_thread::get_id(); }

void invocar_no_principal(std::function<void()> f) {
  if (na_thread_principal()) {
    proteger([&] { f(); });
    return;
  }
  // Like g_main_context_invoke, but always queued: before the loop runs (or
  // after it ended) nobody owns the context, and invoke would then run the
  // work right here, off the main thread.
  GSource* s = g_idle_source_new();
  g_source_set_priority(s, G_PRIORITY_DEFAULT);
  g_source_set_callback(s, rodar, new std::function<void()>(std::move(f)), liberar);
  g_source_attach(s, g_main_context_default());
  g_source_unref(s);
}

CanalPrincipal::CanalPrincipal(Entrega entregar)
    : entregar_(new Entrega(std::move(entregar)), [](Entrega* e) {
        invocar_no_principal([e] { delete e; });
      }) {}

void CanalPrincipal::responder(const Resposta& r) {
  if (respondido_.exchange(true)) return;
  invocar_no_principal([e = entregar_, r] {
    if (*e) (*e)(r);
  });
}

}  // namespace corvanta::gtk
