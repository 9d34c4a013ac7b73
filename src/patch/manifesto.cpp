/*
 * Reads the patch manifest through a SAX handler that keeps only the three record fields at depth
 * 1 and stores the first error text it meets. Any callback returning false stops the parse, and
 * the stored text becomes the failure. After a successful parse, the handler's `visto` flags
 * decide which required fields are missing.
 */
#include "patch/manifesto.hpp"

#include <cstdint>
#include <stdexcept>

#include "lib/command.hpp"
#include "lib/json_substitutos.hpp"

namespace corvanta {

namespace {

// OUTRO marks "no record field" and also counts the record fields, so it sizes `visto`; NOMES is
// indexed by the same values.
enum Campo { VERSAO, URL, NOTAS, OUTRO };
const char* const NOMES[] = {"versao", "url", "notas"};

// A SAX reader: nothing but the three fields is kept, so neither a large
// unknown value nor deep nesting costs more than the scan.
class LeitorManifesto : public nlohmann::json_sax<Json> {
 public:
  ManifestoPatch m;
  bool visto[OUTRO] = {};
  // Only the first failure is kept, because falhar and parse_error leave a set `erro` alone; a
  // later syntax error cannot hide an earlier type error.
  std::string erro;

  bool null() override { return escalar(nullptr, "null"); }
  bool boolean(bool v) override { return escalar(nullptr, v ? "boolean `true`" : "boolean `false`"); }
  bool number_integer(number_integer_t v) override {
    return escalar(nullptr, "integer `" + std::to_string(v) + "`");
  }
  bool number_unsigned(number_unsigned_t v) override {
    return escalar(nullptr, "integer `" + std::to_string(v) + "`");
  }
  bool number_float(number_float_t, const string_t& s) override {
    return escalar(nullptr, "floating point `" + s + "`");
  }
  bool string(string_t& v) override { return escalar(&v, {}); }
  bool binary(binary_t&) override { return escalar(nullptr, "bytes"); }

  bool start_object(std::size_t) override {
    // The outermost object opens without checks; only nested objects and arrays can be mistyped
    // field values.
    if (profundidade_ == 0) {
      ++profundidade_;
      return true;
    }
    if (!composto("map")) return false;
    ++profundidade_;
    return true;
  }
  bool key(string_t& k) override {
    // Keys of nested objects are ignored, so `campo_` keeps naming the top-level key whose value
    // is being scanned. Only the three record keys are tracked for duplicates.
    if (profundidade_ != 1) return true;
    campo_ = OUTRO;
    for (int c = 0; c < OUTRO; ++c)
      if (k == NOMES[c]) campo_ = static_cast<Campo>(c);
    if (campo_ != OUTRO) {
      if (visto[campo_]) return falhar("duplicate field `" + k + "`");
      visto[campo_] = true;
    }
    return true;
  }
  bool end_object() override {
    --profundidade_;
    return true;
  }
  bool start_array(std::size_t) override {
    // A top-level array is rejected at once, before any of its content is read.
    if (profundidade_ == 0) return falhar("invalid type: sequence, expected struct ManifestoPatch");
    if (!composto("sequence")) return false;
    ++profundidade_;
    return true;
  }
  bool end_array() override {
    --profundidade_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    if (erro.empty()) {
      // "[json.exception.parse_error.101] parse error at ..." without the tag.
      std::string t = ex.what();
      auto p = t.find("] ");
      erro = p == std::string::npos ? t : t.substr(p + 2);
    }
    return false;
  }

 private:
  bool falhar(std::string t) {
    if (erro.empty()) erro = std::move(t);
    return false;
  }
  // A scalar value: the whole body (depth 0), the value of a top-level key
  // (depth 1), or something nested inside an unknown key's value.
  bool escalar(string_t* texto, const std::string& descricao) {
    // A body of `5` gives "invalid type: integer `5`, expected struct ManifestoPatch".
    if (profundidade_ == 0) return falhar("invalid type: " + descrever(texto, descricao) + ", expected struct ManifestoPatch");
    if (profundidade_ != 1 || campo_ == OUTRO) return true;
    if (texto) {
      if (campo_ == VERSAO) m.versao = std::move(*texto);
      else if (campo_ == URL) m.url = std::move(*texto);
      else m.notas = std::move(*texto);
      return true;
    }
    // Only notas accepts null, which clears it; null for versao or url fails like any other
    // non-string.
    if (campo_ == NOTAS && descricao == "null") {
      m.notas.reset();
      return true;
    }
    return falhar("invalid type: " + descricao + ", expected a string");
  }
  // An object or array opening at some depth: as a field's value it is mistyped.
  bool composto(const char* descricao) {
    if (profundidade_ == 1 && campo_ != OUTRO) return falhar(std::string("invalid type: ") + descricao + ", expected a string");
    return true;
  }
  static std::string descrever(string_t* texto, const std::string& descricao) {
    if (!texto) return descricao;
    // A string body is quoted by the JSON dumper, which replaces invalid UTF-8 instead of
    // throwing.
    return "string " + Json(*texto).dump(-1, ' ', false, Json::error_handler_t::replace);
  }

  int profundidade_ = 0;
  Campo campo_ = OUTRO;
};

}  // namespace

Resultado<ManifestoPatch> ler_manifesto_patch(std::string_view corpo) {
  using R = Resultado<ManifestoPatch>;
  LeitorManifesto l;
  bool ok = false;
  std::string legivel(corpo);
  (void)trocar_substitutos_soltos(legivel);  // a lone surrogate escape is no failure
  try {
    // With strict parsing, anything but white space after the object is a parse error.
    ok = Json::sax_parse(legivel, &l, Json::input_format_t::json, /*strict=*/true);
  } catch (const std::exception& e) {
    // Any exception thrown during the parse becomes the failure text instead of leaving the
    // function.
    return R::falha(e.what());
  }
  if (!ok) return R::falha(l.erro.empty() ? "invalid JSON" : l.erro);
  // The loop stops before NOTAS, so only versao and url are required; a missing notas leaves the
  // optional empty.
  for (int c = 0; c < NOTAS; ++c)
    if (!l.visto[c]) return R::falha(std::string("missing field `") + NOMES[c] + "`");
  return R::sucesso(std::move(l.m));
}

}  // namespace corvanta
