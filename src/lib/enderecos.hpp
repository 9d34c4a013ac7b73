// Built-in addresses of the services the launcher talks to. Each has a fixed
// default and an environment override for tests and the demo. Plain http is
// accepted only for loopback hosts; anything else must be https.
#pragma once

#include <cstdint>
#include <string>

namespace corvanta {

// Origin of the community web API, e.g. "https://api.corvanta.gg" (no
// trailing slash). Override: CORVANTA_API_URL.
const std::string& url_api();
// Origin of the object storage. Override: CORVANTA_STORAGE_URL.
const std::string& url_storage();
// Host name of the realm server. Override: CORVANTA_REALM_HOST.
const std::string& host_realm();
// Override: CORVANTA_WORLD_PORT (8085).
std::uint16_t porta_world();
// Override: CORVANTA_LOGIN_PORT (3724).
std::uint16_t porta_login();

// True for "https://..." and for "http://" with a loopback host
// (127.0.0.0/8, localhost, [::1]).
bool url_permitida(const std::string& url);

}  // namespace corvanta
