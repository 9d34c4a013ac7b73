// The normal run mode's way from the page to the program's own commands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lib/app_handle.hpp"
#include "lib/command.hpp"

namespace corvanta {

struct ChamadaComando {
  std::string nome;
  Json args;
  std::shared_ptr<CanalResposta> canal;
};

// Runs one call. Returns false, with nothing run and nothing answered, when
// the name is not in the table (the shell then answers
// "Command <name> not found"). Quick commands run here, on the caller's
// (main) thread, and are answered before this returns; slow commands get a
// detached thread of their own and answer from it. No exception escapes:
// a body that throws answers with an error text.
bool despachar_comando(const std::vector<Comando>& tabela, ChamadaComando chamada, AppHandle& app);

// The shell's answer for a name that no table knows.
std::string texto_comando_desconhecido(const std::string& nome);

}  // namespace corvanta
