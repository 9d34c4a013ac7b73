/*
 * Runs HTTP requests through libcurl and follows redirects by hand, so each hop is checked and
 * gets its own headers. ClienteHttp owns one share handle, which pools connections, DNS and TLS
 * sessions behind one mutex per data kind, and a pool of easy handles. executar takes a handle and
 * configures it afresh for every hop. The callbacks fill a Salto with that hop's head, body and
 * errors, and executar turns it into a RespostaHttp or a FalhaHttp. executar_so_2xx wraps executar
 * so that a status outside 2xx stops the transfer before its body.
 */
#include "lib/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>

namespace corvanta {

constinit ClienteHttpCompartilhado CLIENTE_HTTP;

ClienteHttp& ClienteHttpCompartilhado::obter() {
  return celula_.obter([] { return std::make_unique<ClienteHttp>(); });
}

// The cast to unsigned char keeps tolower defined for bytes above 127.
static std::string minusculas(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Names are compared exactly. The head parser stores them lowercased, so callers must pass
// lowercase names.
std::vector<std::string> CabecaHttp::valores(std::string_view nome) const {
  std::vector<std::string> r;
  for (const auto& [n, v] : cabecalhos)
    if (n == nome) r.push_back(v);
  return r;
}

std::optional<std::string> CabecaHttp::valor(std::string_view nome) const {
  for (const auto& [n, v] : cabecalhos)
    if (n == nome) return v;
  return std::nullopt;
}

std::optional<OrigemUrl> origem_url(const std::string& url) {
  CURLU* h = curl_url();
  if (!h) return std::nullopt;
  std::optional<OrigemUrl> r;
  if (curl_url_set(h, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char *esquema = nullptr, *host = nullptr, *porta = nullptr, *usuario = nullptr, *senha = nullptr;
    bool ok = curl_url_get(h, CURLUPART_SCHEME, &esquema, 0) == CURLUE_OK &&
              curl_url_get(h, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
              curl_url_get(h, CURLUPART_PORT, &porta, CURLU_DEFAULT_PORT) == CURLUE_OK &&
              curl_url_get(h, CURLUPART_USER, &usuario, 0) == CURLUE_NO_USER &&
              curl_url_get(h, CURLUPART_PASSWORD, &senha, 0) == CURLUE_NO_PASSWORD;
    if (ok) {
      OrigemUrl o{minusculas(esquema), minusculas(host), porta};
      if (o.esquema == "http" || o.esquema == "https") r = o;
    }
    curl_free(esquema);
    curl_free(host);
    curl_free(porta);
    curl_free(usuario);
    curl_free(senha);
  }
  curl_url_cleanup(h);
  return r;
}

// ---- the client ----------------------------------------------------------

struct ClienteHttp::Estado {
  CURLSH* share = nullptr;
  std::mutex travas[CURL_LOCK_DATA_LAST];
  // Easy handles between requests: reusing one saves building it (and the
  // private multi handle libcurl keeps inside it) on every request.
  std::mutex m_livres;
  std::vector<CURL*> livres;

  // Reuses the most recently returned handle; with the pool empty it builds a new one, which may
  // be null.
  CURL* pegar() {
    {
      std::lock_guard<std::mutex> l(m_livres);
      if (!livres.empty()) {
        CURL* e = livres.back();
        livres.pop_back();
        return e;
      }
    }
    return curl_easy_init();
  }
  void devolver(CURL* e) {
    std::lock_guard<std::mutex> l(m_livres);
    // At most 16 idle handles are kept; any handle beyond that is cleaned up at once.
    if (livres.size() < 16) {
      livres.push_back(e);
      return;
    }
    curl_easy_cleanup(e);
  }
};

// libcurl calls these around each use of shared data. Each data kind has its own mutex, taken
// exclusively whatever access is requested.
static void travar(CURL*, curl_lock_data dado, curl_lock_access, void* ud) {
  static_cast<ClienteHttp::Estado*>(ud)->travas[dado].lock();
}
static void destravar(CURL*, curl_lock_data dado, void* ud) {
  static_cast<ClienteHttp::Estado*>(ud)->travas[dado].unlock();
}

static const char* const PREFIXO_ERRO_CLIENTE = "Erro ao criar cliente HTTP compartilhado: ";

ClienteHttp::ClienteHttp(ConfigClienteHttp config) : config_(config), estado_(std::make_unique<Estado>()) {
  // The init runs once per process and its result is kept, so after a failure every later
  // construction throws the same error.
  static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (global != CURLE_OK) throw ErroClienteHttp(PREFIXO_ERRO_CLIENTE + std::string(curl_easy_strerror(global)));
  CURLSH* sh = curl_share_init();
  if (!sh) throw ErroClienteHttp(PREFIXO_ERRO_CLIENTE + std::string("curl_share_init falhou"));
  CURLSHcode rc = CURLSHE_OK;
  // Stops at the first failing option, so rc names that option; the share is then freed before the
  // throw.
  auto definir = [&](CURLSHoption o, auto v) {
    if (rc == CURLSHE_OK) rc = curl_share_setopt(sh, o, v);
  };
  definir(CURLSHOPT_USERDATA, static_cast<void*>(estado_.get()));
  definir(CURLSHOPT_LOCKFUNC, travar);
  definir(CURLSHOPT_UNLOCKFUNC, destravar);
  definir(CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
  definir(CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  definir(CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
  if (rc != CURLSHE_OK) {
    curl_share_cleanup(sh);
    throw ErroClienteHttp(PREFIXO_ERRO_CLIENTE + std::string(curl_share_strerror(rc)));
  }
  estado_->share = sh;
}

ClienteHttp::~ClienteHttp() {
  if (!estado_) return;
  for (CURL* e : estado_->livres) curl_easy_cleanup(e);
  if (estado_->share) curl_share_cleanup(estado_->share);
}

namespace {

// Only these statuses are followed; 300 and 304 end the request as the final answer.
bool eh_redirecionamento(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string_view aparar(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// What one hop collects while libcurl runs it.
struct Salto {
  CURL* easy = nullptr;
  const PedidoHttp* pedido = nullptr;
  std::string url;
  CabecaHttp cabeca;
  bool cabeca_final = false;  // the head of the answer that ends the request is complete
  bool redirecionamento = false;  // a 3xx with a Location: followed once libcurl resolves it
  std::string corpo;
  std::exception_ptr erro;    // thrown by ao_receber_cabeca or a body source
  std::optional<std::string> erro_fonte;  // ErroFonteCorpo of the body source
  std::uint64_t lidos_fonte = 0;          // bytes taken from the body source
  bool grande_demais = false;             // the body passed pedido->limite_corpo
};

bool cabe_no_limite(Salto& s, std::uint64_t tamanho) {
  if (tamanho <= s.pedido->limite_corpo) return true;
  s.grande_demais = true;
  return false;
}

void cabeca_final(Salto& s) {
  s.cabeca.url = s.url;
  s.cabeca_final = true;
  if (s.pedido->ao_receber_cabeca) s.pedido->ao_receber_cabeca(s.cabeca);
}

// libcurl passes one header line per call. A status line starts a fresh head, and a blank line
// ends it. A 1xx head is skipped. A redirect with a non-empty Location is marked to be followed,
// unless the body is streamed. Any other head becomes the final one. Returning 0 makes libcurl
// abort the transfer.
size_t ao_cabecalho(char* buf, size_t tam, size_t n, void* ud) {
  auto* s = static_cast<Salto*>(ud);
  const size_t total = tam * n;
  if (s->cabeca_final || s->redirecionamento) return total;  // trailers
  std::string_view linha(buf, total);
  try {
    if (linha.substr(0, 5) == "HTTP/") {
      s->cabeca = CabecaHttp{};
      auto esp = linha.find(' ');
      unsigned status = 0;
      // Reads up to three digits after the first space, so "HTTP/1.1 404 Not Found" gives 404 and
      // a line without a space gives 0.
      for (size_t i = esp + 1; esp != std::string_view::npos && i < linha.size() && i < esp + 4; ++i) {
        if (linha[i] < '0' || linha[i] > '9') break;
        status = status * 10 + static_cast<unsigned>(linha[i] - '0');
      }
      s->cabeca.status = static_cast<std::uint16_t>(status);
      return total;
    }
    std::string_view conteudo = aparar(linha);
    if (conteudo.empty()) {  // end of one head
      if (s->cabeca.status < 200) return total;  // interim answer (100 Continue)
      auto destino = s->cabeca.valor("location");
      if (eh_redirecionamento(s->cabeca.status) && destino && !destino->empty() && !s->pedido->fonte_corpo) {
        s->redirecionamento = true;
        return total;
      }
      cabeca_final(*s);
      // An announced length above the limit is refused before any byte.
      auto cl = s->pedido->metodo == "HEAD" ? std::nullopt : s->cabeca.valor("content-length");
      if (cl) {
        std::uint64_t n = 0;
        // Nineteen digits always fit in 64 bits, so n cannot wrap. A non-numeric value is ignored
        // here, and the limit is then enforced as body bytes arrive.
        bool numero = !cl->empty() && cl->size() <= 19;
        for (char c : *cl) {
          if (c < '0' || c > '9') numero = false;
          else n = n * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (numero && !cabe_no_limite(*s, n)) return 0;
      }
      return total;
    }
    if ((linha[0] == ' ' || linha[0] == '\t') && !s->cabeca.cabecalhos.empty()) {  // folded line
      s->cabeca.cabecalhos.back().second.append(" ").append(conteudo);
      return total;
    }
    auto dp = conteudo.find(':');
    if (dp == std::string_view::npos) return total;
    s->cabeca.cabecalhos.emplace_back(minusculas(aparar(conteudo.substr(0, dp))),
                                      std::string(aparar(conteudo.substr(dp + 1))));
    return total;
  } catch (...) {
    // Exceptions must not unwind through libcurl's C frames, so they are stored here and rethrown
    // by executar.
    s->erro = std::current_exception();
    return 0;  // aborts the transfer
  }
}

size_t ao_corpo(char* buf, size_t tam, size_t n, void* ud) {
  auto* s = static_cast<Salto*>(ud);
  if (s->cabeca_final || s->redirecionamento) {
    // The size is checked before each append, so the limit also holds for bodies sent without
    // Content-Length. Bytes arriving before the final or redirect head are passed over.
    if (!cabe_no_limite(*s, static_cast<std::uint64_t>(s->corpo.size()) + tam * n)) return 0;
    try {
      s->corpo.append(buf, tam * n);
    } catch (...) {
      s->erro = std::current_exception();
      return 0;
    }
  }
  return tam * n;
}

// An ErroFonteCorpo becomes a send failure carrying its message; any other exception is stored and
// rethrown by executar.
size_t ao_ler_corpo(char* buf, size_t tam, size_t n, void* ud) {
  auto* s = static_cast<Salto*>(ud);
  try {
    std::size_t lidos = s->pedido->fonte_corpo->ler(buf, tam * n);
    s->lidos_fonte += lidos;
    return lidos;
  } catch (const ErroFonteCorpo& e) {
    s->erro_fonte = e.what();
  } catch (...) {
    s->erro = std::current_exception();
  }
  return CURL_READFUNC_ABORT;
}

// A streamed body can be read once: libcurl may only "rewind" it before the
// first byte has been taken from it.
int ao_buscar_corpo(void* ud, curl_off_t deslocamento, int origem) {
  auto* s = static_cast<Salto*>(ud);
  return (deslocamento == 0 && origem == SEEK_SET && s->lidos_fonte == 0) ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_CANTSEEK;
}

struct ListaCabecalhos {
  curl_slist* l = nullptr;
  ~ListaCabecalhos() { curl_slist_free_all(l); }
  void add(const std::string& s) {
    // On failure curl_slist_append leaves the old list intact, and the destructor still frees it.
    curl_slist* n = curl_slist_append(l, s.c_str());
    if (!n) throw std::bad_alloc();
    l = n;
  }
};

// Adds the error buffer's detail only when it says more than libcurl's generic text for rc.
std::string descricao(CURLcode rc, const char* buf) {
  std::string d = curl_easy_strerror(rc);
  if (buf && *buf) {
    std::string_view b = aparar(buf);
    if (!b.empty() && b != d) d.append(" (").append(b).append(")");
  }
  return d;
}

}  // namespace

ResultadoHttp ClienteHttp::executar(const PedidoHttp& pedido) {
  using Relogio = std::chrono::steady_clock;
  // One deadline covers all hops. With a 30 s limit and a first hop that takes 12 s, the second
  // hop gets 18 s.
  const auto prazo = Relogio::now() + config_.tempo_limite;

  auto origem = origem_url(pedido.url);
  std::string url = pedido.url;
  std::string metodo = pedido.metodo;
  std::optional<std::string> corpo = pedido.corpo;
  // Origin-bound headers go only to hops whose origin equals the first URL's. Once a hop leaves
  // that origin, com_credenciais stays false, so coming back later does not restore them.
  bool com_credenciais = origem.has_value();

  CURL* easy = estado_->pegar();
  if (!easy) return FalhaHttp{EtapaFalhaHttp::Envio, "curl_easy_init falhou"};
  // On every exit the handle is reset, which drops its pointers into this call's locals, and then
  // returned to the pool.
  struct Devolver {
    Estado* estado;
    CURL* e;
    ~Devolver() {
      curl_easy_reset(e);  // drops every pointer into this request
      estado->devolver(e);
    }
  } devolver{estado_.get(), easy};

  for (int saltos = 0;; ++saltos) {
    auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(prazo - Relogio::now());
    if (resta.count() <= 0) return FalhaHttp{EtapaFalhaHttp::Envio, curl_easy_strerror(CURLE_OPERATION_TIMEDOUT)};

    // Reset on every hop, so no method, body or upload option carries over from the previous hop.
    curl_easy_reset(easy);
    Salto salto;
    salto.easy = easy;
    salto.pedido = &pedido;
    salto.url = url;
    char erro[CURL_ERROR_SIZE] = {0};

    ListaCabecalhos cab;
    for (const auto& c : pedido.cabecalhos) cab.add(c);
    if (com_credenciais && origem_url(url) == origem)
      for (const auto& c : pedido.cabecalhos_origem) cab.add(c);
    else
      com_credenciais = false;
    // An empty "Expect:" keeps libcurl from sending "Expect: 100-continue" before a body.
    cab.add("Expect:");

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_SHARE, estado_->share);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by this loop, not by libcurl.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Through a proxy from the environment, the proxy's own answer to
    // CONNECT ("200 Connection established") is not the server's head: it
    // must never count as the answer nor set anything from it.
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(resta.count()));
    if (config_.tempo_conexao)
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(config_.tempo_conexao->count()));
    curl_easy_setopt(easy, CURLOPT_MAXCONNECTS, config_.max_conexoes_ociosas);
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, static_cast<long>(config_.ocioso_max.count()));
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPIDLE, static_cast<long>(config_.keepalive_ocioso.count()));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, ao_cabecalho);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &salto);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, ao_corpo);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &salto);

    // In libcurl's header list, "Name;" sends the header with an empty value and "Name:" removes
    // it. So an empty tipo_corpo sends an empty Content-Type.
    const std::string tipo =
        pedido.tipo_corpo.empty() ? std::string("Content-Type;") : "Content-Type: " + pedido.tipo_corpo;
    if (pedido.fonte_corpo) {
      cab.add(tipo);
      curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
      // Upload mode defaults to PUT, so any other method is named explicitly.
      if (metodo != "PUT") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, metodo.c_str());
      curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(pedido.fonte_corpo->tamanho));
      curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, static_cast<long>(pedido.fonte_corpo->pedaco));
      curl_easy_setopt(easy, CURLOPT_READFUNCTION, ao_ler_corpo);
      curl_easy_setopt(easy, CURLOPT_READDATA, &salto);
      curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, ao_buscar_corpo);
      curl_easy_setopt(easy, CURLOPT_SEEKDATA, &salto);
    } else if (corpo) {
      cab.add(tipo);
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, metodo.c_str());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corpo->size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, corpo->data());
    } else if (metodo == "GET") {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (metodo == "HEAD") {
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, metodo.c_str());
      if (metodo == "POST" || metodo == "PUT" || metodo == "PATCH") {
        // An empty body, announced as such, and no content type.
        cab.add("Content-Type:");
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
      }
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, cab.l);

    CURLcode rc = curl_easy_perform(easy);
    // Checked before rc: a size overrun or a stored exception is what made libcurl stop, and rc
    // would only report an aborted transfer.
    if (salto.grande_demais)
      return FalhaHttp{EtapaFalhaHttp::Leitura,
                       "corpo da resposta maior que o limite de " + std::to_string(pedido.limite_corpo) + " bytes"};
    // Only bad_alloc becomes a failure here. Any other stored exception, such as the one
    // executar_so_2xx throws, leaves executar, and the handle is still returned to the pool.
    if (salto.erro) {
      try {
        std::rethrow_exception(salto.erro);
      } catch (const std::bad_alloc&) {
        return FalhaHttp{salto.cabeca_final ? EtapaFalhaHttp::Leitura : EtapaFalhaHttp::Envio,
                         "memória insuficiente para a resposta"};
      }
    }
    if (salto.erro_fonte) return FalhaHttp{EtapaFalhaHttp::Envio, *salto.erro_fonte};
    if (rc != CURLE_OK) {
      return FalhaHttp{salto.cabeca_final ? EtapaFalhaHttp::Leitura : EtapaFalhaHttp::Envio, descricao(rc, erro)};
    }
    std::optional<std::string> destino;
    if (salto.redirecionamento) {
      char* d = nullptr;
      if (curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &d) == CURLE_OK && d) destino = d;
      // A Location libcurl cannot resolve: this answer is the last one.
      if (!destino) cabeca_final(salto);
    }
    if (salto.cabeca_final) return RespostaHttp{std::move(salto.cabeca), std::move(salto.corpo)};
    // The transfer ended with neither a final head nor a redirect to follow.
    if (!destino) return FalhaHttp{EtapaFalhaHttp::Envio, "resposta sem cabeçalho completo"};

    // With max_redirecionamentos 5, the sixth redirect fails: saltos is 5 at that point, and 6 >
    // 5.
    if (saltos + 1 > config_.max_redirecionamentos)
      return FalhaHttp{EtapaFalhaHttp::Envio, curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS)};
    // Each destination is checked anew, so a redirect to another scheme or to a URL with
    // credentials ends the request.
    if (!origem_url(*destino))
      return FalhaHttp{EtapaFalhaHttp::Envio, "redirecionamento para endereço não suportado: " + *destino};
    long s = salto.cabeca.status;
    // 301, 302 and 303 drop the body and switch to GET, while HEAD stays HEAD. 307 and 308 resend
    // the same method and body.
    if (s == 301 || s == 302 || s == 303) {
      corpo.reset();
      if (metodo != "GET" && metodo != "HEAD") metodo = "GET";
    }
    url = *destino;
  }
}

namespace {
// Thrown from the head callback to stop before the body.
struct StatusSemCorpo {
  std::uint16_t status;
};
}  // namespace

// The head callback throws for any status outside 200..299. ao_cabecalho stores the exception and
// aborts, executar rethrows it, and it is caught here. In that case only status_recusado is set
// and no body is read.
ResultadoSo2xx executar_so_2xx(ClienteHttp& cliente, PedidoHttp pedido) {
  pedido.ao_receber_cabeca = [](const CabecaHttp& c) {
    if (c.status < 200 || c.status > 299) throw StatusSemCorpo{c.status};
  };
  ResultadoSo2xx r;
  try {
    r.resultado = cliente.executar(pedido);
  } catch (const StatusSemCorpo& s) {
    r.status_recusado = s.status;
  }
  return r;
}

}  // namespace corvanta
