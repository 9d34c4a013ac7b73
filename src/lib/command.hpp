// Command plumbing shared by the dispatcher and every command module.
//
// A command body reads its page arguments through `Argumentos` (in the order
// the command table lists them), does its work and yields a `Resposta`: a JSON
// value or an error text that the page receives unchanged. Bodies never see
// GTK; everything they need of the running application comes through
// `AppHandle` (app_handle.hpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace corvanta {

// Maps with keys in ascending byte order (std::map underneath).
using Json = nlohmann::json;
// Records whose fields keep their declared order.
using JsonOrdenado = nlohmann::ordered_json;

// The outcome of one command: a JSON value (kept as compact JSON text, so
// records with a declared key order survive) or an error text.
class Resposta {
 public:
  static Resposta valor(const Json& v) { return Resposta(true, v.dump()); }
  static Resposta valor(const JsonOrdenado& v) { return Resposta(true, v.dump()); }
  static Resposta nulo() { return Resposta(true, "null"); }
  static Resposta erro(std::string texto) { return Resposta(false, std::move(texto)); }

  bool ok() const { return ok_; }
  // Compact JSON text of the value; only when ok().
  const std::string& json() const { return texto_; }
  // The error text; only when !ok().
  const std::string& erro() const { return texto_; }

 private:
  Resposta(bool ok, std::string texto) : ok_(ok), texto_(std::move(texto)) {}
  bool ok_;
  std::string texto_;
};

// A page argument that could not be read. The message is the whole text the
// page receives: "invalid args `key` for command `name`: detail".
class ErroArgumento : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the page arguments of one call. When the arguments value is not a
// JSON object, every key counts as absent; when the call carried raw bytes
// (a binary value) instead of JSON, the first key read fails. Every reader
// throws ErroArgumento on failure.
class Argumentos {
 public:
  Argumentos(std::string_view comando, const Json& args) : comando_(comando), args_(args) {}

  // A JSON string.
  std::string texto(std::string_view chave) const;
  // A whole number from 0 to 4294967295.
  std::uint32_t u32(std::string_view chave) const;
  // As u32, but an absent key or null gives nullopt.
  std::optional<std::uint32_t> u32_opcional(std::string_view chave) const;
  // The raw value of a present, non-null key, for record readers
  // (GameConfig); absent or null fails like a missing key.
  const Json& valor(std::string_view chave) const;
  // The raw value of a present key, null included, for record readers that
  // describe a null themselves (ApiRequest); only an absent key fails.
  const Json& bruto(std::string_view chave) const;
  // Rejects the call for `chave` with the given detail.
  [[noreturn]] void falhar(std::string_view chave, std::string_view detalhe) const;

  const std::string& comando() const { return comando_; }

 private:
  const Json* procurar(std::string_view chave) const;
  std::string comando_;
  const Json& args_;
};

// How the JSON reader describes a value it did not expect, e.g.
// "integer `5`", "string \"42\"", "floating point `1.5`", "null".
std::string descrever_json(const Json& v);

// The reply side of one call. Implementations must accept the answer from
// any thread; only the first answer counts.
class CanalResposta {
 public:
  virtual ~CanalResposta() = default;
  virtual void responder(const Resposta& r) = 0;
};

class AppHandle;

enum class TipoComando { Rapido, Lento };

struct Comando {
  std::string nome;
  TipoComando tipo;
  // Reads its own arguments first, then does the work.
  std::function<Resposta(const Argumentos&, AppHandle&)> corpo;
};

}  // namespace corvanta
