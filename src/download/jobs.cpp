// The table of running download jobs and the control command that pauses,
// resumes or cancels them through it.
#include <mutex>

#include "download/engine.hpp"

namespace corvanta {

TabelaJobsDownload JOBS_DOWNLOAD;

// The control is allocated before the lock, so the lock covers only the map insertion. On a
// duplicate id the fresh control is discarded.
std::shared_ptr<ControleDownload> registrar_download(const std::string& id) {
  auto c = std::make_shared<ControleDownload>();
  std::lock_guard<std::mutex> l(JOBS_DOWNLOAD.trava);
  auto [it, novo] = JOBS_DOWNLOAD.jobs.emplace(id, c);
  if (!novo) return nullptr;
  return c;
}

// The pointer comparison makes this a no-op when the id is missing or maps to another job's
// control.
void remover_download(const std::string& id, const std::shared_ptr<ControleDownload>& controle) {
  std::lock_guard<std::mutex> l(JOBS_DOWNLOAD.trava);
  auto it = JOBS_DOWNLOAD.jobs.find(id);
  if (it != JOBS_DOWNLOAD.jobs.end() && it->second == controle) JOBS_DOWNLOAD.jobs.erase(it);
}

// The shared_ptr is copied under the lock and the flags are set after it is released. The copy
// keeps the control alive even if the job removes its entry meanwhile.
std::optional<std::string> aplicar_controle(const std::string& id, AcaoDownload acao) {
  std::shared_ptr<ControleDownload> c;
  {
    std::lock_guard<std::mutex> l(JOBS_DOWNLOAD.trava);
    auto it = JOBS_DOWNLOAD.jobs.find(id);
    if (it != JOBS_DOWNLOAD.jobs.end()) c = it->second;
  }
  if (!c) return "Nenhum download ativo com id '" + id + "'";
  switch (acao) {
    case AcaoDownload::Pausar: c->pausado.store(true); break;
    case AcaoDownload::Retomar: c->pausado.store(false); break;
    // Cancelling also clears the pause flag, so the job is not left marked paused.
    case AcaoDownload::Cancelar:
      c->cancelado.store(true);
      c->pausado.store(false);
      break;
  }
  return std::nullopt;
}

// The action text is validated before the id, so a bad action is reported even when no job exists.
// Success answers null.
Resposta controlar_download(const std::string& job_id, const std::string& acao) {
  AcaoDownload a;
  if (acao == "pausar") a = AcaoDownload::Pausar;
  else if (acao == "retomar") a = AcaoDownload::Retomar;
  else if (acao == "cancelar") a = AcaoDownload::Cancelar;
  else return Resposta::erro("Ação inválida '" + acao + "'. Use: pausar, retomar ou cancelar.");
  if (auto e = aplicar_controle(job_id, a)) return Resposta::erro(*e);
  return Resposta::nulo();
}

}  // namespace corvanta
