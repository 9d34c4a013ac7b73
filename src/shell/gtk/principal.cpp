#include "shell/gtk/principal.hpp"

#include <glib.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

namespace corvanta::gtk {

namespace {
std::atomic<std::thread::id> thread_principal{};

// Work from other threads waits in one queue, run in order by one idle
// source at a time: a burst (an event per extracted file) costs one wake-up
// of the main loop, not a GLib source each. Never destroyed: what is still
// queued when the program ends is not run (as an unrun source would not be).
struct Fila {
  std::mutex m;
  std::deque<std::function<void()>> itens;
  bool agendada = false;  // an idle source is attached or running
};
Fila& fila() {
  static Fila* f = new Fila;
  return *f;
}

// Runs the queue for a few milliseconds at most, then lets input and
// drawing have their turn before going on.
constexpr auto FATIA = std::chrono::milliseconds(8);

gboolean rodar_fila(gpointer) {
  Fila& q = fila();
  const auto limite = std::chrono::steady_clock::now() + FATIA;
  for (;;) {
    std::function<void()> f;
    {
      std::lock_guard<std::mutex> l(q.m);
      if (q.itens.empty()) {
        q.agendada = false;
        return G_SOURCE_REMOVE;
      }
      f = std::move(q.itens.front());
      q.itens.pop_front();
    }
    proteger([&] { f(); });
    proteger([&] { f = nullptr; });
    if (std::chrono::steady_clock::now() >= limite) return G_SOURCE_CONTINUE;
  }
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
  Fila& q = fila();
  {
    std::lock_guard<std::mutex> l(q.m);
    q.itens.push_back(std::move(f));
    if (q.agendada) return;
    q.agendada = true;
  }
  GSource* s = g_idle_source_new();
  g_source_set_priority(s, G_PRIORITY_DEFAULT);
  g_source_set_callback(s, rodar_fila, nullptr, nullptr);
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
