/*
 * Loads and saves the game configuration as a JSON file in the app-data folder. The private Leitor
 * parses the file text strictly by hand. It maps each key to one of five fields through
 * campo_por_nome and atribuir, and on a fault it throws ErroLeitura with a byte position that
 * descrever turns into a line and column. A second ler_config_jogo applies the same field rules to
 * a Json value that is already parsed. Saving builds the pretty text by hand in a fixed key order
 * and passes it to gravar_arquivo, while carregar_config returns the defaults when the file cannot
 * be stat'ed.
 */
#include "game/config_jogo.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "game/arquivos.hpp"
#include "game/texto.hpp"
#include "lib/enderecos.hpp"

namespace corvanta {
namespace fs = std::filesystem;

namespace {

const char* const ERRO_SEM_PASTA = "Não foi possível obter o diretório de dados do app";
const char* const NOME_ARQUIVO = "game-config.json";
// Deepest nesting allowed inside a value that is skipped or rejected; valor fails beyond it, which
// bounds its recursion.
constexpr int PROFUNDIDADE_MAXIMA = 128;

// The order of Campo is the element order of the array form and indexes NOMES. NENHUM serves both
// as the field count (5) and as "unknown key".
enum Campo { PASTA_JOGO, EXE_SELECIONADO, REALMLIST, IDIOMA, VERSAO_PATCH, NENHUM };
const char* const NOMES[] = {"pasta_jogo", "exe_selecionado", "realmlist", "idioma", "versao_patch"};

Campo campo_por_nome(std::string_view k) {
  for (int c = 0; c < NENHUM; ++c)
    if (k == NOMES[c]) return static_cast<Campo>(c);
  return NENHUM;
}

// Only these two fields may be null; the other three are plain strings.
bool eh_opcional(Campo c) { return c == PASTA_JOGO || c == EXE_SELECIONADO; }

// For the three required fields `v` must hold a value. campo and ler_campo pass nullopt only when
// eh_opcional(c) holds.
void atribuir(GameConfig& g, Campo c, std::optional<std::string> v) {
  switch (c) {
    case PASTA_JOGO: g.pasta_jogo = std::move(v); break;
    case EXE_SELECIONADO: g.exe_selecionado = std::move(v); break;
    case REALMLIST: g.realmlist = std::move(*v); break;
    case IDIOMA: g.idioma = std::move(*v); break;
    case VERSAO_PATCH: g.versao_patch = std::move(*v); break;
    case NENHUM: break;
  }
}

struct ErroLeitura {
  std::string mensagem;
  size_t pos;  // byte index of the offending character (size: end of text)
};

// A strict reader of the record's JSON text. Positions are turned into a
// line and a column (in characters) only when a fault is reported.
class Leitor {
 public:
  explicit Leitor(std::string_view s) : s_(s) {}

  // Accepts one top-level object or array, with white space around it. Anything else is read in
  // full only so that the error can name its type: `42` gives "invalid type: integer `42`,
  // expected struct GameConfig" at the start of the value.
  GameConfig registro() {
    GameConfig g;
    espacos();
    if (fim()) falhar("EOF while parsing a value", s_.size());
    if (s_[i_] == '{') {
      objeto(g);
    } else if (s_[i_] == '[') {
      lista(g);
    } else {
      size_t inicio = i_;
      std::string d = valor(0);
      falhar("invalid type: " + d + ", expected struct GameConfig", inicio);
    }
    espacos();
    if (!fim()) falhar("trailing characters", i_);
    return g;
  }

  std::string descrever(const ErroLeitura& e) const {
    size_t p = std::min(e.pos, s_.size());
    size_t linha = 1, inicio_linha = 0;
    for (size_t k = 0; k < p; ++k)
      if (s_[k] == '\n') { ++linha; inicio_linha = k + 1; }
    // At the end of the text or on a newline the position itself is not counted, so EOF reports
    // the column of the last character.
    size_t ate = (p < s_.size() && s_[p] != '\n') ? p + 1 : p;
    size_t coluna = 0;
    for (size_t k = inicio_linha; k < ate; ++k)
      if ((static_cast<unsigned char>(s_[k]) & 0xC0) != 0x80) ++coluna;
    return e.mensagem + " at line " + std::to_string(linha) + " column " + std::to_string(coluna);
  }

 private:
  bool fim() const { return i_ >= s_.size(); }
  // The exception unwinds the whole parse; ler_config_jogo catches it and is the only place that
  // turns it into text.
  [[noreturn]] void falhar(std::string m, size_t pos) { throw ErroLeitura{std::move(m), pos}; }

  void espacos() {
    while (!fim() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }

  void esperar(char c, const char* msg_eof, const char* msg) {
    if (fim()) falhar(msg_eof, s_.size());
    if (s_[i_] != c) falhar(msg, i_);
    ++i_;
  }

  void objeto(GameConfig& g) {
    ++i_;  // '{'
    // Marks the known fields already read so that duplicates are refused. Unknown keys are not
    // marked, so a repeated unknown key is accepted.
    bool visto[NENHUM] = {};
    espacos();
    // An empty `{}` leaves every field default-constructed (none and empty strings), not the
    // config_padrao values.
    if (!fim() && s_[i_] == '}') { ++i_; return; }
    for (;;) {
      espacos();
      if (fim()) falhar("EOF while parsing an object", s_.size());
      // A '}' where a key is due can only follow a comma, because the empty object was handled
      // above.
      if (s_[i_] != '"') falhar(s_[i_] == '}' ? "trailing comma" : "key must be a string", i_);
      size_t pos_chave = i_;
      std::string chave = texto();
      espacos();
      esperar(':', "EOF while parsing an object", "expected `:`");
      espacos();
      Campo c = campo_por_nome(chave);
      if (c == NENHUM) {
        // The value of an unknown key is still fully checked, then discarded.
        valor(0);
      } else {
        if (visto[c]) falhar("duplicate field `" + chave + "`", pos_chave);
        visto[c] = true;
        atribuir(g, c, campo(c));
      }
      espacos();
      if (fim()) falhar("EOF while parsing an object", s_.size());
      if (s_[i_] == ',') { ++i_; continue; }
      if (s_[i_] == '}') { ++i_; return; }
      falhar("expected `,` or `}`", i_);
    }
  }

  // Elements fill the fields by position in Campo order. With fewer than five, the rest keep their
  // defaults, and a sixth element is refused before it is read.
  void lista(GameConfig& g) {
    ++i_;  // '['
    espacos();
    if (!fim() && s_[i_] == ']') { ++i_; return; }
    int n = 0;
    for (;;) {
      espacos();
      if (fim()) falhar("EOF while parsing a list", s_.size());
      if (s_[i_] == ']') falhar("trailing comma", i_);
      // n reaches NENHUM (5) only as a sixth element starts, which is why the message names length
      // 6.
      if (n == NENHUM) falhar("invalid length 6, expected struct GameConfig with 5 elements", i_);
      Campo c = static_cast<Campo>(n++);
      atribuir(g, c, campo(c));
      espacos();
      if (fim()) falhar("EOF while parsing a list", s_.size());
      if (s_[i_] == ',') { ++i_; continue; }
      if (s_[i_] == ']') { ++i_; return; }
      falhar("expected `,` or `]`", i_);
    }
  }

  // One field's value: a string, or null for the two optional fields.
  std::optional<std::string> campo(Campo c) {
    if (fim()) falhar("EOF while parsing a value", s_.size());
    size_t inicio = i_;
    if (s_[i_] == '"') return texto();
    // A non-string value is consumed and described by valor. Null passes only for the optional
    // fields, so null for realmlist gives "invalid type: null, expected a string".
    std::string d = valor(0);
    if (d == "null" && eh_opcional(c)) return std::nullopt;
    falhar("invalid type: " + d + ", expected a string", inicio);
  }

  // Reads (and checks) any JSON value; returns how the reader names it.
  std::string valor(int profundidade) {
    // A top-level skipped value starts at depth 0 and each nested container adds one, so the 130th
    // level of nesting fails.
    if (profundidade > PROFUNDIDADE_MAXIMA) falhar("recursion limit exceeded", i_);
    if (fim()) falhar("EOF while parsing a value", s_.size());
    char c = s_[i_];
    // The decoded text is dumped with invalid UTF-8 replaced rather than throwing, so "abc" is
    // described as string "abc" in quotes.
    if (c == '"') return "string " + Json(texto()).dump(-1, ' ', false, Json::error_handler_t::replace);
    // The container branches follow the same grammar as objeto and lista but keep nothing; they
    // return only a type name.
    if (c == '{') {
      ++i_;
      espacos();
      if (!fim() && s_[i_] == '}') { ++i_; return "map"; }
      for (;;) {
        espacos();
        if (fim()) falhar("EOF while parsing an object", s_.size());
        if (s_[i_] != '"') falhar(s_[i_] == '}' ? "trailing comma" : "key must be a string", i_);
        texto();
        espacos();
        esperar(':', "EOF while parsing an object", "expected `:`");
        espacos();
        valor(profundidade + 1);
        espacos();
        if (fim()) falhar("EOF while parsing an object", s_.size());
        if (s_[i_] == ',') { ++i_; continue; }
        if (s_[i_] == '}') { ++i_; return "map"; }
        falhar("expected `,` or `}`", i_);
      }
    }
    if (c == '[') {
      ++i_;
      espacos();
      if (!fim() && s_[i_] == ']') { ++i_; return "sequence"; }
      for (;;) {
        espacos();
        if (fim()) falhar("EOF while parsing a list", s_.size());
        if (s_[i_] == ']') falhar("trailing comma", i_);
        valor(profundidade + 1);
        espacos();
        if (fim()) falhar("EOF while parsing a list", s_.size());
        if (s_[i_] == ',') { ++i_; continue; }
        if (s_[i_] == ']') { ++i_; return "sequence"; }
        falhar("expected `,` or `]`", i_);
      }
    }
    if (c == 't') { literal("true"); return "boolean `true`"; }
    if (c == 'f') { literal("false"); return "boolean `false`"; }
    if (c == 'n') { literal("null"); return "null"; }
    if (c == '-' || (c >= '0' && c <= '9')) return numero();
    falhar("expected value", i_);
  }

  void literal(std::string_view l) {
    for (char c : l) {
      if (fim()) falhar("EOF while parsing a value", s_.size());
      if (s_[i_] != c) falhar("expected ident", i_);
      ++i_;
    }
  }

  std::string numero() {
    size_t inicio = i_;
    bool inteiro = true;
    auto digito = [&] { return !fim() && s_[i_] >= '0' && s_[i_] <= '9'; };
    if (s_[i_] == '-') ++i_;
    if (!digito()) falhar(fim() ? "EOF while parsing a value" : "invalid number", fim() ? s_.size() : i_);
    // A leading 0 may not be followed by another digit: "01" fails at the '1'.
    if (s_[i_] == '0') {
      ++i_;
      if (digito()) falhar("invalid number", i_);
    } else {
      while (digito()) ++i_;
    }
    if (!fim() && s_[i_] == '.') {
      inteiro = false;
      ++i_;
      if (!digito()) falhar(fim() ? "EOF while parsing a value" : "invalid number", fim() ? s_.size() : i_);
      while (digito()) ++i_;
    }
    if (!fim() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      inteiro = false;
      ++i_;
      if (!fim() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (!digito()) falhar(fim() ? "EOF while parsing a value" : "invalid number", fim() ? s_.size() : i_);
      while (digito()) ++i_;
    }
    // The number is described as written, for example "-1.5e3" becomes floating point `-1.5e3`.
    std::string n(s_.substr(inicio, i_ - inicio));
    return (inteiro ? "integer `" : "floating point `") + n + "`";
  }

  // Reads exactly four hex digits, in either case, into 0..0xFFFF.
  unsigned hex4() {
    unsigned v = 0;
    for (int k = 0; k < 4; ++k) {
      if (fim()) falhar("EOF while parsing a string", s_.size());
      char c = s_[i_];
      unsigned d;
      if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
      else falhar("invalid escape", i_);
      v = v * 16 + d;
      ++i_;
    }
    return v;
  }

  // Encodes a code point as 1 to 4 bytes chosen by its range; for example U+00E9 gives 0xC3 0xA9.
  static void utf8(std::string& r, char32_t cp) {
    if (cp < 0x80) {
      r += static_cast<char>(cp);
    } else if (cp < 0x800) {
      r += static_cast<char>(0xC0 | (cp >> 6));
      r += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      r += static_cast<char>(0xE0 | (cp >> 12));
      r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      r += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      r += static_cast<char>(0xF0 | (cp >> 18));
      r += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      r += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // A JSON string at i_ (its opening quote); the text is valid UTF-8.
  std::string texto() {
    ++i_;
    std::string r;
    for (;;) {
      if (fim()) falhar("EOF while parsing a string", s_.size());
      unsigned char c = static_cast<unsigned char>(s_[i_]);
      if (c == '"') { ++i_; return r; }
      // Raw bytes below 0x20 must be escaped. Bytes from 0x80 up are copied unchecked;
      // carregar_config validates the UTF-8 of the whole text before parsing.
      if (c < 0x20) falhar("control character (\\u0000-\\u001F) found while parsing a string", i_);
      if (c != '\\') { r += static_cast<char>(c); ++i_; continue; }
      ++i_;
      if (fim()) falhar("EOF while parsing a string", s_.size());
      char e = s_[i_++];
      switch (e) {
        case '"': r += '"'; break;
        case '\\': r += '\\'; break;
        case '/': r += '/'; break;
        case 'b': r += '\b'; break;
        case 'f': r += '\f'; break;
        case 'n': r += '\n'; break;
        case 'r': r += '\r'; break;
        case 't': r += '\t'; break;
        case 'u': {
          size_t pos = i_;
          unsigned u = hex4();
          // A lone low surrogate is refused and reported at its first hex digit.
          if (u >= 0xDC00 && u <= 0xDFFF) falhar("lone trailing surrogate in hex escape", pos);
          if (u >= 0xD800 && u <= 0xDBFF) {
            if (i_ + 1 >= s_.size() || s_[i_] != '\\' || s_[i_ + 1] != 'u')
              falhar("lone leading surrogate in hex escape", pos);
            i_ += 2;
            unsigned baixo = hex4();
            if (baixo < 0xDC00 || baixo > 0xDFFF) falhar("lone leading surrogate in hex escape", pos);
            utf8(r, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (baixo - 0xDC00));
          } else {
            utf8(r, u);
          }
          break;
        }
        // i_ - 1 points at the escape letter that is not recognised.
        default: falhar("invalid escape", i_ - 1);
      }
    }
  }

  // A view only: the text given to the constructor must outlive the Leitor, including the call to
  // descrever.
  std::string_view s_;
  size_t i_ = 0;
};

// Writes one JSON string the way the file wants it (non-ASCII as is).
std::string json_texto(const std::string& s) { return Json(s).dump(); }

}  // namespace

std::string realmlist_padrao() { return "set realmlist " + host_realm(); }

// pasta_jogo and exe_selecionado stay none and versao_patch stays empty.
GameConfig config_padrao() {
  GameConfig g;
  g.realmlist = realmlist_padrao();
  g.idioma = "pt";
  return g;
}

// An exception from pasta_dados and an empty path both count as no app-data folder.
std::optional<fs::path> caminho_config(AppHandle& app) {
  fs::path pasta;
  try {
    pasta = app.pasta_dados();
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (pasta.empty()) return std::nullopt;
  std::error_code ec;
  fs::create_directories(pasta, ec);  // a failure shows in the read or write that follows
  return pasta / NOME_ARQUIVO;
}

// The same Leitor that failed describes the position, since only it holds the text the position
// refers to.
Resultado<GameConfig> ler_config_jogo(std::string_view texto) {
  Leitor l(texto);
  try {
    return Resultado<GameConfig>::sucesso(l.registro());
  } catch (const ErroLeitura& e) {
    return Resultado<GameConfig>::falha(l.descrever(e));
  }
}

// Unknown keys are skipped, and errors carry no position. The first field that fails ends the
// read.
Resultado<GameConfig> ler_config_jogo(const Json& valor) {
  using R = Resultado<GameConfig>;
  GameConfig g;
  // Returns the error text, or nullopt on success; as a side effect it writes the field into g.
  auto ler_campo = [&](Campo c, const Json& v) -> std::optional<std::string> {
    if (v.is_string()) {
      atribuir(g, c, v.get<std::string>());
      return std::nullopt;
    }
    if (v.is_null() && eh_opcional(c)) {
      atribuir(g, c, std::nullopt);
      return std::nullopt;
    }
    return "invalid type: " + descrever_json(v) + ", expected a string";
  };
  if (valor.is_object()) {
    for (const auto& [chave, v] : valor.items()) {
      Campo c = campo_por_nome(chave);
      if (c == NENHUM) continue;
      if (auto e = ler_campo(c, v)) return R::falha(*e);
    }
    return R::sucesso(std::move(g));
  }
  if (valor.is_array()) {
    // An array longer than five is refused with its real length (7 gives "invalid length 7"). A
    // shorter one fills the leading fields.
    if (valor.size() > NENHUM)
      return R::falha("invalid length " + std::to_string(valor.size()) +
                      ", expected struct GameConfig with 5 elements");
    for (size_t k = 0; k < valor.size(); ++k)
      if (auto e = ler_campo(static_cast<Campo>(k), valor[k])) return R::falha(*e);
    return R::sucesso(std::move(g));
  }
  return R::falha("invalid type: " + descrever_json(valor) + ", expected struct GameConfig");
}

// Built by hand so that the key order and the two-space layout stay fixed. A dump of text that is
// not valid UTF-8 throws and is returned here as a failure.
Resultado<std::string> config_jogo_para_json(const GameConfig& cfg) {
  auto opcional = [](const std::optional<std::string>& v) { return v ? json_texto(*v) : std::string("null"); };
  try {
    std::string t = "{\n";
    t += "  \"pasta_jogo\": " + opcional(cfg.pasta_jogo) + ",\n";
    t += "  \"exe_selecionado\": " + opcional(cfg.exe_selecionado) + ",\n";
    t += "  \"realmlist\": " + json_texto(cfg.realmlist) + ",\n";
    t += "  \"idioma\": " + json_texto(cfg.idioma) + ",\n";
    t += "  \"versao_patch\": " + json_texto(cfg.versao_patch) + "\n";
    t += "}";
    return Resultado<std::string>::sucesso(std::move(t));
  } catch (const std::exception& e) {
    return Resultado<std::string>::falha(e.what());
  }
}

// Keys are inserted in declared order, and JsonOrdenado keeps that order in the reply.
JsonOrdenado config_jogo_para_resposta(const GameConfig& cfg) {
  JsonOrdenado j = JsonOrdenado::object();
  j["pasta_jogo"] = cfg.pasta_jogo ? JsonOrdenado(*cfg.pasta_jogo) : JsonOrdenado(nullptr);
  j["exe_selecionado"] = cfg.exe_selecionado ? JsonOrdenado(*cfg.exe_selecionado) : JsonOrdenado(nullptr);
  j["realmlist"] = cfg.realmlist;
  j["idioma"] = cfg.idioma;
  j["versao_patch"] = cfg.versao_patch;
  return j;
}

Resultado<GameConfig> carregar_config(AppHandle& app) {
  using R = Resultado<GameConfig>;
  auto caminho = caminho_config(app);
  if (!caminho) return R::falha(ERRO_SEM_PASTA);
  struct stat st {};
  // Any stat failure, not only a missing file, gives the defaults, and nothing is written.
  if (::stat(caminho->c_str(), &st) != 0) return R::sucesso(config_padrao());
  auto conteudo = jogo::ler_arquivo(*caminho);
  if (!conteudo.ok()) return R::falha("Erro ao ler config: " + conteudo.erro());
  // Checked before parsing because texto copies non-ASCII bytes without checking them.
  if (!jogo::utf8_valido(conteudo.valor()))
    return R::falha("Erro ao ler config: stream did not contain valid UTF-8");
  auto g = ler_config_jogo(std::string_view(conteudo.valor()));
  if (!g.ok()) return R::falha("Erro ao parsear config: " + g.erro());
  return g;
}

std::optional<std::string> salvar_config(AppHandle& app, const GameConfig& cfg) {
  auto caminho = caminho_config(app);
  if (!caminho) return std::string(ERRO_SEM_PASTA);
  // The text is built before the file is touched, so a serialisation failure leaves the old file
  // as it was.
  auto texto = config_jogo_para_json(cfg);
  if (!texto.ok()) return "Erro ao serializar config: " + texto.erro();
  if (auto e = jogo::gravar_arquivo(*caminho, texto.valor())) return "Erro ao salvar config: " + *e;
  return std::nullopt;
}

}  // namespace corvanta
