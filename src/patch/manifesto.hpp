// The patch manifest that the web API publishes at "/api/patches/latest":
// {versao, url, notas?}, read with strict record rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/resultado.hpp"

namespace corvanta {

struct ManifestoPatch {
  std::string versao;
  std::string url;
  std::optional<std::string> notas;  // absent and null both mean none

  bool operator==(const ManifestoPatch&) const = default;
};

// Reads one JSON object: keys in any order, unknown keys skipped (whatever
// their value), `versao` and `url` required strings, `notas` a string or
// null. A key of the record given twice, a mistyped or missing field, a
// value that is not an object, invalid JSON or anything but white space
// after the object fails with a description ("missing field `url`",
// "duplicate field `versao`", "invalid type: integer `5`, expected a
// string", or the JSON reader's syntax error).
Resultado<ManifestoPatch> ler_manifesto_patch(std::string_view corpo);

}  // namespace corvanta
