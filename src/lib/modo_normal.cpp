/*
 * Holds the fatal-exit path, a helper that runs a task on a joined thread with a chosen stack
 * size, and the updater window's setup hook. executar_em_thread passes the task to corpo_thread
 * through a TarefaThread on its own stack, which stays valid because it waits for the thread
 * before returning.
 */
#include "lib/modo_normal.hpp"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/registro_falhas.hpp"

namespace corvanta {

void erro_fatal(std::string_view mensagem, std::string_view causa) {
  std::string linha(mensagem);
  if (!causa.empty()) linha.append(": ").append(causa);
  linha.push_back('\n');
  (void)!::write(STDERR_FILENO, linha.data(), linha.size());
  std::_Exit(101);
}

namespace {
struct TarefaThread {
  const std::function<void()>* tarefa;
  const char* nome;
};

void* corpo_thread(void* p) {
  auto* t = static_cast<TarefaThread*>(p);
  // Set up on the new thread itself, before the task runs.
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
  // Points at the caller's task and name, so both must outlive the thread; the wait below ensures
  // this.
  TarefaThread t{&tarefa, nome};
  pthread_t th;
  err = pthread_create(&th, &attr, corpo_thread, &t);
  pthread_attr_destroy(&attr);
  if (err) return err;
  pthread_join(th, nullptr);
  return 0;
}

std::optional<std::string> configurar_janela_updater(ShellApp& app) {
  if (JanelaShell* principal = app.janela("main")) (void)principal->destruir();
  if (JanelaShell* updater = app.janela("updater")) {
    (void)updater->mostrar();
    (void)updater->focar();
  }
  return std::nullopt;
}

}  // namespace corvanta
