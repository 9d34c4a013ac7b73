// The web-API proxy: the page hands over a method, a path and an optional
// JSON body; the command adds the web API's origin and the login cookie,
// keeps the cookie the answer sets, and answers the status with the parsed
// JSON body (any status: 4xx and 5xx are answers, not failures).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "lib/command.hpp"
#include "lib/http_client.hpp"

namespace corvanta {

class AppHandle;

struct ApiRequest {
  std::string method;
  std::string path;
  std::optional<Json> body;  // JSON null reads as none
};

// Reads the record from the value under "request": an object {method,
// path, body?} or an array [method, path, body?]. Throws
// std::invalid_argument with the JSON reader's message ("missing field
// `method`", "invalid type: integer `5`, expected a string", "invalid
// length 1, expected struct ApiRequest with 3 elements", ...).
ApiRequest ler_api_request(const Json& v);

struct ApiResponse {
  std::uint16_t status = 0;
  Json data;
  // {"status":...,"data":...}, in that order.
  JsonOrdenado para_json() const;
};

// What api_request reaches beyond its arguments; the command uses URL_API
// and CLIENTE_HTTP, tests a loopback origin and a client of their own.
struct AmbienteApi {
  std::string base;                       // the web API's origin, no trailing slash
  std::function<ClienteHttp&()> cliente;  // throws ErroClienteHttp
};
AmbienteApi ambiente_api_padrao();

// The whole proxy call: an ApiResponse, or one of the error texts
// "Erro ao criar cliente HTTP compartilhado: ...", "Método HTTP não
// suportado: ...", "Erro na requisição: ...", "Erro ao ler resposta: ...",
// "Erro ao parsear resposta: ... (status: N, corpo: ...)".
Resposta api_request(const ApiRequest& pedido, AppHandle& app, const AmbienteApi& ambiente);

// The body of an answer as text: the charset its content type names (a
// byte-order mark wins; UTF-8 when none is named or the name is unknown),
// malformed sequences replaced with U+FFFD.
std::string decodificar_corpo(const std::string& bytes, const std::optional<std::string>& tipo_conteudo);

// The cookie an answer sets: the first Set-Cookie value made only of
// visible ASCII, blanks and tabs, cut at its first ";" and trimmed (empty:
// clear the stored cookie). None: leave the stored cookie as it is.
std::optional<std::string> cookie_da_resposta(const CabecaHttp& cabeca);

// The command entry: `api_request` {request: ApiRequest}, slow.
Comando comando_api_request();

}  // namespace corvanta
