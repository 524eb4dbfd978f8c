#include "engine/net/url_policy.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string Lower(std::string text) {
  for (char& c : text) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// One part of the URL, or empty when it has none.
std::string Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string value(text);
  curl_free(text);
  return value;
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string lower = Lower(std::string(host));
  return lower == "127.0.0.1" || lower == "::1" || lower == "localhost";
}

std::string UrlProblem(std::string_view url, UrlParts* parts) {
  if (url.empty()) return "the URL is empty";
  for (unsigned char c : url) {
    if (c <= ' ' || c >= 0x7F) return "the URL holds a space, a control or a non-ASCII character";
  }
  std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
  if (!handle) return "the URL cannot be parsed (out of memory)";
  // No scheme guessing: "example.com/x" is not a URL here.
  if (curl_url_set(handle.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) !=
      CURLUE_OK)
    return "the URL is malformed";
  const std::string scheme = Lower(Part(handle.get(), CURLUPART_SCHEME));
  std::string host = Part(handle.get(), CURLUPART_HOST);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (parts) *parts = {scheme, host};
  if (host.empty()) return "the URL names no host";
  if (!Part(handle.get(), CURLUPART_USER).empty() || !Part(handle.get(), CURLUPART_PASSWORD).empty())
    return "the URL holds a user name or password";
  if (scheme == "https") return {};
  if (scheme == "http") {
    if (IsLoopbackHost(host)) return {};
    return "plain http goes only to loopback (127.0.0.1, ::1, localhost), not to " + host + "; use https";
  }
  return "the scheme \"" + scheme + "\" is not allowed (https, or http to loopback)";
}

}  // namespace engine
