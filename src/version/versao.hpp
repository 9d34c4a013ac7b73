// Dotted version texts ("1.2.3", "v1.10"), compared part by part as numbers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace corvanta {

// The numeric parts of a version text after its leading lower-case "v"
// characters: each piece between dots that reads as an unsigned 32-bit
// decimal number (one optional leading "+", then digits). Pieces that do not
// read that way are left out, so later pieces move up a place.
std::vector<std::uint32_t> partes_versao(std::string_view texto);

// Whether `a` is older than `b`: the first place where the parts differ
// decides, a missing place counts as 0, equal versions are not older.
bool versao_desatualizada(std::string_view a, std::string_view b);

// Whether `linha`, the line a launcher printed for "--versao" (its line end
// already dropped), names exactly the published version `publicada`: the
// same text, the published one read without its leading lower-case "v"
// characters (a launcher prints "0.4.0" for "v0.4.0"). Nothing else is
// loosened: "x.0.4.0", "0.4", "0.4.0.0" or " 0.4.0" is not "0.4.0".
bool versao_impressa_confere(std::string_view linha, std::string_view publicada);

}  // namespace corvanta
