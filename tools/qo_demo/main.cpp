// qo_demo: the cash-reward module with its reference front end, in a window or headless.
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "cashreward/demo/qo_demo_app.h"
#include "cashreward/demo/qo_demo_command_line.h"
#include "cashreward/demo/qo_demo_rules.h"
#include "engine/core/log.h"
#include "tests/support/qo_test_server.h"

namespace {

// A fresh signing secret for the local stand-in; it lives in this process only.
std::string RandomSecret() {
  // Each draw keeps 4 bits as one hex digit, so 32 digits carry up to 128 bits. 16 divides the
  // range of an unsigned int evenly, so the remainder favours no digit.
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string secret;
  for (int i = 0; i < 32; ++i) secret += kHex[device() % 16];
  return secret;
}

}  // namespace

int main(int argc, char** argv) {
  tessary::QoDemoCommandLine commandLine = tessary::ParseQoDemoCommandLine(argc, argv);
  if (!commandLine.options) {
    std::fprintf(stderr, "qo_demo: %s\n%s", commandLine.error.c_str(),
                 std::string(tessary::QoDemoUsage()).c_str());
    return tessary::kDemoExitBadArguments;
  }
  // Declared outside the branch so that the server lives through app.Run(); it stays null when no
  // local server is asked for.
  std::unique_ptr<testing_support::QoTestServer> server;
  if (commandLine.localServer) {
    std::string secret = RandomSecret();
    server = std::make_unique<testing_support::QoTestServer>(secret);
    server->SetRules(tessary::QoDemoSampleRules());
    if (!server->Start()) {
      engine::LogError("the local cash-reward server cannot start", "QoDemo");
      return tessary::kDemoExitFailure;
    }
    engine::Log("local cash-reward server at " + server->Url(), "QoDemo");
    // Replaces the address and secret in the options, and must come before the options are moved
    // into the app. The secret is moved only here, after the server was constructed with it.
    commandLine.options->serverUrl = server->Url();
    commandLine.options->secret = tessary::Secret(std::move(secret));
  }
  tessary::QoDemoApp app(std::move(*commandLine.options));
  const int status = app.Run();
  if (server) server->Stop();
  return status;
}
