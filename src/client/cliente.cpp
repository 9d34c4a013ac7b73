/*
 * Runs the two steps of installing the game client and exposes them as commands. The download
 * hands a "cliente" job to the download engine and turns its outcome into a command reply. The
 * extraction unpacks the archive into the game folder and sends progress events at most every half
 * second. It deletes the archive on success, and also when the archive itself is found corrupt.
 */
#include "client/cliente.hpp"

#include <system_error>

#include "lib/enderecos.hpp"
#include "platform/zip.hpp"

namespace corvanta {
namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

std::string url_cliente() { return url_storage() + std::string(CAMINHO_ARQUIVO_CLIENTE); }

Resposta baixar_cliente(const std::string& caminho_destino, AppHandle& app) {
  return baixar_cliente(caminho_destino, app, url_cliente(), relogio_sistema());
}

Resposta baixar_cliente(const std::string& caminho_destino, AppHandle& app, const std::string& url,
                        RelogioDownload& relogio) {
  JobDownload job;
  job.url = url;
  job.destino = fs::path(caminho_destino);
  job.id = "cliente";
  job.evento = "progresso-download";
  job.exigir_zip = true;
  job.app = &app;
  ResultadoDownload r = executar_download(std::move(job), relogio);
  switch (r.tipo) {
    case ResultadoDownload::Tipo::Concluido: return Resposta::nulo();
    case ResultadoDownload::Tipo::Cancelado: return Resposta::erro("Download cancelado pelo usuário.");
    case ResultadoDownload::Tipo::Falhou: return Resposta::erro(r.texto);
    case ResultadoDownload::Tipo::NaoZip:
      // The outcome's text is cut with cortar_utf8 to LIMITE_AMOSTRA_CLIENTE before it is appended
      // to the error.
      return Resposta::erro("Download falhou: resposta não é um ZIP válido. Amostra: " +
                            cortar_utf8(r.texto, LIMITE_AMOSTRA_CLIENTE));
  }
  // Reached only for a tipo value outside the four listed cases.
  return Resposta::erro("Download falhou");
}

static Json payload_extracao(std::uint64_t extraidos, std::uint64_t total) {
  Json j = Json::object();
  j["extraidos"] = extraidos;
  // The product is taken in 128 bits so extraidos * 100 cannot overflow, and a total of zero gives
  // 0. Example: 3 of 8 gives 300 / 8 = 37.
  j["porcentagem"] = total == 0 ? 0 : static_cast<std::uint64_t>(static_cast<unsigned __int128>(extraidos) * 100 / total);
  j["total"] = total;
  return j;
}

static void emitir(AppHandle& app, const Json& j) {
  // A failing emit is swallowed, so progress reporting never aborts an extraction.
  try {
    app.emitir("progresso-extracao", j);
  } catch (...) {
  }
}

Resposta extrair_cliente(const std::string& caminho_zip, const std::string& pasta_destino, AppHandle& app) {
  return extrair_cliente(caminho_zip, pasta_destino, app, [] { return Relogio::now(); });
}

Resposta extrair_cliente(const std::string& caminho_zip, const std::string& pasta_destino, AppHandle& app,
                         const std::function<Relogio::time_point()>& agora) {
  fs::path destino(pasta_destino);
  std::error_code ec;
  // create_directories also succeeds on a folder that already exists; only a failure reported
  // through ec stops here.
  fs::create_directories(destino, ec);
  if (ec) return Resposta::erro("Erro ao criar pasta de destino: " + ec.message());

  // Events are sent only when more than INTERVALO_PROGRESSO_EXTRACAO has passed since the last
  // one, counting from this start, so calls in the first 500 ms send nothing. The clock is a
  // parameter, so any time source can drive the interval.
  Relogio::time_point ultimo = agora();
  OpcoesExtracao op;
  op.remover_raiz_comum = true;
  op.progresso = [&](std::uint64_t feitos, std::uint64_t total) {
    auto t = agora();
    if (t - ultimo <= INTERVALO_PROGRESSO_EXTRACAO) return;
    emitir(app, payload_extracao(feitos, total));
    ultimo = t;
  };
  fs::path arquivo(caminho_zip);
  if (auto erro = extrair_zip(arquivo, destino, op)) {
    // An unreadable or corrupt archive would fail the same way forever (and
    // a new download would only resume into it): drop it so the next
    // download starts afresh. A failure to write the game folder keeps it.
    if (erro->arquivo_corrompido) fs::remove(arquivo, ec);
    return Resposta::erro("Erro ao extrair ZIP (PowerShell): " + erro->texto);
  }
  // This final event is sent regardless of the interval, so completion is always reported. Its
  // counts are the fixed numbers 100 and 100, not the real entry counts.
  emitir(app, payload_extracao(100, 100));
  // A failure to remove the archive is ignored, and the reply is still null.
  fs::remove(arquivo, ec);
  return Resposta::nulo();
}

std::vector<Comando> comandos_download() {
  return {
      {"controlar_download", TipoComando::Rapido,
       [](const Argumentos& a, AppHandle&) {
         std::string job_id = a.texto("jobId");
         std::string acao = a.texto("acao");
         return controlar_download(job_id, acao);
       }},
      {"baixar_cliente", TipoComando::Lento,
       [](const Argumentos& a, AppHandle& app) { return baixar_cliente(a.texto("caminhoDestino"), app); }},
      {"extrair_cliente", TipoComando::Lento,
       [](const Argumentos& a, AppHandle& app) {
         std::string zip = a.texto("caminhoZip");
         std::string destino = a.texto("pastaDestino");
         return extrair_cliente(zip, destino, app);
       }},
  };
}

}  // namespace corvanta
