/*
 * Turns the JSON arguments of a command into typed values. When a key is absent, has the wrong
 * type or is out of range, it throws ErroArgumento with a text naming the key and the command.
 * Every accessor looks the key up through procurar, which rejects binary arguments and treats a
 * non-object as holding no keys. descrever_json supplies the type wording used in these messages.
 */
#include "lib/command.hpp"

#include <limits>

namespace corvanta {

// Words each JSON kind for error texts, e.g. 5 gives "integer `5`" and "ab" gives "string "ab"";
// binary and any other kind fall to "bytes".
std::string descrever_json(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer: return "integer `" + std::to_string(v.get<std::int64_t>()) + "`";
    case Json::value_t::number_unsigned: return "integer `" + std::to_string(v.get<std::uint64_t>()) + "`";
    case Json::value_t::number_float: return "floating point `" + v.dump() + "`";
    case Json::value_t::string: return "string " + v.dump();
    case Json::value_t::array: return "sequence";
    case Json::value_t::object: return "map";
    default: return "bytes";
  }
}

void Argumentos::falhar(std::string_view chave, std::string_view detalhe) const {
  std::string t = "invalid args `";
  t.append(chave).append("` for command `").append(comando_).append("`: ").append(detalhe);
  // Always throws; callers such as ler_u32 depend on it never returning.
  throw ErroArgumento(t);
}

const Json* Argumentos::procurar(std::string_view chave) const {
  if (args_.is_binary())
    falhar(chave, "command " + comando_ + " expected a value for key " + std::string(chave) +
                      " but the call carried raw bytes");
  // Arguments that are not an object, such as null or an array, read as lacking every key.
  if (!args_.is_object()) return nullptr;
  auto it = args_.find(std::string(chave));
  return it == args_.end() ? nullptr : &*it;
}

const Json& Argumentos::valor(std::string_view chave) const {
  const Json* v = procurar(chave);
  if (!v) falhar(chave, "command " + comando_ + " missing required key " + std::string(chave));
  if (v->is_null()) falhar(chave, "invalid type: null, expected a value");
  return *v;
}

// Unlike valor, a present null is returned as it stands.
const Json& Argumentos::bruto(std::string_view chave) const {
  const Json* v = procurar(chave);
  if (!v) falhar(chave, "command " + comando_ + " missing required key " + std::string(chave));
  return *v;
}

std::string Argumentos::texto(std::string_view chave) const {
  const Json* v = procurar(chave);
  if (!v) falhar(chave, "command " + comando_ + " missing required key " + std::string(chave));
  if (!v->is_string()) falhar(chave, "invalid type: " + descrever_json(*v) + ", expected a string");
  return v->get<std::string>();
}

static std::optional<std::uint32_t> ler_u32(const Argumentos& a, std::string_view chave, const Json& v) {
  // Non-negative parsed integers arrive unsigned; anything above 4294967295 is refused.
  if (v.is_number_unsigned()) {
    auto n = v.get<std::uint64_t>();
    if (n > std::numeric_limits<std::uint32_t>::max())
      a.falhar(chave, "invalid value: " + descrever_json(v) + ", expected u32");
    return static_cast<std::uint32_t>(n);
  }
  if (v.is_number_integer()) {  // a signed value: negative when parsed, any sign when built in code
    auto n = v.get<std::int64_t>();
    if (n < 0 || n > static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()))
      a.falhar(chave, "invalid value: " + descrever_json(v) + ", expected u32");
    return static_cast<std::uint32_t>(n);
  }
  a.falhar(chave, "invalid type: " + descrever_json(v) + ", expected u32");
}

std::uint32_t Argumentos::u32(std::string_view chave) const {
  const Json* v = procurar(chave);
  if (!v) falhar(chave, "command " + comando_ + " missing required key " + std::string(chave));
  // ler_u32 either returns a value or throws, so the optional always holds one here.
  return *ler_u32(*this, chave, *v);
}

std::optional<std::uint32_t> Argumentos::u32_opcional(std::string_view chave) const {
  const Json* v = procurar(chave);
  // A null or missing key reads as none, but a present value of any other wrong type still fails.
  if (!v || v->is_null()) return std::nullopt;
  return ler_u32(*this, chave, *v);
}

}  // namespace corvanta
