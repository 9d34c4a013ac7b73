/*
 * Builds the normal mode's notification-area icon and its reactions. The setup hook drops the
 * updater window, then needs the default icon to create the icon. Both icon handlers, and a close
 * request made while no icon is shown, funnel into mostrar_janela_principal or the "sair" path.
 */
#include "app/bandeja.hpp"

namespace corvanta {

std::optional<std::string> configurar_modo_normal(ShellApp& app) {
  if (JanelaShell* updater = app.janela("updater")) (void)updater->destruir();

  DefinicaoBandeja d;
  d.menu = {{"abrir", "Abrir launcher", true}, {"sair", "Sair", true}};
  const auto& icone = app.icone_padrao();
  // By this point the updater window is already destroyed, so a missing icon stops the start with
  // that window gone.
  if (!icone) return std::string(ERRO_SEM_ICONE);
  d.icone = *icone;
  d.dica = std::string(DICA_BANDEJA);
  // The left button does not open the menu; a left-button release reaches tratar_clique_bandeja
  // instead.
  d.menu_no_clique_esquerdo = false;
  d.ao_menu = tratar_menu_bandeja;
  d.ao_icone = tratar_clique_bandeja;
  return app.criar_bandeja(std::move(d));
}

void tratar_menu_bandeja(ShellApp& app, const EventoMenuBandeja& evento) {
  if (evento.id == "sair") {
    app.pedir_saida(0);
  } else if (evento.id == "abrir") {
    mostrar_janela_principal(app);
  }
}

void tratar_clique_bandeja(ShellApp& app, const EventoIconeBandeja& evento) {
  // Only a click whose left button is released counts; a press, another button or any other icon
  // event does nothing.
  if (evento.tipo == EventoIconeBandeja::Tipo::Clique && evento.botao == BotaoMouse::Esquerdo &&
      evento.estado == EstadoBotao::Solto)
    mostrar_janela_principal(app);
}

void mostrar_janela_principal(ShellApp& app) {
  JanelaShell* j = app.janela("main");
  if (!j) return;
  (void)j->desminimizar();
  (void)j->mostrar();
  (void)j->focar();
}

void tratar_evento_janela(ShellApp& app, JanelaShell& janela, EventoJanela& evento) {
  if (evento.tipo != EventoJanela::Tipo::PedidoFechar) return;
  // Set before either branch, so the shell never closes the window itself; without an icon the end
  // goes through pedir_saida(0), as with "sair".
  evento.fechamento_impedido = true;
  if (app.bandeja_visivel())
    (void)janela.esconder();
  else
    tratar_menu_bandeja(app, EventoMenuBandeja{"sair"});
}

}  // namespace corvanta
