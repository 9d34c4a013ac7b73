// The web-view shell on GTK 3 and WebKitGTK: windows, the embedded pages
// under one fixed origin, the page bridge, the notification-area icon,
// dialogs and the opener.
#pragma once

#include <memory>

#include "shell/construtor_app.hpp"

namespace corvanta::gtk {

class ConstrutorAppGtk : public ConstrutorApp {
 public:
  // Must be made on the main thread, before anything else of the shell.
  ConstrutorAppGtk();
  ~ConstrutorAppGtk() override;

  void registrar_opener(bool script_links) override;
  void registrar_dialogos() override;
  void registrar_setup(GanchoSetup gancho) override;
  void registrar_eventos_janela(GanchoEventoJanela gancho) override;
  void registrar_comandos(TratadorComandos tratador) override;
  void definir_mensagem_falha(std::string mensagem) override;
  int executar(AppConfig config) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace corvanta::gtk
