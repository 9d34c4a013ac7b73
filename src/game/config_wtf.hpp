// The client's own files that the launcher writes: the managed lines of
// `WTF/config.wtf` and the realm host taken from a realm-list line.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvanta::jogo {

// "enUS" for exactly "en", "ptBR" for anything else.
std::string codigo_locale(std::string_view idioma);

// The last white-space separated word of the realm-list line, or the whole
// line when it holds no word.
std::string host_do_realmlist(std::string_view realmlist);

// True when the host could break the line it is written into (a line break
// or a double quote).
bool host_inseguro(std::string_view host);

// Rewrites the text of config.wtf: drops every line whose trimmed,
// lower-cased text begins with one of `chaves` (lower-cased), then appends
// `KEY "value"` for each new line; lines end with "\n". Works on bytes, so a
// file that is not UTF-8 keeps its other lines exactly.
std::string reescrever_config_wtf(std::string_view atual, const std::vector<std::string>& chaves,
                                  const std::vector<std::pair<std::string, std::string>>& novas);

}  // namespace corvanta::jogo
