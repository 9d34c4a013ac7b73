/*
 * The shell's two commands, api_request before atualizar_presenca, in table order.
 */
#include "app/comandos_shell.hpp"

#include "lib/api_request.hpp"
#include "presence/presenca.hpp"

namespace corvanta {

std::vector<Comando> comandos_shell() { return {comando_api_request(), comando_atualizar_presenca()}; }

}  // namespace corvanta
