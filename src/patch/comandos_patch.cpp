/*
 * Lists the patch commands, both slow: the check takes no arguments, and the apply reads three
 * text arguments.
 */
#include "patch/comandos_patch.hpp"

#include "patch/aplicacao.hpp"
#include "patch/verificacao.hpp"

namespace corvanta {

std::vector<Comando> comandos_patch() {
  return {
      {"verificar_patch_jogo", TipoComando::Lento,
       [](const Argumentos&, AppHandle& app) { return verificar_patch_jogo(app); }},
      {"baixar_e_aplicar_patch", TipoComando::Lento,
       [](const Argumentos& a, AppHandle& app) {
         // The front end's camelCase keys map one to one onto the run's url, version and
         // game-folder parameters.
         std::string url = a.texto("urlDownload");
         std::string versao = a.texto("versaoPatch");
         std::string pasta = a.texto("pastaJogo");
         return baixar_e_aplicar_patch(url, versao, pasta, app);
       }},
  };
}

}  // namespace corvanta
