// The patch commands of the normal mode, in command-table order:
// `verificar_patch_jogo` and `baixar_e_aplicar_patch` (both slow).
#pragma once

#include <vector>

#include "lib/command.hpp"

namespace corvanta {

std::vector<Comando> comandos_patch();

}  // namespace corvanta
