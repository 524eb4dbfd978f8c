#include "engine/net/url_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(UrlPolicy, HttpsAnywhereAndPlainHttpOnlyToLoopback) {
  const std::vector<std::string> allowed = {
      "https://example.com/a?b=c", "HTTPS://Example.COM:8443/", "http://127.0.0.1:8080/x",
      "http://localhost/",         "http://LOCALHOST:1/",       "http://[::1]:9000/path",
  };
  for (const std::string& url : allowed) EXPECT_EQ(UrlProblem(url), "") << url;
  const std::vector<std::string> refused = {
      "http://127.0.0.2/",
      "http://localhost.example.com/",
      "http://[::2]/",
      "https://",
      "file:///etc/passwd",
      "https://exa mple.com/",
      "https://bücher.example/",
      "javascript:alert(1)",
      "https://:pw@example.com/",
  };
  for (const std::string& url : refused) EXPECT_NE(UrlProblem(url), "") << url;
  UrlParts parts;
  EXPECT_EQ(UrlProblem("http://[::1]:9000/", &parts), "");
  EXPECT_EQ(parts.scheme, "http");
  EXPECT_EQ(parts.host, "::1");
}
