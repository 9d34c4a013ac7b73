// Pointing the client at the realm, setting its locale, starting the game
// and watching the process it started.
#pragma once

#include <cstdint>
#include <string>

#include "game/resultado.hpp"

namespace corvanta {

// Writes Data/enUS/realmlist.wtf and the managed lines of WTF/config.wtf,
// starts the game in its folder and keeps the child. Answers its pid.
Resultado<std::uint32_t> iniciar_jogo(const std::string& pasta_jogo, const std::string& exe,
                                      const std::string& realmlist, const std::string& idioma);

// True while the process runs: the kept child is asked without waiting
// (and released once it has ended); any other id is looked up in /proc.
Resultado<bool> verificar_processo_ativo(std::uint32_t pid);

// Rewrites only the locale line of WTF/config.wtf.
Resultado<bool> definir_idioma_jogo(const std::string& pasta_jogo, const std::string& idioma);

}  // namespace corvanta
