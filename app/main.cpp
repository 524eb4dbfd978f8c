/*
 * Parses the command line and returns the application's exit code; bad arguments print the error
 * and usage to stderr instead.
 */
#include <cstdio>
#include <string>

#include "app/application.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
  tessary::CommandLine commandLine = tessary::ParseCommandLine(argc, argv);
  if (!commandLine.options) {
    std::fprintf(stderr, "tessary: %s\n%s", commandLine.error.c_str(), std::string(tessary::Usage()).c_str());
    return tessary::kExitBadArguments;
  }
  tessary::Application app(std::move(*commandLine.options));
  return app.Run();
}
