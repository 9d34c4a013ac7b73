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

// Whether `texto` is a clean version: after its leading lower-case "v"
// characters, one or more pieces of ASCII digits between single dots, each
// within 32 bits, so that `partes_versao` reads every piece and drops none:
// "0.4.0", "v0.4", "0.03.19". Not "", " 0.4", "V0.4", "+0.4", "0.4-beta",
// "0..4" or "0.4.".
bool versao_limpa(std::string_view texto);

// Whether `linha`, the line a launcher printed for "--versao" (its line end
// already dropped), names the published version `publicada`: both are clean
// versions and neither is older than the other ("0.4" = "0.4.0" = "v0.4.0",
// "0.03.19" = "0.3.19"). A line that only holds a version among other text
// ("not-a-launcher.0.4.0", "0.4.0 beta") never names one.
bool versao_impressa_confere(std::string_view linha, std::string_view publicada);

}  // namespace corvanta
