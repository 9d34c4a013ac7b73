// The resumable download engine: fetches one file over HTTPS straight into
// a destination file, resumes a partial file with a range request, retries a
// failed attempt with growing waits, can insist that a fresh body is a ZIP
// archive, and reports progress as events. Running jobs are registered under
// their id in `JOBS_DOWNLOAD`, through which `controlar_download` pauses,
// resumes or cancels them.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "lib/app_handle.hpp"
#include "lib/command.hpp"

namespace corvanta {

inline constexpr int MAX_TENTATIVAS_DOWNLOAD = 8;
inline constexpr std::chrono::milliseconds PRIMEIRA_ESPERA_RETRY{1000};
inline constexpr std::chrono::milliseconds ATRASO_MAXIMO_RETRY{30000};
inline constexpr std::chrono::milliseconds INTERVALO_PAUSA_DOWNLOAD{250};
inline constexpr std::chrono::milliseconds INTERVALO_PROGRESSO_DOWNLOAD{400};
inline constexpr std::size_t LIMITE_AMOSTRA_NAO_ZIP = 500000;
// Bytes at the start of a fresh body that the ZIP check looks at.
inline constexpr std::size_t JANELA_HTML = 64;
// An attempt with no byte for this long (while not paused) has stalled.
inline constexpr std::chrono::seconds LIMITE_SEM_DADOS{60};
// How long one wait on the network may last before the flags are read again.
inline constexpr std::chrono::milliseconds INTERVALO_VERIFICACAO{100};
// An attempt that receives fewer than this many bytes per second over a whole
// window has stalled too (a byte now and then keeps the timer above alive).
inline constexpr std::uint64_t VELOCIDADE_MINIMA_DOWNLOAD = 1024;
inline constexpr std::chrono::seconds JANELA_VELOCIDADE_MINIMA{60};
// The HTTP client's receive buffer.
inline constexpr long TAMANHO_BUFFER_RECEPCAO = 1024 * 1024;

// One job, owned by `executar_download` until it ends.
struct JobDownload {
  std::string url;                // absolute https address (http only for loopback)
  std::filesystem::path destino;  // file written; its folder is created when missing
  std::string id;                 // key in JOBS_DOWNLOAD and the jobId of controlar_download
  std::string evento;             // event name of the ProgressoDownload payloads
  bool exigir_zip = false;        // a body starting at byte 0 must look like a ZIP archive
  AppHandle* app = nullptr;       // emits the events (none: no events)
  // Largest file accepted, in bytes (0: no ceiling). An announced size above
  // it, or a body that grows past it, ends the job at once.
  std::uint64_t tamanho_maximo = 0;
  // When set, an address whose origin (scheme, host, port) every redirect
  // hop must keep; a hop elsewhere ends the job at once. None: any https hop.
  std::optional<std::string> origem_redirecionamentos;
};

struct ResultadoDownload {
  enum class Tipo { Concluido, Cancelado, Falhou, NaoZip };
  Tipo tipo = Tipo::Concluido;
  // Falhou: the error text. NaoZip: a sample of the refused body.
  std::string texto;
  // Concluido: the size of the whole file as the server announced it for the
  // object on disk (Content-Length of a fresh body, the total of a range),
  // 0 when it never announced one.
  std::uint64_t total_anunciado = 0;

  static ResultadoDownload concluido() { return {Tipo::Concluido, {}, 0}; }
  static ResultadoDownload cancelado() { return {Tipo::Cancelado, {}, 0}; }
  static ResultadoDownload falhou(std::string t) { return {Tipo::Falhou, std::move(t), 0}; }
  static ResultadoDownload nao_zip(std::string t) { return {Tipo::NaoZip, std::move(t), 0}; }
};

// The control flags of one running job, shared by the job and the table.
struct ControleDownload {
  std::atomic<bool> pausado{false};
  std::atomic<bool> cancelado{false};
};

struct TabelaJobsDownload {
  std::mutex trava;
  std::unordered_map<std::string, std::shared_ptr<ControleDownload>> jobs;
};

// Process-wide table of running jobs, by id.
extern TabelaJobsDownload JOBS_DOWNLOAD;

// Registers a fresh control under `id`. A job still running under that id
// keeps its entry and nullptr is returned: one job per id at a time.
std::shared_ptr<ControleDownload> registrar_download(const std::string& id);
// Removes the entry under `id` only when it is `controle` (the caller's own).
void remover_download(const std::string& id, const std::shared_ptr<ControleDownload>& controle);

enum class AcaoDownload { Pausar, Retomar, Cancelar };
// Sets the flags of the job under `id`; the error text when there is none.
std::optional<std::string> aplicar_controle(const std::string& id, AcaoDownload acao);
// The command body: checks `acao` first, then the id.
Resposta controlar_download(const std::string& job_id, const std::string& acao);

// Time source and sleep of the engine, replaceable in tests.
class RelogioDownload {
 public:
  virtual ~RelogioDownload() = default;
  virtual std::chrono::steady_clock::time_point agora() = 0;
  virtual void dormir(std::chrono::milliseconds d) = 0;
};
RelogioDownload& relogio_sistema();

// What the partial file at a destination belongs to: the object's validator
// (a strong ETag, else Last-Modified; empty when the server sent neither)
// and its size (0 when unknown). Kept in "<destino>.retomada" from the first
// byte of a fresh body until the job completes; a resume sends the validator
// as If-Range and starts again from byte 0 when the object changed.
struct EstadoRetomada {
  std::string validador;
  std::uint64_t total = 0;
};
std::filesystem::path caminho_retomada(const std::filesystem::path& destino);
// nullopt when the file is missing, a link or unreadable.
std::optional<EstadoRetomada> ler_retomada(const std::filesystem::path& destino);
bool gravar_retomada(const std::filesystem::path& destino, const EstadoRetomada& estado);

// Response heads larger than this are refused for good (they do not heal).
inline constexpr std::size_t LIMITE_CABECALHOS_DOWNLOAD = 64 * 1024;
// Redirects one attempt follows before it gives up.
inline constexpr int MAX_REDIRECIONAMENTOS_DOWNLOAD = 10;

// Runs the job to its end. Registers `id` at its start and removes it at its
// end, whatever the result; every outcome comes back as the result. Failures
// that another attempt cannot heal (an HTTP status other than 408, 429 and
// 5xx, a refused certificate, a file error) end the job at once:
// "Download falhou após {n} tentativa(s): {text}".
ResultadoDownload executar_download(JobDownload job);
ResultadoDownload executar_download(JobDownload job, RelogioDownload& relogio);

// The job's own HTTP client (one transfer handle and its driver).
class ClienteDownload;
struct ClienteDownloadDeleter {
  void operator()(ClienteDownload* c) const;
};
using ClienteDownloadPtr = std::unique_ptr<ClienteDownload, ClienteDownloadDeleter>;
// Connect time-out 30 s, idle connections closed after 90 s, TCP keep-alive
// after 30 s, at most 2 idle connections, no overall time-out, no compressed
// transfer asked for. nullptr and `erro` set when it cannot be built.
ClienteDownloadPtr criar_cliente_download(std::string& erro);

// ---- pieces with exact rules, exposed for their tests ----------------------

// Whole percent of baixado/total in 128-bit arithmetic, capped at 100; 0 when total is 0.
std::uint64_t calcular_porcentagem(std::uint64_t baixado, std::uint64_t total);
// Bytes per second over `decorrido`, rounded half away from zero, saturated.
std::uint64_t calcular_velocidade(std::uint64_t delta, std::chrono::nanoseconds decorrido);
// The ProgressoDownload payload (keys sorted).
Json payload_progresso(std::uint64_t baixado, std::uint64_t total, std::uint64_t velocidade,
                       std::string_view estado);
// Builds the payload and emits it; a failure to emit is ignored.
void emitir_progresso(AppHandle* app, std::string_view evento, std::uint64_t baixado,
                      std::uint64_t total, std::uint64_t velocidade, std::string_view estado);
// Whether the first JANELA_HTML bytes read as an HTML page.
bool parece_html(std::string_view inicio);
// Whether the start of a fresh body passes the ZIP check.
bool parece_zip(std::string_view inicio);
// The wait after attempt n (1-based).
std::chrono::milliseconds espera_apos_tentativa(int n);
// The text of a body-stream error with its hint; `codigo` is the HTTP
// client's error code.
std::string descrever_erro_rede(int codigo, std::string_view texto);
// The longest start of `texto` of at most `limite` bytes that ends on a
// UTF-8 character boundary.
std::string cortar_utf8(std::string_view texto, std::size_t limite);
// `bytes` decoded as UTF-8 with every invalid sequence replaced by U+FFFD.
std::string utf8_com_substituicao(std::string_view bytes);

// Speed events while bytes arrive: at most one per INTERVALO_PROGRESSO_DOWNLOAD.
class MedidorVelocidade {
 public:
  void iniciar(std::uint64_t baixado, std::chrono::steady_clock::time_point t) {
    base_ = baixado;
    t_ = t;
  }
  // After a chunk: the speed to emit, or nullopt when it is too soon.
  std::optional<std::uint64_t> apos_pedaco(std::uint64_t baixado, std::chrono::steady_clock::time_point agora);

 private:
  std::uint64_t base_ = 0;
  std::chrono::steady_clock::time_point t_{};
};

}  // namespace corvanta
