// A task on a thread of its own with a stack of a given size.
#pragma once

#include <cstddef>
#include <functional>

namespace corvanta {

// Runs `tarefa` on a new thread whose stack is exactly `pilha` bytes and
// waits for it. Returns 0, or the error number of the failed creation.
int executar_em_thread(std::size_t pilha, const char* nome, const std::function<void()>& tarefa);

}  // namespace corvanta
