// Getting work onto the GTK main thread, and keeping exceptions out of
// GTK and WebKit callbacks.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "lib/command.hpp"

namespace corvanta::gtk {

// Marks the calling thread as the main thread (the one that runs the event
// loop). Called once, early, by the shell.
void marcar_thread_principal();
bool na_thread_principal();

// Runs `f` on the main thread: at once when called there, otherwise queued
// for the default main context (picked up by the running event loop, in
// the order of the calls, a few milliseconds of work per loop iteration).
// Work queued after the loop has ended is never run.
void invocar_no_principal(std::function<void()> f);

// Runs `f`, swallowing every exception: nothing may unwind through C frames.
template <class F>
void proteger(F&& f) noexcept {
  try {
    f();
  } catch (...) {
  }
}

// A reply channel whose answer is delivered on the main thread, once. The
// delivery function (and whatever it holds: a WebKit reply object) is also
// destroyed on the main thread, whichever thread drops the last reference.
class CanalPrincipal : public CanalResposta {
 public:
  using Entrega = std::function<void(const Resposta&)>;
  explicit CanalPrincipal(Entrega entregar);
  void responder(const Resposta& r) override;

 private:
  std::atomic<bool> respondido_{false};
  std::shared_ptr<Entrega> entregar_;
};

}  // namespace corvanta::gtk
