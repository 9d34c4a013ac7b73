// Native file and folder pickers (GtkFileChooserNative), shown on the main
// thread; the choice is handed back on a thread of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "lib/app_handle.hpp"

namespace corvanta::gtk {

// "zip" -> "*.[zZ][iI][pP]": GTK's patterns are case-sensitive.
std::string padrao_sem_caixa(const std::string& extensao);

class DialogosGtk : public ServicoDialogos {
 public:
  // `pai` gives the window the dialog belongs to (may answer nullptr).
  explicit DialogosGtk(std::function<GtkWindow*()> pai) : pai_(std::move(pai)) {}
  void mostrar(const PedidoDialogo& pedido, Conclusao concluir) override;

 private:
  std::function<GtkWindow*()> pai_;
};

}  // namespace corvanta::gtk
