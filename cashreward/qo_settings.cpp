/*
 * Turns the remote cash-reward section into settings the module can run on. The checks run in a
 * fixed order and the first that fails gives the only reason reported.
 */
#include "cashreward/qo_settings.h"

#include "engine/net/url_policy.h"
#include "framework/remote_settings.h"

namespace tessary {

QoSettings QoSettings::FromRemote(const CashRewardSettings& remote, std::string* why) {
  QoSettings settings;
  auto refuse = [&](std::string text) {
    if (why) *why = std::move(text);
    return QoSettings{};
  };
  if (!remote.enabled) return refuse("no cash-reward server is set");
  if (auto problem = engine::UrlProblem(remote.serverUrl); !problem.empty())
    return refuse("the cash-reward server address is refused: " + problem);
  if (remote.secret.Empty()) return refuse("the cash-reward secret is missing");
  // Every trailing slash goes, since Url() appends paths that bring their own leading one.
  settings.serverUrl = remote.serverUrl;
  while (!settings.serverUrl.empty() && settings.serverUrl.back() == '/') settings.serverUrl.pop_back();
  settings.secret = remote.secret;
  settings.enabled = true;
  return settings;
}

}  // namespace tessary
