// The application shell's own commands, in command-table order:
// `api_request` (slow) and `atualizar_presenca` (quick).
#pragma once

#include <vector>

#include "lib/command.hpp"

namespace corvanta {

std::vector<Comando> comandos_shell();

}  // namespace corvanta
