// A value or an error text, for operations of the game side whose failures
// reach the page as the command's error text.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace corvanta {

template <typename T>
class Resultado {
 public:
  static Resultado sucesso(T t) { return Resultado(std::in_place_index<0>, std::move(t)); }
  static Resultado falha(std::string e) { return Resultado(std::in_place_index<1>, std::move(e)); }

  bool ok() const { return v_.index() == 0; }
  const T& valor() const { return std::get<0>(v_); }
  T& valor() { return std::get<0>(v_); }
  const std::string& erro() const { return std::get<1>(v_); }

 private:
  template <size_t I, typename U>
  Resultado(std::in_place_index_t<I> i, U&& u) : v_(i, std::forward<U>(u)) {}
  std::variant<T, std::string> v_;
};

}  // namespace corvanta
