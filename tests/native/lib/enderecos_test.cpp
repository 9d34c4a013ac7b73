#include <gtest/gtest.h>

#include "lib/enderecos.hpp"

namespace {

TEST(Enderecos, OnlyHttpsOrLoopbackHttp) {
  struct Caso { const char* url; bool ok; };
  const Caso casos[] = {
      {"https://api.corvanta.gg", true},
      {"http://127.0.0.1:8080", true},
      {"http://127.9.8.7", true},
      {"http://localhost:1/x", true},
      {"http://[::1]:99", true},
      {"http://api.corvanta.gg", false},
      {"http://127.0.0.1.evil.example", false},
      {"http://user@127.0.0.1", false},
      {"http://localhost.evil.example", false},
      {"ftp://127.0.0.1", false},
      {"https://", false},
      {"https://user:senha@api.corvanta.gg", false},
      {"https://api.corvanta.gg@evil.example", false},
      {"https:///caminho", false},
      {"", false},
  };
  for (const auto& c : casos) EXPECT_EQ(corvanta::url_permitida(c.url), c.ok) << c.url;
}

}  // namespace
