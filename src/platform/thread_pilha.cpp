/*
 * Runs one task on a new pthread with a caller-chosen stack size and joins it. The task and name
 * reach the thread through a struct on the caller's frame, which stays valid because the caller
 * waits for the thread to end.
 */
#include "platform/thread_pilha.hpp"

#include <pthread.h>

#include "platform/registro_falhas.hpp"

namespace corvanta {

namespace {
struct TarefaThread {
  const std::function<void()>* tarefa;
  const char* nome;
};

void* corpo_thread(void* p) {
  auto* t = static_cast<TarefaThread*>(p);
  // First, before the task runs, so that a stack overflow inside the task still reaches the crash
  // handler.
  preparar_pilha_sinais();
  if (t->nome) pthread_setname_np(pthread_self(), t->nome);
  (*t->tarefa)();
  return nullptr;
}
}  // namespace

int executar_em_thread(std::size_t pilha, const char* nome, const std::function<void()>& tarefa) {
  pthread_attr_t attr;
  int err = pthread_attr_init(&attr);
  if (err) return err;
  err = pthread_attr_setstacksize(&attr, pilha);
  if (err) {
    pthread_attr_destroy(&attr);
    return err;
  }
  TarefaThread t{&tarefa, nome};
  pthread_t th;
  err = pthread_create(&th, &attr, corpo_thread, &t);
  pthread_attr_destroy(&attr);
  if (err) return err;
  pthread_join(th, nullptr);
  return 0;
}

}  // namespace corvanta
