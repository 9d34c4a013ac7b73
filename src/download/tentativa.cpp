// One attempt of a job: a single request (a range request when a partial file
// exists), its head and body checked and written as they arrive, and the
// outcome that the retry loop acts on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>

#include "download/engine_interno.hpp"
#include "lib/enderecos.hpp"
#include "lib/http_client.hpp"
#include "platform/paths.hpp"

namespace corvanta {
namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

std::uint64_t tamanho_arquivo(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

namespace {

std::uint64_t somar_saturando(std::uint64_t a, std::uint64_t b) {
  std::uint64_t r = a + b;
  return r < a ? std::numeric_limits<std::uint64_t>::max() : r;
}

std::string erro_sistema(int e) { return std::strerror(e); }

// Whether the start of a fresh body already fails the ZIP check whatever
// bytes would follow (for a body that stops short of the 64-byte window).
bool recusa_certa(std::string_view inicio) {
  if (!inicio.empty() && inicio[0] != 'P') return true;
  if (inicio.size() >= 2 && inicio[1] != 'K') return true;
  return parece_html(inicio);
}

class Tentativa {
 public:
  Tentativa(const JobDownload& job, ClienteDownload& cli, ControleDownload& ctl, RelogioDownload& rel,
            std::uint64_t& total_conhecido, bool& reiniciar_do_zero, EstadoRetomada& retomada,
            std::uint64_t& total_objeto, int& recusas_416)
      : job_(job), cli_(cli), ctl_(ctl), rel_(rel), total_conhecido_(total_conhecido),
        reiniciar_do_zero_(reiniciar_do_zero), retomada_(retomada), total_objeto_(total_objeto),
        recusas_416_(recusas_416) {}

  ~Tentativa() {
    fechar();
    if (cabecalhos_) curl_slist_free_all(cabecalhos_);
  }

  FimTentativa executar();

 private:
  enum class Fase { Cabecalho, Prefixo, Corpo, Amostra };

  static size_t cb_escrita(char* p, size_t, size_t n, void* u) {
    return static_cast<Tentativa*>(u)->ao_receber(p, n);
  }
  static size_t cb_cabecalho(char* p, size_t, size_t n, void* u) {
    auto* t = static_cast<Tentativa*>(u);
    std::string_view linha(p, n);
    t->ultimo_sinal_ = t->rel_.agora();
    t->recebidos_ += n;
    if (linha.substr(0, 5) == "HTTP/") {
      t->content_range_.reset();
      t->etag_.clear();
      t->modificado_.clear();
      t->locations_ = 0;
      t->location_.clear();
      t->bytes_cabeca_ = 0;
      t->cabeca_completa_ = false;
    }
    // A head that never ends cannot heal: refused at once, not retried.
    t->bytes_cabeca_ += n;
    if (t->bytes_cabeca_ > LIMITE_CABECALHOS_DOWNLOAD) {
      t->fim_ = FimTentativa{std::nullopt,
                             "Cabeçalhos da resposta maiores que " + std::to_string(LIMITE_CABECALHOS_DOWNLOAD) +
                                 " bytes",
                             true};
      return 0;
    }
    if (linha == "\r\n" || linha == "\n") {
      t->cabeca_completa_ = true;
      return t->fim_da_cabeca() ? n : 0;  // a hop or a refusal ends this transfer here
    }
    auto dois = linha.find(':');
    if (dois != std::string_view::npos) {
      std::string nome(linha.substr(0, dois));
      for (char& c : nome) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      std::string_view v = linha.substr(dois + 1);
      while (!v.empty() && (v.back() == '\r' || v.back() == '\n')) v.remove_suffix(1);
      if (nome == "content-range") {
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
        t->content_range_ = std::string(v);
      } else if (nome == "location") {
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
        if (++t->locations_ == 1) t->location_ = std::string(v);
      } else if (nome == "etag" || nome == "last-modified") {
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
        (nome == "etag" ? t->etag_ : t->modificado_) = std::string(v);
      }
    }
    return n;
  }

  size_t ao_receber(const char* p, size_t n);
  // At the end of each head. A redirect is followed by hand: its one
  // Location is resolved against the address asked, checked (an allowed
  // origin, or https) and then requested as it stands, so the address
  // checked is the address fetched. False: stop this transfer (`proximo_`
  // holds the next hop, or `fim_` says why).
  bool fim_da_cabeca();
  // Whether the file may grow to `ate` bytes under the job's ceiling; sets
  // `fim_` when not. A body that runs past the ceiling (`no_corpo`) belongs
  // to an object no job of this kind can finish: its file and resume state
  // are removed, not kept for a resume.
  bool cabe(std::uint64_t ate, bool no_corpo = false);
  // Acts on the status once the head is in. False: stop the transfer
  // (`fim_` holds why).
  bool decidir_cabecalho();
  bool escrever(const char* p, size_t n);
  bool primeira_escrita(const char* p, size_t n);
  void fechar() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  FimTentativa concluir(CURLcode rc);
  std::string texto_curl(CURLcode rc) const {
    return errbuf_[0] ? std::string(errbuf_) : std::string(curl_easy_strerror(rc));
  }
  FimTentativa erro_stream(int codigo, const std::string& texto) {
    fechar();
    return {std::nullopt, "Erro no stream: " + descrever_erro_rede(codigo, texto)};
  }
  // A local file error: another attempt would meet it again.
  bool falha_local(std::string texto) {
    fim_ = FimTentativa{std::nullopt, std::move(texto), true};
    return false;
  }

  const JobDownload& job_;
  ClienteDownload& cli_;
  ControleDownload& ctl_;
  RelogioDownload& rel_;
  std::uint64_t& total_conhecido_;
  bool& reiniciar_do_zero_;
  EstadoRetomada& retomada_;
  std::uint64_t& total_objeto_;  // the whole object's announced size (0: never announced)
  int& recusas_416_;             // 416 answers that did not confirm the file on disk

  std::uint64_t offset_retomada_ = 0;
  bool pediu_range_ = false;
  Fase fase_ = Fase::Cabecalho;
  bool decidido_ = false;
  bool escreveu_ = false;
  bool truncar_ = false;  // the body starts at 0: truncate at the first write
  bool pausado_curl_ = false;
  std::uint64_t inicio_ = 0;
  std::uint64_t total_resposta_ = 0;
  bool tamanho_anunciado_ = false;  // the response carried a Content-Length
  std::uint64_t total_evento_ = 0;
  std::uint64_t baixado_ = 0;
  std::string prefixo_;
  std::string amostra_;
  std::optional<std::string> content_range_;
  std::string etag_, modificado_;               // validators of the response
  int locations_ = 0;                           // Location headers of the current head
  std::string location_;                        // the first one, as sent
  std::string url_atual_;                       // the address this transfer asked
  int saltos_ = 0;                              // redirects followed in this attempt
  std::optional<std::string> proximo_;          // the hop to request next
  std::size_t bytes_cabeca_ = 0;                // bytes of the current head
  bool cabeca_completa_ = false;                // the current head has ended
  std::optional<std::uint64_t> fim_anunciado_;  // 206: one past the last byte its Content-Range announced
  std::optional<std::uint64_t> total_range_;    // 206: the whole object's size in its Content-Range
  curl_slist* cabecalhos_ = nullptr;
  // Bytes of this attempt so far (head included), and the start of the
  // current low-speed window.
  std::uint64_t recebidos_ = 0;
  std::uint64_t janela_base_ = 0;
  Relogio::time_point janela_inicio_{};
  std::optional<FimTentativa> fim_;  // decided by a callback
  int fd_ = -1;
  Relogio::time_point ultimo_sinal_{};
  MedidorVelocidade medidor_;
  char errbuf_[CURL_ERROR_SIZE] = {};
};

bool Tentativa::decidir_cabecalho() {
  decidido_ = true;
  long status = 0;
  curl_easy_getinfo(cli_.easy, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t cl = -1;
  curl_easy_getinfo(cli_.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &cl);

  auto reiniciar = [&](std::string motivo) {
    // The resumed body cannot be trusted: the next attempt fetches the
    // whole file again, which replaces the partial file only once its start
    // has passed the checks.
    reiniciar_do_zero_ = true;
    fim_ = FimTentativa{std::nullopt, std::move(motivo)};
    return false;
  };
  std::string cr = content_range_.value_or("");

  if (status == 200) {
    inicio_ = 0;
    truncar_ = true;
  } else if (status == 206) {
    auto r = ler_content_range(cr);
    if (!r.valido || r.inicio.value_or(offset_retomada_ + 1) != offset_retomada_)
      return reiniciar("Resposta de retomada inválida (Content-Range '" + cr + "' não começa em " +
                       std::to_string(offset_retomada_) + ")");
    if (r.total && total_conhecido_ > 0 && *r.total != total_conhecido_)
      return reiniciar("Resposta de retomada inválida (Content-Range '" + cr + "': o arquivo mudou de " +
                       std::to_string(total_conhecido_) + " bytes)");
    // No total named ("*"): the open-ended range asked for ends at the
    // object's last byte, which must be the known total's.
    if (!r.total && r.fim && total_conhecido_ > 0 && *r.fim + 1 != total_conhecido_)
      return reiniciar("Resposta de retomada inválida (Content-Range '" + cr + "': o arquivo mudou de " +
                       std::to_string(total_conhecido_) + " bytes)");
    // A server that ignored If-Range still names the object it serves.
    if (!retomada_.validador.empty()) {
      bool etag = retomada_.validador.front() == '"';
      const std::string& atual = etag ? etag_ : modificado_;
      if (!atual.empty() && atual != retomada_.validador)
        return reiniciar("Resposta de retomada inválida (o arquivo mudou: " + std::string(etag ? "ETag" : "Last-Modified") +
                         " '" + atual + "' em vez de '" + retomada_.validador + "')");
    }
    if (r.fim) fim_anunciado_ = *r.fim + 1;
    total_range_ = r.total;
    if (r.total && total_conhecido_ == 0) total_conhecido_ = *r.total;
    if (r.total) total_objeto_ = *r.total;
    if (r.total && !cabe(*r.total)) return false;
    inicio_ = offset_retomada_;
    truncar_ = inicio_ == 0;
  } else if (status == 416 && pediu_range_) {
    // Complete only when the server names the very size on disk, that size
    // is the one announced for the object the file belongs to, and the
    // object is still that one (same validator, when the answer names one).
    auto r = ler_content_range(cr);
    std::string motivo;
    if (!r.valido || !r.total || *r.total != offset_retomada_)
      motivo = "Content-Range '" + cr + "' não corresponde a " + std::to_string(offset_retomada_) + " bytes no disco";
    else if (total_conhecido_ > 0 && *r.total != total_conhecido_)
      motivo = "Content-Range '" + cr + "': o arquivo tem " + std::to_string(total_conhecido_) + " bytes";
    else if (!retomada_.validador.empty()) {
      bool etag = retomada_.validador.front() == '"';
      const std::string& atual = etag ? etag_ : modificado_;
      if (!atual.empty() && atual != retomada_.validador)
        motivo = "o arquivo mudou: " + std::string(etag ? "ETag" : "Last-Modified") + " '" + atual + "' em vez de '" +
                 retomada_.validador + "'";
    }
    if (!motivo.empty()) {
      // Started again from byte 0 once; a second such answer in the same
      // job is a server that cannot serve this file.
      const bool de_novo = ++recusas_416_ > 1;
      reiniciar("Resposta de retomada inválida (" + motivo + ")");
      fim_->permanente = de_novo;
      return false;
    }
    emitir_progresso(job_.app, job_.evento, offset_retomada_, offset_retomada_, 0, "concluido");
    fim_ = FimTentativa{ResultadoDownload::concluido(), {}};
    return false;
  } else {
    fim_ = FimTentativa{std::nullopt, "Servidor retornou status " + std::to_string(status), !status_passageiro(status)};
    return false;
  }

  total_resposta_ = 0;
  tamanho_anunciado_ = cl >= 0;
  if (cl >= 0) {
    total_resposta_ = static_cast<std::uint64_t>(cl);
    if (status == 206 && inicio_ > 0) total_resposta_ = somar_saturando(total_resposta_, inicio_);
  }
  if (status == 200) total_objeto_ = total_resposta_;
  else if (total_objeto_ == 0) total_objeto_ = total_resposta_;
  if (!cabe(total_resposta_)) return false;
  if (total_resposta_ > 0) total_conhecido_ = total_resposta_;
  total_evento_ = total_resposta_ > 0 ? total_resposta_ : total_conhecido_;
  fase_ = (job_.exigir_zip && inicio_ == 0) ? Fase::Prefixo : Fase::Corpo;
  return true;
}

bool Tentativa::cabe(std::uint64_t ate, bool no_corpo) {
  if (job_.tamanho_maximo == 0 || ate <= job_.tamanho_maximo) return true;
  fechar();
  if (no_corpo) {
    (void)::unlink(job_.destino.c_str());
    (void)::unlink(caminho_retomada(job_.destino).c_str());
  }
  fim_ = FimTentativa{std::nullopt,
                      "Arquivo maior que o limite de " + std::to_string(job_.tamanho_maximo) + " bytes", true};
  return false;
}

bool Tentativa::fim_da_cabeca() {
  long status = 0;
  curl_easy_getinfo(cli_.easy, CURLINFO_RESPONSE_CODE, &status);
  const bool redireciona = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
  if (!redireciona || locations_ == 0) return true;
  auto recusar = [&](std::string texto) {
    fim_ = FimTentativa{std::nullopt, std::move(texto), true};
    return false;
  };
  // Two targets: whichever one is checked, a client may take the other.
  if (locations_ > 1) return recusar("Redirecionamento recusado: a resposta traz mais de um Location");
  if (location_.empty()) return true;  // no target: this answer is the last one
  // The target resolved against the address that answered.
  std::optional<std::string> destino;
  if (CURLU* u = curl_url()) {
    char* resolvido = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url_atual_.c_str(), 0) == CURLUE_OK &&
        curl_url_set(u, CURLUPART_URL, location_.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_URL, &resolvido, 0) == CURLUE_OK && resolvido)
      destino = resolvido;
    curl_free(resolvido);
    curl_url_cleanup(u);
  }
  if (!destino) return recusar("Redirecionamento recusado: endereço inválido: " + location_);
  auto alvo = origem_url(*destino);
  if (job_.origem_redirecionamentos) {
    auto permitida = origem_url(*job_.origem_redirecionamentos);
    if (!permitida || !alvo || !(*permitida == *alvo))
      return recusar("Redirecionamento para fora do servidor de origem recusado: " + *destino);
  } else if (!alvo || alvo->esquema != "https") {
    // Without an origin to keep to, a redirect may only lead to https.
    return recusar("Erro ao iniciar download: " + std::string(curl_easy_strerror(CURLE_UNSUPPORTED_PROTOCOL)));
  }
  if (++saltos_ > MAX_REDIRECIONAMENTOS_DOWNLOAD)
    return recusar("Erro ao iniciar download: " + std::string(curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS)));
  proximo_ = std::move(*destino);
  return false;
}

bool Tentativa::escrever(const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd_, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      fechar();
      return falha_local("Erro ao escrever: " + erro_sistema(errno));
    }
    if (w == 0) {
      fechar();
      return falha_local("Erro ao escrever: " + erro_sistema(EIO));
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool Tentativa::primeira_escrita(const char* p, size_t n) {
  std::error_code ec;
  fs::path pasta = job_.destino.parent_path();
  if (!pasta.empty()) {
    fs::create_directories(pasta, ec);
    if (ec) return falha_local("Erro ao criar pasta: " + ec.message());
  }
  // O_NOFOLLOW: a link at the destination is refused, never written through.
  if (truncar_) {
    fd_ = ::open(job_.destino.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) return falha_local("Erro ao criar arquivo: " + erro_sistema(errno));
    // A fresh body: its validator and size go beside it, after the old bytes
    // are gone and before the new ones land, so a resume never joins two objects.
    retomada_ = {validador_de(etag_, modificado_), total_resposta_};
    if (!gravar_retomada(job_.destino, retomada_)) {
      std::error_code e;
      fs::remove(caminho_retomada(job_.destino), e);
      retomada_ = {};
    }
  } else {
    fd_ = ::open(job_.destino.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) return falha_local("Erro ao abrir arquivo para append: " + erro_sistema(errno));
  }
  if (!escrever(p, n)) return false;
  escreveu_ = true;
  baixado_ = inicio_ + n;
  auto agora = rel_.agora();
  ultimo_sinal_ = agora;
  medidor_.iniciar(baixado_, agora);
  emitir_progresso(job_.app, job_.evento, baixado_, total_evento_, 0, inicio_ > 0 ? "retomando" : "baixando");
  return true;
}

size_t Tentativa::ao_receber(const char* p, size_t n) {
  if (fim_) return 0;
  recebidos_ += n;
  if (!decidido_ && !decidir_cabecalho()) return 0;
  switch (fase_) {
    case Fase::Amostra:
      amostra_.append(p, n);
      ultimo_sinal_ = rel_.agora();
      if (amostra_.size() > LIMITE_AMOSTRA_NAO_ZIP) {
        fim_ = FimTentativa{ResultadoDownload::nao_zip(utf8_com_substituicao(amostra_)), {}};
        return 0;
      }
      return n;
    case Fase::Prefixo: {
      ultimo_sinal_ = rel_.agora();
      prefixo_.append(p, n);
      if (prefixo_.size() < JANELA_HTML) return n;
      if (!parece_zip(prefixo_)) {
        amostra_ = std::move(prefixo_);
        prefixo_.clear();
        fase_ = Fase::Amostra;
        if (amostra_.size() > LIMITE_AMOSTRA_NAO_ZIP) {
          fim_ = FimTentativa{ResultadoDownload::nao_zip(utf8_com_substituicao(amostra_)), {}};
          return 0;
        }
        return n;
      }
      fase_ = Fase::Corpo;
      std::string inicio = std::move(prefixo_);
      prefixo_.clear();
      return cabe(inicio.size(), true) && primeira_escrita(inicio.data(), inicio.size()) ? n : 0;
    }
    case Fase::Corpo:
      break;
    case Fase::Cabecalho:
      return 0;
  }
  if (!escreveu_) return cabe(inicio_ + n, true) && primeira_escrita(p, n) ? n : 0;
  if (ctl_.cancelado.load()) {
    fim_ = FimTentativa{ResultadoDownload::cancelado(), {}};
    return 0;
  }
  if (ctl_.pausado.load()) {
    pausado_curl_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  if (!cabe(baixado_ + n, true) || !escrever(p, n)) return 0;
  baixado_ += n;
  auto agora = rel_.agora();
  ultimo_sinal_ = agora;
  if (auto v = medidor_.apos_pedaco(baixado_, agora))
    emitir_progresso(job_.app, job_.evento, baixado_, total_evento_, *v, "baixando");
  return n;
}

FimTentativa Tentativa::concluir(CURLcode rc) {
  if (fim_) {
    fechar();
    return *fim_;
  }
  if (!decidido_) {
    long status = 0;
    curl_easy_getinfo(cli_.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status == 0) return {std::nullopt, "Erro ao iniciar download: " + texto_curl(rc), !erro_passageiro(rc)};
    // A head the client gave up on (one too large for it, for one) is no
    // cut body: it fails like a head that never came.
    if (rc != CURLE_OK && !cabeca_completa_)
      return {std::nullopt, "Erro ao iniciar download: " + texto_curl(rc), !erro_passageiro(rc)};
    if (!decidir_cabecalho()) {
      fechar();
      return *fim_;
    }
  }
  // A body cut short of its announced length ends like a whole one and is
  // then found incomplete. Without a length (chunked), a cut body is a
  // stream error: taking it as the end would report a truncated file whole.
  bool fim_do_corpo = rc == CURLE_OK || (rc == CURLE_PARTIAL_FILE && tamanho_anunciado_);
  switch (fase_) {
    case Fase::Amostra:
      // The body's end or an error ends the sample; the error is dropped.
      return {ResultadoDownload::nao_zip(utf8_com_substituicao(amostra_)), {}};
    case Fase::Prefixo: {
      if (!fim_do_corpo) {
        // What arrived already fails the check: the body is refused, not retried.
        if (recusa_certa(prefixo_)) return {ResultadoDownload::nao_zip(utf8_com_substituicao(prefixo_)), {}};
        return erro_stream(rc, texto_curl(rc));
      }
      if (prefixo_.empty()) return {std::nullopt, "Resposta vazia do servidor"};
      if (!parece_zip(prefixo_)) return {ResultadoDownload::nao_zip(utf8_com_substituicao(prefixo_)), {}};
      fase_ = Fase::Corpo;
      std::string inicio = std::move(prefixo_);
      if (!primeira_escrita(inicio.data(), inicio.size())) {
        fechar();
        return *fim_;
      }
      break;
    }
    case Fase::Corpo:
    case Fase::Cabecalho:
      break;
  }
  if (!escreveu_) {
    if (fim_do_corpo) return {std::nullopt, "Resposta vazia do servidor"};
    return erro_stream(rc, texto_curl(rc));
  }
  if (!fim_do_corpo) return erro_stream(rc, texto_curl(rc));
  // A range body (chunked, so without a length) that ends cleanly before the
  // end its Content-Range announced was cut: resumed like any cut stream.
  if (fim_anunciado_ && baixado_ < *fim_anunciado_) return erro_stream(CURLE_PARTIAL_FILE, curl_easy_strerror(CURLE_PARTIAL_FILE));
  fechar();
  emitir_progresso(job_.app, job_.evento, baixado_, total_evento_ > 0 ? total_evento_ : baixado_, 0, "concluido");
  std::uint64_t esperado = total_resposta_;
  if (total_range_ && *total_range_ > esperado) esperado = *total_range_;
  if (esperado > 0 && baixado_ < esperado)
    return {std::nullopt, "Download incompleto: baixado " + std::to_string(baixado_) + " bytes de " +
                              std::to_string(esperado) + " esperados"};
  return {ResultadoDownload::concluido(), {}};
}

FimTentativa Tentativa::executar() {
  CURL* e = cli_.easy;
  offset_retomada_ = reiniciar_do_zero_ ? 0 : tamanho_arquivo(job_.destino);
  reiniciar_do_zero_ = false;
  pediu_range_ = offset_retomada_ > 0;
  std::string faixa = std::to_string(offset_retomada_) + "-";

  // The partial file belongs to the object named by the stored validator:
  // a server whose object changed answers 200 with the whole new one.
  if (pediu_range_ && !retomada_.validador.empty())
    cabecalhos_ = curl_slist_append(nullptr, ("If-Range: " + retomada_.validador).c_str());
  url_atual_ = job_.url;
  curl_easy_setopt(e, CURLOPT_URL, url_atual_.c_str());
  curl_easy_setopt(e, CURLOPT_RANGE, pediu_range_ ? faixa.c_str() : nullptr);
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, cabecalhos_);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Tentativa::cb_escrita);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Tentativa::cb_cabecalho);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errbuf_);

  if (curl_multi_add_handle(cli_.multi, e) != CURLM_OK)
    return {std::nullopt, "Erro ao iniciar download: não foi possível iniciar a requisição"};
  struct Remover {
    CURLM* m;
    CURL* e;
    ~Remover() {
      curl_multi_remove_handle(m, e);
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, nullptr);
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, nullptr);
    }
  } remover{cli_.multi, e};

  ultimo_sinal_ = rel_.agora();
  janela_inicio_ = ultimo_sinal_;
  for (;;) {
    if (ctl_.cancelado.load()) {
      fechar();
      return {ResultadoDownload::cancelado(), {}};
    }
    if (escreveu_ && fase_ == Fase::Corpo && ctl_.pausado.load()) {
      if (!pausado_curl_) {
        curl_easy_pause(e, CURLPAUSE_RECV);
        pausado_curl_ = true;
      }
      emitir_progresso(job_.app, job_.evento, baixado_, total_evento_, 0, "pausado");
      rel_.dormir(INTERVALO_PAUSA_DOWNLOAD);
      continue;
    }
    if (pausado_curl_) {
      pausado_curl_ = false;
      ultimo_sinal_ = rel_.agora();
      janela_inicio_ = ultimo_sinal_;
      janela_base_ = recebidos_;
      curl_easy_pause(e, CURLPAUSE_CONT);  // may deliver held data right away
    }

    int ativos = 0;
    curl_multi_perform(cli_.multi, &ativos);
    int restantes = 0;
    bool salto = false;
    while (CURLMsg* m = curl_multi_info_read(cli_.multi, &restantes)) {
      if (m->msg != CURLMSG_DONE || m->easy_handle != e) continue;
      if (!proximo_) return concluir(m->data.result);
      salto = true;
    }
    if (salto) {
      // The same request (range and If-Range included) to the checked target.
      curl_multi_remove_handle(cli_.multi, e);
      url_atual_ = std::move(*proximo_);
      proximo_.reset();
      curl_easy_setopt(e, CURLOPT_URL, url_atual_.c_str());
      errbuf_[0] = '\0';
      if (curl_multi_add_handle(cli_.multi, e) != CURLM_OK)
        return {std::nullopt, "Erro ao iniciar download: não foi possível iniciar a requisição"};
      continue;
    }
    // No byte for LIMITE_SEM_DADOS, or fewer than VELOCIDADE_MINIMA_DOWNLOAD
    // bytes per second over a whole JANELA_VELOCIDADE_MINIMA: a server that
    // drips a byte now and then never resets the first timer alone.
    bool lento = false;
    if (!pausado_curl_) {
      auto agora = rel_.agora();
      if (agora - janela_inicio_ >= JANELA_VELOCIDADE_MINIMA) {
        auto segundos = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::seconds>(agora - janela_inicio_).count());
        lento = recebidos_ - janela_base_ < VELOCIDADE_MINIMA_DOWNLOAD * segundos;
        janela_inicio_ = agora;
        janela_base_ = recebidos_;
      }
    }
    if (!pausado_curl_ && (lento || rel_.agora() - ultimo_sinal_ > LIMITE_SEM_DADOS)) {
      std::string t = curl_easy_strerror(CURLE_OPERATION_TIMEDOUT);
      long status = 0;
      curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
      if (fase_ == Fase::Amostra) return {ResultadoDownload::nao_zip(utf8_com_substituicao(amostra_)), {}};
      if (fase_ == Fase::Prefixo && recusa_certa(prefixo_))
        return {ResultadoDownload::nao_zip(utf8_com_substituicao(prefixo_)), {}};
      if (status == 0 && !decidido_) return {std::nullopt, "Erro ao iniciar download: " + t};
      return erro_stream(CURLE_OPERATION_TIMEDOUT, t);
    }
    curl_multi_poll(cli_.multi, nullptr, 0, static_cast<int>(INTERVALO_VERIFICACAO.count()), nullptr);
  }
}

}  // namespace

FimTentativa executar_tentativa(const JobDownload& job, ClienteDownload& cli, ControleDownload& ctl,
                                RelogioDownload& rel, std::uint64_t& total_conhecido, bool& reiniciar_do_zero,
                                EstadoRetomada& retomada, std::uint64_t& total_objeto, int& recusas_416) {
  Tentativa t(job, cli, ctl, rel, total_conhecido, reiniciar_do_zero, retomada, total_objeto, recusas_416);
  return t.executar();
}

}  // namespace corvanta
