// Cost of the dispatcher per quick command: name lookup in a 28-entry
// table, argument reading, the body, the answer. Prints nanoseconds per
// call for a trivial body and for the real `atualizar_presenca` (one send on
// the presence channel; no Discord client listens).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/comandos_shell.hpp"
#include "lib/dispatcher.hpp"
#include "support/fake_app.hpp"

using namespace corvanta;

namespace {

// Counts answers and otherwise drops them, so the timed loop pays for lookup, argument reading and
// the body, but not for delivering an answer anywhere.
struct CanalNulo : CanalResposta {
  long respostas = 0;
  void responder(const Resposta&) override { ++respostas; }
};

// 28 names, which become the table built in main; carregar_config_jogo sits third and
// selecionar_zip_patch last, so the two timed lookups differ only by where the name sits in the
// table.
const char* NOMES[] = {
    "api_request", "atualizar_presenca", "carregar_config_jogo", "salvar_config_jogo", "redefinir_config",
    "listar_exes", "verificar_jogo_instalado", "verificar_integridade", "limpar_cache", "definir_idioma_jogo",
    "iniciar_jogo", "verificar_processo_ativo", "selecionar_pasta_jogo", "controlar_download", "baixar_cliente",
    "extrair_cliente", "selecionar_arquivo_zip", "verificar_patch_jogo", "baixar_e_aplicar_patch",
    "verificar_atualizacao", "verificar_flag_update", "remover_flag_update", "iniciar_updater",
    "verificar_status_servidores", "selecionar_imagem", "upload_imagem", "upload_patch", "selecionar_zip_patch",
};

// Builds a fresh app and channel, runs n/10 untimed warm-up calls, then returns the mean
// nanoseconds over n timed calls; with n = 1,000,000 that is 100,000 warm-up calls. Calls for an
// unknown name are refused by despachar_comando, but they are timed all the same.
double medir_ns(const std::vector<Comando>& t, const std::string& nome, const Json& args, long n) {
  teste::FakeAppHandle app;
  auto canal = std::make_shared<CanalNulo>();
  for (long i = 0; i < n / 10; ++i) despachar_comando(t, {nome, args, canal}, app);  // warm-up
  auto ini = std::chrono::steady_clock::now();
  for (long i = 0; i < n; ++i) despachar_comando(t, {nome, args, canal}, app);
  auto fim = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(fim - ini).count() / static_cast<double>(n);
}

}  // namespace

int main() {
  // A fresh empty folder becomes XDG_RUNTIME_DIR, so the presence send has no socket to reach.
  char modelo[] = "/tmp/corvanta-bench-ipc-XXXXXX";
  const char* dir = ::mkdtemp(modelo);
  ::setenv("XDG_RUNTIME_DIR", dir, 1);  // no Discord client here

  std::vector<Comando> t;
  for (const char* n : NOMES) {
    // Every entry gets the same body, which reads "pastaJogo" and answers true, so only the name
    // lookup varies between entries.
    t.push_back({n, TipoComando::Rapido, [](const Argumentos& a, AppHandle&) {
                   a.texto("pastaJogo");
                   return Resposta::valor(Json(true));
                 }});
  }
  const long N = 1'000'000;
  const Json args = {{"pastaJogo", "/home/jogador/Jogos/Corvanta"}};
  std::printf("dispatcher, tabela de %zu comandos, %ld chamadas cada:\n", t.size(), N);
  std::printf("  comando rápido no início da tabela (carregar_config_jogo): %8.1f ns/chamada\n",
              medir_ns(t, "carregar_config_jogo", args, N));
  std::printf("  comando rápido no fim da tabela (selecionar_zip_patch):    %8.1f ns/chamada\n",
              medir_ns(t, "selecionar_zip_patch", args, N));
  std::printf("  nome desconhecido (recusado):                              %8.1f ns/chamada\n",
              medir_ns(t, "nao_existe", args, N));

  // The shell's real table, timed over 200,000 calls.
  auto shell = comandos_shell();
  const long NP = 200'000;
  std::printf("  atualizar_presenca real (envio no canal):                  %8.1f ns/chamada (%ld chamadas)\n",
              medir_ns(shell, "atualizar_presenca", Json{{"estado", "baixando"}, {"progresso", 42}}, NP), NP);
  ::rmdir(dir);
  // _Exit does not flush stdio, so the printed lines must be flushed here first.
  std::fflush(stdout);
  std::_Exit(0);  // the presence thread still drains its queue
}
