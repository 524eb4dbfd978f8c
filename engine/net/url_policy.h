#pragma once
// Which URLs the game may talk to: https to any host, plain http only to this machine's
// loopback (127.0.0.1, ::1, localhost). The HTTP client refuses every other URL, and the
// remote settings check their URLs by the same rule.
#include <string>
#include <string_view>

namespace engine {

struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // as written, without the brackets of an IPv6 address
};

// Empty when the URL may be requested; otherwise why not, in a few words. The text quotes
// the scheme or the host at most, never the path or query (they may carry keys).
std::string UrlProblem(std::string_view url, UrlParts* parts = nullptr);

// True for 127.0.0.1, ::1 and localhost (any case).
bool IsLoopbackHost(std::string_view host);

}  // namespace engine
