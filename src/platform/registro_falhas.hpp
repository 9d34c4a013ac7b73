// A line in "crash.log" when the process dies of a fatal signal.
//
// The launcher has no console: when it dies the window just vanishes. The
// handler installed here appends one line to "crash.log" in the app-data
// folder (beside "game-config.json"): the time, the signal and the faulting
// address, the thread, the commands the page was waiting for, the last
// command started and the last event sent to the page. Then the signal is
// raised again with the system's default action, so the process still ends
// by that signal and the system keeps its core dump where it keeps them.
//
// The handler uses only async-signal-safe calls; what it reports is kept in
// fixed buffers that the rest of the program fills as it runs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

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
// (then `endereco` is the faulting address). Async-signal-safe.
std::size_t compor_linha_falha(char* destino, std::size_t tamanho, int sinal, const void* endereco,
                               long remetente, long thread, bool thread_principal);

}  // namespace corvanta
