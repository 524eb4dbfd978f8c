#include "engine/net/http_json.h"

namespace engine {

HttpRequest JsonPost(std::string url, const nlohmann::json& body) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = std::move(url);
  request.headers = {{"Content-Type", "application/json"}};
  request.body = body.dump();
  return request;
}

std::optional<nlohmann::json> ParseJsonReply(const HttpResponse& response, std::string* error) {
  auto fail = [&](std::string text) -> std::optional<nlohmann::json> {
    if (error) *error = std::move(text);
    return std::nullopt;
  };
  if (!response.Ok()) return fail(response.errorText);
  nlohmann::json value = nlohmann::json::parse(response.body, nullptr, false);
  if (value.is_discarded())
    return fail("the reply is not JSON (" + std::to_string(response.body.size()) + " bytes)");
  if (error) error->clear();
  return value;
}

}  // namespace engine
