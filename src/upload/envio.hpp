// Pieces shared by the two uploads (image and patch): each asks the web API
// for a pre-signed storage address with the login cookie, then streams a file
// that the player picked to that address with one PUT that carries no cookie.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "lib/command.hpp"
#include "lib/http_client.hpp"

namespace corvanta {

class AppHandle;

inline constexpr std::chrono::seconds TIMEOUT_CONEXAO_UPLOAD{30};

// Why a path the page sent is refused: the player never picked it.
inline constexpr std::string_view TEXTO_NAO_ESCOLHIDO = "o arquivo não foi escolhido pelo seletor de arquivos";
inline constexpr std::string_view TEXTO_NAO_REGULAR = "não é um arquivo comum";

// What an upload reaches beyond its arguments. The commands use URL_API and
// the steady clock; tests a loopback origin and a clock of their own.
struct AmbienteUpload {
  std::string base_api;  // origin of the web API, no trailing slash
  std::function<std::chrono::steady_clock::time_point()> agora;
};
AmbienteUpload ambiente_upload_padrao();

// The last component of `caminho` as the file name: trailing "/" and "."
// components are skipped; none for "", "/", a name ending in "..", or a
// name that is not valid UTF-8.
std::optional<std::string> nome_do_arquivo(std::string_view caminho);

// "… mudou de tamanho …": the file did not keep the length that was
// announced in Content-Length while it was sent.
std::string texto_tamanho_mudou(std::uint64_t esperado);

// A regular file opened for reading, read once from start to end as a body
// whose length was fixed before the request.
class ArquivoEnvio {
 public:
  ArquivoEnvio() = default;
  ArquivoEnvio(ArquivoEnvio&& o) noexcept;
  ArquivoEnvio& operator=(ArquivoEnvio&& o) noexcept;
  ~ArquivoEnvio();

  // Opens without following into a FIFO's wait or a device: a folder, a
  // device, a FIFO or a socket is refused with TEXTO_NAO_REGULAR; otherwise
  // the system's description of the failure.
  static std::variant<ArquivoEnvio, std::string> abrir(const std::string& caminho);

  // The file's length when it was opened.
  std::uint64_t tamanho() const { return tamanho_; }

  // The next bytes of a body of `total` bytes: at most `max` and never past
  // `total`. Throws ErroFonteCorpo with the system's text on a read error,
  // and with texto_tamanho_mudou when the file ends before `total` or still
  // has bytes after it.
  std::size_t ler(char* destino, std::size_t max, std::uint64_t total);

 private:
  bool tem_mais(std::uint64_t depois_de);
  int fd_ = -1;
  std::uint64_t tamanho_ = 0;
  std::uint64_t lidos_ = 0;
};

// An upload's own client: whole-request `tempo_limite`, connect time-out
// TIMEOUT_CONEXAO_UPLOAD. Throws ErroClienteHttp with the cause alone.
std::unique_ptr<ClienteHttp> criar_cliente_upload(std::chrono::milliseconds tempo_limite);
// The cause inside ErroClienteHttp, without the shared client's prefix.
std::string causa_erro_cliente(const ErroClienteHttp& e);

// One request and the head of its answer, when a head arrived (also when
// the body then failed).
struct Troca {
  std::optional<CabecaHttp> cabeca;
  ResultadoHttp resultado;
  bool sucesso() const { return cabeca && cabeca->status >= 200 && cabeca->status <= 299; }
  // The body as text (charset of its content type); empty when unread.
  std::string texto() const;
  // "404 Not Found"
  std::string status() const;
};
Troca trocar(ClienteHttp& cliente, PedidoHttp pedido);

// POST of a JSON body to the web API, with the login cookie (read now) as
// "cookie" when one is stored; the cookie never leaves the API's origin.
PedidoHttp pedido_api(AppHandle& app, const std::string& url, const std::string& corpo_json);

// The upload-address request: a POST of `corpo_json` to the web API with the
// login cookie. Its answer parsed, or `erro` with the text of the step that
// failed (no answer, a status outside 2xx, a body that is not JSON).
struct EnderecoUpload {
  Json resposta;
  std::optional<std::string> erro;
};
EnderecoUpload pedir_endereco_upload(ClienteHttp& cliente, AppHandle& app, const std::string& url,
                                     const std::string& corpo_json);
// A text member of an answer object (none when absent or not a text).
std::optional<std::string> membro_texto(const Json& objeto, const char* chave);

// The JSON reader's message without its "[json.exception...] " prefix.
std::string mensagem_json(const std::exception& e);
// Parses an answer body; nesting deeper than 128 levels is refused with
// "recursion limit exceeded" (so writing the value back can never exhaust
// the stack). Throws std::runtime_error with the message.
Json analisar_json(const std::string& texto);

// A header value the HTTP client can send as it stands: no control
// character other than a tab (a CR or LF would start another header).
bool valor_cabecalho_valido(std::string_view v);

}  // namespace corvanta
