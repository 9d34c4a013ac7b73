// The engine loop: a job registered under its id, its client built, and
// attempts run with growing waits until one ends the job or none is left.
#include <thread>

#include "download/engine.hpp"
#include "download/engine_interno.hpp"
#include "lib/enderecos.hpp"

namespace corvanta {
namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

namespace {
// The real clock: steady_clock time and a sleep that blocks the calling worker thread. Tests pass
// another RelogioDownload to the second overload of executar_download instead.
class RelogioSistema : public RelogioDownload {
 public:
  Relogio::time_point agora() override { return Relogio::now(); }
  void dormir(std::chrono::milliseconds d) override { std::this_thread::sleep_for(d); }
};
}  // namespace

// One instance for the whole process, built on the first call; a function-local static is
// initialised once even when threads race.
RelogioDownload& relogio_sistema() {
  static RelogioSistema r;
  return r;
}

ResultadoDownload executar_download(JobDownload job) { return executar_download(std::move(job), relogio_sistema()); }

ResultadoDownload executar_download(JobDownload job, RelogioDownload& relogio) {
  if (!url_permitida(job.url))
    return ResultadoDownload::falhou("Erro ao iniciar download: endereço não permitido (use https): " + job.url);
  auto controle = registrar_download(job.id);
  // `emplace` never replaces an existing entry, so a second job with the same id is refused and
  // the running job keeps its controls.
  if (!controle) return ResultadoDownload::falhou("Já existe um download ativo com id '" + job.id + "'");
  // Declared only after registration succeeded, so its destructor removes the entry on every later
  // return or exception. It never touches an entry this job did not register.
  struct Saida {
    const std::string& id;
    std::shared_ptr<ControleDownload>& c;
    ~Saida() { remover_download(id, c); }
  } saida{job.id, controle};

  std::string erro;
  auto cliente = criar_cliente_download(erro);
  if (!cliente) return ResultadoDownload::falhou("Erro ao criar cliente HTTP de download: " + erro);

  // What an earlier job (or an earlier run) learnt of the object the partial file belongs to.
  EstadoRetomada retomada = ler_retomada(job.destino).value_or(EstadoRetomada{});
  // Both totals start from the saved size. Each attempt may update them, and `retomada`,
  // `reiniciar_do_zero` and `recusas_416`, through its reference parameters, so the next attempt
  // builds on them.
  std::uint64_t total_conhecido = retomada.total;
  std::uint64_t total_objeto = retomada.total;
  int recusas_416 = 0;
  bool reiniciar_do_zero = false;
  std::string ultimo_erro;
  for (int n = 1; n <= MAX_TENTATIVAS_DOWNLOAD; ++n) {
    // Checked before every attempt, including right after the wait between attempts.
    if (controle->cancelado.load()) return ResultadoDownload::cancelado();
    FimTentativa fim = executar_tentativa(job, *cliente, *controle, relogio, total_conhecido, reiniciar_do_zero,
                                          retomada, total_objeto, recusas_416);
    if (fim.resultado) {
      if (fim.resultado->tipo == ResultadoDownload::Tipo::Concluido) {
        std::error_code ec;
        // The resume file is dropped only on completion, and a removal error is ignored. After any
        // other end it stays, so a later job can resume the partial file.
        fs::remove(caminho_retomada(job.destino), ec);
        // The result factories set 0, so the object's announced total is copied in here.
        fim.resultado->total_anunciado = total_objeto;
      }
      return *fim.resultado;
    }
    ultimo_erro = fim.falha;
    // Only what may heal is tried again.
    if (fim.permanente)
      return ResultadoDownload::falhou("Download falhou após " + std::to_string(n) +
                                       (n == 1 ? " tentativa: " : " tentativas: ") + ultimo_erro);
    // No wait follows the last attempt. The loop ends and the final failure text is built below.
    if (n == MAX_TENTATIVAS_DOWNLOAD) break;
    auto espera = espera_apos_tentativa(n);
    std::uint64_t no_disco = tamanho_arquivo(job.destino);
    // When no total is known, the bytes on disk are sent as the total. For example, 5000 bytes on
    // disk gives total 5000 and 100 percent; an empty file gives 0.
    emitir_progresso(job.app, job.evento, no_disco, total_conhecido > 0 ? total_conhecido : no_disco, 0,
                     "retentando");
    relogio.dormir(espera);
  }
  return ResultadoDownload::falhou("Download falhou após " + std::to_string(MAX_TENTATIVAS_DOWNLOAD) +
                                   " tentativas: " + ultimo_erro);
}

}  // namespace corvanta
