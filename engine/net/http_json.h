#pragma once
// JSON over HTTP: a POST of a JSON body, and a reply's body read as JSON.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/net/http_request.h"

namespace engine {

// A POST of `body` with "Content-Type: application/json"; add headers and a time-out after.
HttpRequest JsonPost(std::string url, const nlohmann::json& body);

// The body of a successful reply as JSON. Nothing when the request failed or the body is not
// JSON; then `error` (when given) says which, in a line fit for the log.
std::optional<nlohmann::json> ParseJsonReply(const HttpResponse& response, std::string* error = nullptr);

}  // namespace engine
