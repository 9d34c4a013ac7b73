/*
 * Shared steps of both uploads: deriving the file name, opening the file as a body of fixed
 * length, building the upload's HTTP client, sending API requests with the login cookie, and
 * reading JSON answers. ArquivoEnvio takes its length from fstat at opening, and the HTTP client's
 * body source then calls its ler repeatedly until that length is reached. trocar wraps every
 * request so that a Troca keeps the response head even when the body fails afterwards.
 * pedir_endereco_upload chains pedido_api, trocar and analisar_json to turn the upload-address
 * request into either parsed JSON or a single error text.
 */
#include "upload/envio.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "game/texto.hpp"
#include "lib/api_request.hpp"
#include "lib/cookie.hpp"
#include "lib/enderecos.hpp"
#include "lib/http_status.hpp"
#include "lib/json_profundidade.hpp"
#include "lib/json_substitutos.hpp"

namespace corvanta {

AmbienteUpload ambiente_upload_padrao() {
  return AmbienteUpload{url_api(), [] { return std::chrono::steady_clock::now(); }};
}

// Splits on '/' and keeps the last piece that is neither empty nor ".". For "a/b/./" the pieces
// are "a", "b", "." and "", so the result is "b". For "" or "/" no piece qualifies and the result
// is none.
std::optional<std::string> nome_do_arquivo(std::string_view caminho) {
  std::string_view ultimo;
  bool tem = false;
  size_t i = 0;
  // Uses <= so that the piece after a final '/' is also visited. Setting i to f + 1 then passes
  // size() and ends the loop.
  while (i <= caminho.size()) {
    size_t f = caminho.find('/', i);
    if (f == std::string_view::npos) f = caminho.size();
    std::string_view parte = caminho.substr(i, f - i);
    if (!parte.empty() && parte != ".") {
      ultimo = parte;
      tem = true;
    }
    i = f + 1;
  }
  // Refuses a last piece of ".." because it names a directory, not a file.
  if (!tem || ultimo == "..") return std::nullopt;
  if (!jogo::utf8_valido(ultimo)) return std::nullopt;
  return std::string(ultimo);
}

std::string texto_tamanho_mudou(std::uint64_t esperado) {
  return "o arquivo mudou de tamanho durante o envio (esperados " + std::to_string(esperado) + " bytes)";
}

// ---- the file ------------------------------------------------------------

ArquivoEnvio::ArquivoEnvio(ArquivoEnvio&& o) noexcept : fd_(o.fd_), tamanho_(o.tamanho_), lidos_(o.lidos_) {
  // Marks the moved-from object empty so its destructor does not close the descriptor now owned
  // here.
  o.fd_ = -1;
}

ArquivoEnvio& ArquivoEnvio::operator=(ArquivoEnvio&& o) noexcept {
  if (this != &o) {
    // Closes the descriptor this object already held before taking the other one, so that
    // descriptor is not leaked.
    if (fd_ >= 0) ::close(fd_);
    fd_ = o.fd_;
    tamanho_ = o.tamanho_;
    lidos_ = o.lidos_;
    o.fd_ = -1;
  }
  return *this;
}

ArquivoEnvio::~ArquivoEnvio() {
  if (fd_ >= 0) ::close(fd_);
}

std::variant<ArquivoEnvio, std::string> ArquivoEnvio::abrir(const std::string& caminho) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; O_NOCTTY: a
  // terminal never becomes ours. Both are harmless for a regular file.
  int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  // The error is the system's text for errno, for example when the file is missing or access is
  // denied.
  if (fd < 0) return std::string(std::strerror(errno));
  // Runs fstat on the descriptor that was just opened, so the type and size that are checked
  // belong to the same file that will be read.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Copies the error text before close, because close may change errno.
    std::string e = std::strerror(errno);
    ::close(fd);
    return e;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::string(TEXTO_NAO_REGULAR);
  }
  ArquivoEnvio a;
  a.fd_ = fd;
  // This length, taken once here, is what the callers announce as the body length.
  a.tamanho_ = static_cast<std::uint64_t>(st.st_size);
  return a;
}

std::size_t ArquivoEnvio::ler(char* destino, std::size_t max, std::uint64_t total) {
  // Saturates at 0 when lidos_ already reached or passed total. For example, with total 10, lidos_
  // 8 and max 4, resta is 2 and pedir is 2.
  const std::uint64_t resta = total > lidos_ ? total - lidos_ : 0;
  // Returns 0 to mark the end only if the file has no byte beyond total. A file that grew after
  // the last block still fails here.
  if (resta == 0) {
    if (tem_mais(total)) throw ErroFonteCorpo(texto_tamanho_mudou(total));
    return 0;
  }
  const std::size_t pedir = static_cast<std::size_t>(std::min<std::uint64_t>(max, resta));
  ssize_t n;
  do {
    // pread reads at the explicit offset lidos_, so the descriptor's own position is never used.
    // The call is retried when a signal interrupts it.
    n = ::pread(fd_, destino, pedir, static_cast<off_t>(lidos_));
  } while (n < 0 && errno == EINTR);
  if (n < 0) throw ErroFonteCorpo(std::strerror(errno));
  // End of file before total means the file became shorter than the announced length.
  if (n == 0) throw ErroFonteCorpo(texto_tamanho_mudou(total));  // shorter than announced
  lidos_ += static_cast<std::uint64_t>(n);
  // The announced length is complete: one more byte means the file grew,
  // and a storage that stops at Content-Length would keep a cut copy of
  // something that is no longer this file.
  if (lidos_ == total && tem_mais(total)) throw ErroFonteCorpo(texto_tamanho_mudou(total));
  return static_cast<std::size_t>(n);
}

// Tries to read one byte at offset depois_de. Any byte read means the file extends past that
// offset.
bool ArquivoEnvio::tem_mais(std::uint64_t depois_de) {
  char b;
  ssize_t n;
  do {
    n = ::pread(fd_, &b, 1, static_cast<off_t>(depois_de));
  } while (n < 0 && errno == EINTR);
  if (n < 0) throw ErroFonteCorpo(std::strerror(errno));
  return n > 0;
}

// ---- requests ------------------------------------------------------------

std::unique_ptr<ClienteHttp> criar_cliente_upload(std::chrono::milliseconds tempo_limite) {
  ConfigClienteHttp c;
  c.tempo_limite = tempo_limite;
  // The connect time-out is fixed at TIMEOUT_CONEXAO_UPLOAD, while only the whole-request limit
  // comes from the caller.
  c.tempo_conexao = std::chrono::duration_cast<std::chrono::milliseconds>(TIMEOUT_CONEXAO_UPLOAD);
  return std::make_unique<ClienteHttp>(c);
}

std::string causa_erro_cliente(const ErroClienteHttp& e) {
  std::string_view t = e.what();
  constexpr std::string_view prefixo = "Erro ao criar cliente HTTP compartilhado: ";
  // Removes the prefix only when the message starts with it; any other text is returned unchanged.
  if (t.substr(0, prefixo.size()) == prefixo) t.remove_prefix(prefixo.size());
  return std::string(t);
}

std::string Troca::texto() const {
  const auto* r = std::get_if<RespostaHttp>(&resultado);
  // An empty text when the exchange failed before a RespostaHttp existed.
  if (!r) return {};
  return decodificar_corpo(r->corpo, r->cabeca.valor("content-type"));
}

// Status 0 stands for "no head received".
std::string Troca::status() const { return texto_status_http(cabeca ? cabeca->status : 0); }

Troca trocar(ClienteHttp& cliente, PedidoHttp pedido) {
  // This placeholder failure is overwritten by executar's result.
  Troca t{std::nullopt, FalhaHttp{EtapaFalhaHttp::Envio, ""}};
  // Keeps the head as soon as it arrives, so a status is still known when reading the body fails
  // later.
  pedido.ao_receber_cabeca = [&t](const CabecaHttp& c) { t.cabeca = c; };
  t.resultado = cliente.executar(pedido);
  // On success the response's own head replaces the one captured by the callback.
  if (auto* r = std::get_if<RespostaHttp>(&t.resultado)) t.cabeca = r->cabeca;
  return t;
}

PedidoHttp pedido_api(AppHandle& app, const std::string& url, const std::string& corpo_json) {
  PedidoHttp p;
  p.metodo = "POST";
  p.url = url;
  p.corpo = corpo_json;
  p.tipo_corpo = "application/json";
  // The cookie is read from storage at each call, and the header is sent only when a cookie
  // exists.
  if (auto cookie = carregar_cookie(app)) p.cabecalhos_origem.push_back("cookie: " + *cookie);
  return p;
}

std::string mensagem_json(const std::exception& e) {
  std::string m = e.what();
  // Strips a leading "[...] " tag only when the message begins with '['. For example, "[x.y] bad
  // token" becomes "bad token".
  if (!m.empty() && m[0] == '[') {
    auto f = m.find("] ");
    if (f != std::string::npos) m = m.substr(f + 2);
  }
  return m;
}

Json analisar_json(const std::string& texto) {
  // Rejects input that json_caro_demais reports as too costly before any parsing, using its
  // message as the error.
  if (auto caro = json_caro_demais(texto)) throw std::runtime_error(*caro);
  std::string legivel = texto;
  (void)trocar_substitutos_soltos(legivel);  // a lone surrogate escape is no failure
  try {
    return Json::parse(legivel);
  } catch (const Json::exception& e) {
    throw std::runtime_error(mensagem_json(e));
  }
}

EnderecoUpload pedir_endereco_upload(ClienteHttp& cliente, AppHandle& app, const std::string& url,
                                     const std::string& corpo_json) {
  EnderecoUpload r;
  Troca t = trocar(cliente, pedido_api(app, url, corpo_json));
  // The checks run in order: no head at all, then a status outside 2xx, then a 2xx whose body
  // failed to arrive, and only then JSON parsing.
  if (!t.cabeca) {
    r.erro = "Erro ao pedir URL de upload: " + std::get<FalhaHttp>(t.resultado).mensagem;
  } else if (!t.sucesso()) {
    r.erro = "Servidor retornou status " + t.status() + ": " + t.texto();
  } else if (auto* f = std::get_if<FalhaHttp>(&t.resultado)) {
    r.erro = "Erro ao parsear resposta: " + f->mensagem;
  } else {
    try {
      r.resposta = analisar_json(t.texto());
    } catch (const std::exception& e) {
      r.erro = "Erro ao parsear resposta: " + std::string(e.what());
    }
  }
  return r;
}

std::optional<std::string> membro_texto(const Json& objeto, const char* chave) {
  // Returns none for a non-object answer such as an array or null, as well as for a missing or
  // non-text member.
  if (!objeto.is_object()) return std::nullopt;
  auto it = objeto.find(chave);
  if (it == objeto.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool valor_cabecalho_valido(std::string_view v) {
  // Rejects C0 controls other than tab, and DEL. Bytes of 0x80 and above pass, so UTF-8 text is
  // accepted.
  for (unsigned char c : v)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  return true;
}

}  // namespace corvanta
