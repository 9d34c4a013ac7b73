// A start that the GTK shell cannot carry out (here: no display) is fatal,
// with each mode's own message and exit code 101.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/inicio.hpp"
#include "shell/gtk/shell_gtk.hpp"

namespace corvanta {
namespace {

void sem_display() {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("GDK_BACKEND", "x11", 1);
}

TEST(FalhaInicioDeathTest, UpdaterModeEndsWithItsOwnMessage) {
  EXPECT_EXIT(
      {
        sem_display();
        gtk::ConstrutorAppGtk app;
        executar_updater(app, ConjuntoAssets(), "/tmp/args.json");
      },
      ::testing::ExitedWithCode(101), "^erro ao iniciar updater: cannot open the display\n$");
}

TEST(FalhaInicioDeathTest, NormalModeEndsWithTheEnglishMessage) {
  EXPECT_EXIT(
      {
        sem_display();
        gtk::ConstrutorAppGtk app;
        executar_launcher(app, ConjuntoAssets());
      },
      ::testing::ExitedWithCode(101), "error while running the application: cannot open the display\n$");
}

}  // namespace
}  // namespace corvanta
