#pragma once
// Runs the `tessary` executable of the build with stdout and stderr in one file, for the
// whole-game tests that go through the command line.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace testing_support {

// Starts an executable of the build with its output in outputFile; `tz`, when not empty,
// replaces the TZ of the environment. The process id, or -1.
inline pid_t SpawnProgram(const std::filesystem::path& executable, const std::vector<std::string>& args,
                          const std::filesystem::path& outputFile, const std::string& tz = {}) {
  const std::string program = executable.string();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (tz.empty() || std::strncmp(*e, "TZ=", 3) != 0) env.push_back(*e);
  std::string tzEntry = "TZ=" + tz;
  if (!tz.empty()) env.push_back(tzEntry.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Starts the game's executable (SpawnProgram).
inline pid_t SpawnTessary(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                          const std::string& tz = {}) {
  return SpawnProgram(BuildDir() / "tessary", args, outputFile, tz);
}

// Runs it to the end; its exit status, or -1 when it could not start or did not exit.
inline int RunTessary(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                      const std::string& tz = {}) {
  const pid_t pid = SpawnTessary(args, outputFile, tz);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace testing_support
