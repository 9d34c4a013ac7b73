// The normal mode's command table, the one place that knows every module's
// commands.
#pragma once

#include <vector>

#include "lib/command.hpp"

namespace corvanta {

// The normal mode's command table: every module's commands, in table order.
const std::vector<Comando>& tabela_modo_normal();

}  // namespace corvanta
