#include "lib/api_request.hpp"

#include <glib.h>

#include <cerrno>
#include <stdexcept>

#include "lib/app_handle.hpp"
#include "lib/cookie.hpp"
#include "lib/enderecos.hpp"
#include "lib/json_profundidade.hpp"
#include "lib/json_substitutos.hpp"

namespace corvanta {

// ---- the request record --------------------------------------------------

static std::string texto_do_campo(const Json& v) {
  if (!v.is_string()) throw std::invalid_argument("invalid type: " + descrever_json(v) + ", expected a string");
  return v.get<std::string>();
}

static std::optional<Json> corpo_do_campo(const Json& v) {
  if (v.is_null()) return std::nullopt;
  return v;
}

ApiRequest ler_api_request(const Json& v) {
  ApiRequest r;
  if (v.is_object()) {
    bool tem_metodo = false, tem_caminho = false;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "method") {
        r.method = texto_do_campo(it.value());
        tem_metodo = true;
      } else if (it.key() == "path") {
        r.path = texto_do_campo(it.value());
        tem_caminho = true;
      } else if (it.key() == "body") {
        r.body = corpo_do_campo(it.value());
      }
    }
    if (!tem_metodo) throw std::invalid_argument("missing field `method`");
    if (!tem_caminho) throw std::invalid_argument("missing field `path`");
    return r;
  }
  if (v.is_array()) {
    const auto n = v.size();
    if (n < 2)
      throw std::invalid_argument("invalid length " + std::to_string(n) +
                                  ", expected struct ApiRequest with 3 elements");
    if (n > 3)
      throw std::invalid_argument("invalid length " + std::to_string(n) + ", expected fewer elements in array");
    r.method = texto_do_campo(v[0]);
    r.path = texto_do_campo(v[1]);
    if (n == 3) r.body = corpo_do_campo(v[2]);
    return r;
  }
  throw std::invalid_argument("invalid type: " + descrever_json(v) + ", expected struct ApiRequest");
}

JsonOrdenado ApiResponse::para_json() const {
  JsonOrdenado o = JsonOrdenado::object();
  o["status"] = status;
  o["data"] = JsonOrdenado(data);
  return o;
}

// ---- pieces of the call --------------------------------------------------

static std::string aparar_ascii(std::string_view s) {
  auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && branco(s.front())) s.remove_prefix(1);
  while (!s.empty() && branco(s.back())) s.remove_suffix(1);
  return std::string(s);
}

std::optional<std::string> cookie_da_resposta(const CabecaHttp& cabeca) {
  for (const auto& v : cabeca.valores("set-cookie")) {
    bool visivel = true;
    for (unsigned char c : v)
      if (c != '\t' && (c < 0x20 || c > 0x7E)) { visivel = false; break; }
    if (!visivel) continue;
    return aparar_ascii(std::string_view(v).substr(0, v.find(';')));
  }
  return std::nullopt;
}

static std::string parametro_charset(const std::string& tipo) {
  size_t pos = tipo.find(';');
  while (pos != std::string::npos) {
    size_t prox = tipo.find(';', pos + 1);
    std::string par = tipo.substr(pos + 1, prox == std::string::npos ? std::string::npos : prox - pos - 1);
    size_t igual = par.find('=');
    if (igual != std::string::npos) {
      std::string nome = aparar_ascii(par.substr(0, igual));
      for (char& c : nome) c = static_cast<char>(g_ascii_tolower(c));
      if (nome == "charset") {
        std::string valor = aparar_ascii(par.substr(igual + 1));
        if (valor.size() >= 2 && valor.front() == '"' && valor.back() == '"') valor = valor.substr(1, valor.size() - 2);
        for (char& c : valor) c = static_cast<char>(g_ascii_tolower(c));
        return valor;
      }
    }
    pos = prox;
  }
  return {};
}

static std::string utf8_substituindo(const char* p, size_t n) {
  if (g_utf8_validate(p, static_cast<gssize>(n), nullptr)) return std::string(p, n);
  gchar* v = g_utf8_make_valid(p, static_cast<gssize>(n));
  std::string s(v);
  g_free(v);
  return s;
}

// Converts to UTF-8; every byte the charset cannot decode becomes U+FFFD.
// Nullopt when the charset is unknown.
static std::optional<std::string> converter(const char* p, size_t n, const char* de) {
  gsize lidos = 0, escritos = 0;
  GError* e = nullptr;
  gchar* r = g_convert(p, static_cast<gssize>(n), "UTF-8", de, &lidos, &escritos, &e);
  if (r) {
    std::string s(r, escritos);
    g_free(r);
    return s;
  }
  bool sem_conversao = e && e->domain == G_CONVERT_ERROR && e->code == G_CONVERT_ERROR_NO_CONVERSION;
  g_clear_error(&e);
  if (sem_conversao) return std::nullopt;

  GIConv cd = g_iconv_open("UTF-8", de);
  if (cd == reinterpret_cast<GIConv>(-1)) return std::nullopt;
  std::string s;
  gchar* ent = const_cast<gchar*>(p);
  gsize resta = n;
  char buf[4096];
  while (resta > 0) {
    gchar* sai = buf;
    gsize livre = sizeof buf;
    gsize rc = g_iconv(cd, &ent, &resta, &sai, &livre);
    s.append(buf, static_cast<size_t>(sai - buf));
    if (rc != static_cast<gsize>(-1)) continue;
    if (errno == E2BIG) continue;
    s += "\xEF\xBF\xBD";
    if (errno != EILSEQ) break;  // incomplete sequence at the end
    ++ent;
    --resta;
    g_iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  gchar* sai = buf;
  gsize livre = sizeof buf;
  g_iconv(cd, nullptr, nullptr, &sai, &livre);
  s.append(buf, static_cast<size_t>(sai - buf));
  g_iconv_close(cd);
  return s;
}

std::string decodificar_corpo(const std::string& bytes, const std::optional<std::string>& tipo_conteudo) {
  const char* p = bytes.data();
  const size_t n = bytes.size();
  auto comeca = [&](std::string_view bom) { return std::string_view(p, n).substr(0, bom.size()) == bom; };
  if (comeca("\xEF\xBB\xBF")) return utf8_substituindo(p + 3, n - 3);
  if (comeca("\xFE\xFF")) return converter(p + 2, n - 2, "UTF-16BE").value_or("");
  if (comeca("\xFF\xFE")) return converter(p + 2, n - 2, "UTF-16LE").value_or("");

  std::string cs = tipo_conteudo ? parametro_charset(*tipo_conteudo) : "";
  if (cs.empty() || cs == "utf-8" || cs == "utf8" || cs == "unicode-1-1-utf-8") return utf8_substituindo(p, n);
  // As browsers do, the Latin-1 and ASCII labels mean windows-1252.
  if (cs == "iso-8859-1" || cs == "latin1" || cs == "l1" || cs == "iso8859-1" || cs == "us-ascii" ||
      cs == "ascii" || cs == "iso_8859-1" || cs == "cp1252")
    cs = "windows-1252";
  auto r = converter(p, n, cs.c_str());
  if (r) return utf8_substituindo(r->data(), r->size());
  return utf8_substituindo(p, n);
}

static std::string inicio_em_caracteres(const std::string& t, size_t caracteres) {
  const char* p = t.data();
  const char* fim = t.data() + t.size();
  for (size_t i = 0; i < caracteres && p < fim; ++i) p = g_utf8_next_char(p);
  if (p > fim) p = fim;
  return std::string(t.data(), p);
}

static std::string mensagem_parse(const Json::exception& e) {
  std::string m = e.what();
  if (!m.empty() && m[0] == '[') {
    auto f = m.find("] ");
    if (f != std::string::npos) m = m.substr(f + 2);
  }
  return m;
}

// The path must stay a path of the web API: "/" first (never "//", which
// some parsers read as another host), no blank and no control character.
static bool caminho_seguro(const std::string& caminho) {
  if (caminho.empty() || caminho[0] != '/') return false;
  if (caminho.size() > 1 && caminho[1] == '/') return false;
  for (unsigned char c : caminho)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

// Bytes outside ASCII go out percent-encoded, as URL parsers write them.
static std::string codificar_nao_ascii(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string r;
  r.reserve(s.size());
  for (unsigned char c : s) {
    if (c < 0x80) {
      r += static_cast<char>(c);
    } else {
      r += '%';
      r += hex[c >> 4];
      r += hex[c & 15];
    }
  }
  return r;
}

static bool metodo_aceito(const std::string& m) {
  return m == "GET" || m == "POST" || m == "PUT" || m == "PATCH" || m == "DELETE";
}

AmbienteApi ambiente_api_padrao() {
  return AmbienteApi{url_api(), [] () -> ClienteHttp& { return CLIENTE_HTTP.obter(); }};
}

Resposta api_request(const ApiRequest& pedido, AppHandle& app, const AmbienteApi& ambiente) {
  // 1. The shared client.
  ClienteHttp* cliente = nullptr;
  try {
    cliente = &ambiente.cliente();
  } catch (const ErroClienteHttp& e) {
    return Resposta::erro(e.what());
  }

  // 2. The address: the origin followed by the path as it stands.
  const std::string url = ambiente.base + codificar_nao_ascii(pedido.path);

  // 3. The method, upper-cased with the full Unicode mapping.
  gchar* alto = g_utf8_strup(pedido.method.c_str(), static_cast<gssize>(pedido.method.size()));
  std::string metodo(alto);
  g_free(alto);
  if (!metodo_aceito(metodo)) return Resposta::erro("Método HTTP não suportado: " + metodo);

  // The login cookie goes to the web API's own origin only.
  auto origem_api = origem_url(ambiente.base);
  if (!caminho_seguro(pedido.path) || !origem_api || origem_url(url) != origem_api)
    return Resposta::erro(
        "Erro na requisição: caminho recusado: deve começar com \"/\" (não \"//\"), sem espaços nem "
        "caracteres de controle, e ficar na origem da API");

  PedidoHttp http;
  http.metodo = metodo;
  http.url = url;
  // 5. Body: compact JSON, keys sorted.
  if (pedido.body) {
    http.corpo = pedido.body->dump();
    http.tipo_corpo = "application/json";
  }
  // 6. Cookie.
  if (auto cookie = carregar_cookie(app)) http.cabecalhos_origem.push_back("cookie: " + *cookie);
  // 9. The cookie the answer sets is stored before its body is read. It is
  // the web API's login: an answer that a redirect fetched from another
  // origin does not get to set it.
  http.ao_receber_cabeca = [&app, &origem_api](const CabecaHttp& cabeca) {
    if (origem_url(cabeca.url) != origem_api) return;
    if (auto novo = cookie_da_resposta(cabeca)) salvar_cookie(app, *novo);
  };

  // 7. Send and wait for the head; 10. read the body.
  ResultadoHttp r = cliente->executar(http);
  if (auto* falha = std::get_if<FalhaHttp>(&r)) {
    const char* prefixo = falha->etapa == EtapaFalhaHttp::Envio ? "Erro na requisição: " : "Erro ao ler resposta: ";
    return Resposta::erro(prefixo + falha->mensagem);
  }
  auto& resposta = std::get<RespostaHttp>(r);
  const std::uint16_t status = resposta.cabeca.status;
  std::string texto = decodificar_corpo(resposta.corpo, resposta.cabeca.valor("content-type"));

  // 11. Parse.
  auto erro_parse = [&](const std::string& m) {
    return Resposta::erro("Erro ao parsear resposta: " + m + " (status: " + std::to_string(status) +
                          ", corpo: " + inicio_em_caracteres(texto, 200) + ")");
  };
  ApiResponse api;
  api.status = status;
  // The JSON writer recurses, and each parsed value costs a hundred bytes
  // and more: an answer nested too deep, or holding more values than any
  // real one, is refused before anything is built.
  if (auto caro = json_caro_demais(texto)) return erro_parse(*caro);
  // A lone surrogate escape is read as the page's JSON.parse reads it, not
  // as a failure of the whole answer.
  (void)trocar_substitutos_soltos(texto);
  try {
    api.data = Json::parse(texto);
  } catch (const Json::exception& e) {  // parse errors, numbers out of range
    return erro_parse(mensagem_parse(e));
  }
  // 12. Any status.
  return Resposta::valor(api.para_json());
}

Comando comando_api_request() {
  return Comando{"api_request", TipoComando::Lento, [](const Argumentos& a, AppHandle& app) {
                   const Json& v = a.bruto("request");
                   ApiRequest pedido;
                   try {
                     pedido = ler_api_request(v);
                   } catch (const std::invalid_argument& e) {
                     a.falhar("request", e.what());
                   }
                   return api_request(pedido, app, ambiente_api_padrao());
                 }};
}

}  // namespace corvanta
