// The opener's recording hook is a test hook like the others: it needs
// CORVANTA_AUTOMATION=1 as well as the log file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <typeinfo>

#include "download/servidor_fake.hpp"
#include "shell/gtk/opener.hpp"
#include "support/pasta_temporaria.hpp"

namespace corvanta::gtk {
namespace {

TEST(OpenerDeTeste, RecordsOnlyUnderAutomation) {
  teste::PastaTemporaria p;
  const std::string log = (p / "abertos.txt").string();
  ::setenv("CORVANTA_TEST_OPENER_LOG", log.c_str(), 1);

  ::setenv("CORVANTA_AUTOMATION", "1", 1);
  auto gravador = criar_opener();
  ASSERT_EQ(gravador->abrir("https://example.org/a"), std::nullopt);
  EXPECT_EQ(teste::ler_arquivo(log), "https://example.org/a\n");

  // Without automation (unset, or another value) the system's opener is
  // used; it is not called here, it would open a real handler.
  for (const char* valor : {static_cast<const char*>(nullptr), "0", "true"}) {
    if (valor) ::setenv("CORVANTA_AUTOMATION", valor, 1);
    else ::unsetenv("CORVANTA_AUTOMATION");
    auto o = criar_opener();
    EXPECT_NE(typeid(*o), typeid(*gravador)) << (valor ? valor : "unset");
  }
  ::unsetenv("CORVANTA_AUTOMATION");
  ::unsetenv("CORVANTA_TEST_OPENER_LOG");
}

}  // namespace
}  // namespace corvanta::gtk
