// A line in "crash.log" when the process dies of a fatal signal.
//
// The launcher has no console: when it dies the window just vanishes. The
// handler installed here appends one line to "crash.log" in the app-data
// folder (beside "game-config.json"): the time, the signal and the faulting
// address, the thread, the commands the page was waiting for, the last
// command started, the last event sent to the page and the crashing thread's
// stack as module+offset pairs (docs/ARCHITECTURE.md says how to turn them
// into function names). Then the signal is
// raised again with the system's default action, so the process still ends
// by that signal and the system keeps its core dump where it keeps them.
//
// The handler uses only async-signal-safe calls; what it reports is kept in
// fixed buffers that the rest of the program fills as it runs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>

namespace corvanta {

// Installs the handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT and
// SIGTRAP (WebKit's crash-on-purpose traps),
// writing to `arquivo`. Call once, early on the main thread, before other
// libraries install handlers of their own (they chain to the one before).
void instalar_registro_falhas(const std::filesystem::path& arquivo);

// The commands in flight. `iniciar_comando` keeps the name (cut to fit) in
// a free slot and answers its number, or -1 when every slot is taken;
// `concluir_comando` frees it. Both may be called from any thread.
int iniciar_comando(std::string_view nome);
void concluir_comando(int vaga);

// The last event sent to the pages (its name).
void registrar_evento(std::string_view nome);

// The line the handler writes after its time, into `destino`
// (NUL-terminated, cut to fit); answers its length. `remetente` is the pid
// of the process that sent the signal, or -1 for a fault of this process
// (then `endereco` is the faulting address). The handler writes the stack
// ("; stack: " and compor_pilha's text) before its line end. Async-signal-safe.
std::size_t compor_linha_falha(char* destino, std::size_t tamanho, int sinal, const void* endereco,
                               long remetente, long thread, bool thread_principal);

// The stack text: each of the `n` code addresses as "module+0xoffset"
// (the module's file name, the offset from where it is loaded, which is
// what addr2line and gdb take for it), separated by blanks; "0x<address>"
// where no module holds it. The modules are read from `mapas` (the
// process's /proc/self/maps) with open and read only. Into `destino`,
// NUL-terminated, cut to fit; answers its length. Async-signal-safe.
std::size_t compor_pilha(char* destino, std::size_t tamanho, void* const* enderecos, int n, const char* mapas);

// Gives the calling thread its own stack for the crash handler (the system
// keeps one per thread), so that a stack overflow on this thread is logged
// too; it is released when the thread ends. Does nothing on a thread that
// already has one (the main thread gets its own when the handler is
// installed). Every thread the launcher starts calls it first, through
// `nova_thread` or at the top of its body.
void preparar_pilha_sinais();

// A std::thread that first calls preparar_pilha_sinais, then runs
// `f(args...)`.
template <class F, class... A>
std::thread nova_thread(F&& f, A&&... args) {
  return std::thread(
      [](std::decay_t<F> corpo, std::decay_t<A>... valores) {
        preparar_pilha_sinais();
        std::invoke(std::move(corpo), std::move(valores)...);
      },
      std::forward<F>(f), std::forward<A>(args)...);
}

}  // namespace corvanta
