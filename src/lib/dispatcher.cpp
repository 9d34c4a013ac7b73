#include "lib/dispatcher.hpp"

#include <glib.h>

#include <system_error>
#include <thread>

#include "platform/registro_falhas.hpp"

namespace corvanta {

std::string texto_comando_desconhecido(const std::string& nome) {
  return "Command " + nome + " not found";
}

// Error texts travel to the page as JSON strings, which must be UTF-8. A
// text that already is (every text the commands write) passes unchanged; a
// stray byte from a system message becomes U+FFFD instead of making the
// answer impossible to send.
static Resposta utf8_valido(Resposta r) {
  if (r.ok()) return r;
  const std::string& t = r.erro();
  if (g_utf8_validate(t.data(), static_cast<gssize>(t.size()), nullptr)) return r;
  gchar* v = g_utf8_make_valid(t.data(), static_cast<gssize>(t.size()));
  std::string s(v);
  g_free(v);
  return Resposta::erro(std::move(s));
}

static Resposta executar(const Comando& c, const Json& args, AppHandle& app) {
  try {
    Argumentos a(c.nome, args);
    return utf8_valido(c.corpo(a, app));
  } catch (const ErroArgumento& e) {
    return utf8_valido(Resposta::erro(e.what()));
  } catch (const std::exception& e) {
    return utf8_valido(Resposta::erro("Erro interno no comando " + c.nome + ": " + e.what()));
  } catch (...) {
    return Resposta::erro("Erro interno no comando " + c.nome);
  }
}

// The channel is the shell's; whatever it does, a failure to deliver must
// not escape into the main loop or end a task's thread with terminate().
static void entregar(CanalResposta& canal, const Resposta& r) {
  try {
    canal.responder(r);
  } catch (...) {
  }
}

bool despachar_comando(const std::vector<Comando>& tabela, ChamadaComando chamada, AppHandle& app) {
  const Comando* cmd = nullptr;
  for (const auto& c : tabela) {
    if (c.nome == chamada.nome) { cmd = &c; break; }
  }
  if (!cmd) return false;

  if (cmd->tipo == TipoComando::Rapido) {
    entregar(*chamada.canal, executar(*cmd, chamada.args, app));
    return true;
  }

  auto canal = chamada.canal;
  try {
    // The task takes its own copy of the entry, so it never depends on how
    // long the caller's table lives.
    nova_thread([c = *cmd, args = std::move(chamada.args), canal, &app] {
      entregar(*canal, executar(c, args, app));
    }).detach();
  } catch (const std::exception& e) {
    entregar(*canal, Resposta::erro("Erro ao iniciar tarefa do comando " + cmd->nome + ": " + e.what()));
  }
  return true;
}

}  // namespace corvanta
