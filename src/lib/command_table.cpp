// The normal mode's command table, assembled from each module's list.
// A module adds its commands by declaring its list function here and
// appending it below.
#include "lib/dispatcher.hpp"

namespace corvanta {

const std::vector<Comando>& tabela_modo_normal() {
  static const std::vector<Comando> tabela = [] {
    std::vector<Comando> t;
    auto juntar = [&t](std::vector<Comando> mais) {
      for (auto& c : mais) t.push_back(std::move(c));
    };
    (void)juntar;
    return t;
  }();
  return tabela;
}

}  // namespace corvanta
