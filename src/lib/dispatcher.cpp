#include "lib/dispatcher.hpp"

#include <system_error>
#include <thread>

namespace corvanta {

std::string texto_comando_desconhecido(const std::string& nome) {
  return "Command " + nome + " not found";
}

static Resposta executar(const Comando& c, const Json& args, AppHandle& app) {
  try {
    Argumentos a(c.nome, args);
    return c.corpo(a, app);
  } catch (const ErroArgumento& e) {
    return Resposta::erro(e.what());
  } catch (const std::exception& e) {
    return Resposta::erro("Erro interno no comando " + c.nome + ": " + e.what());
  } catch (...) {
    return Resposta::erro("Erro interno no comando " + c.nome);
  }
}

bool despachar_comando(const std::vector<Comando>& tabela, ChamadaComando chamada, AppHandle& app) {
  const Comando* cmd = nullptr;
  for (const auto& c : tabela) {
    if (c.nome == chamada.nome) { cmd = &c; break; }
  }
  if (!cmd) return false;

  if (cmd->tipo == TipoComando::Rapido) {
    chamada.canal->responder(executar(*cmd, chamada.args, app));
    return true;
  }

  auto canal = chamada.canal;
  try {
    // The table outlives every task: it is fixed for the life of the process.
    std::thread([cmd, args = std::move(chamada.args), canal, &app] {
      canal->responder(executar(*cmd, args, app));
    }).detach();
  } catch (const std::system_error& e) {
    canal->responder(Resposta::erro("Erro ao iniciar tarefa do comando " + cmd->nome + ": " + e.what()));
  }
  return true;
}

}  // namespace corvanta
