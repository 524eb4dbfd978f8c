/*
 * Takes the arguments as flag and value pairs, reads the whole tree into memory, runs the include
 * rules over it and turns the outcome into an exit code. The violation lines and the success line
 * go to `out`; usage, read errors and the closing count go to `err`, so a failed check leaves
 * nothing but violations in `out`.
 */
#include "tools/layer_check/layer_check_cli.h"

#include <filesystem>
#include <string_view>

#include "tools/layer_check/layer_check.h"

namespace tessary {

namespace {

// Empty parts are dropped: "core,,di," gives core and di, and an empty text gives an empty list.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    if (comma > start) parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return parts;
}

}  // namespace

int RunLayerCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr std::string_view kUsage = "usage: layer_check --root DIR [--engine core,di,...]\n";
  std::string root;
  std::vector<std::string> engineFolders;
  for (size_t i = 0; i < args.size(); i += 2) {
    std::string_view flag = args[i];
    if (i + 1 >= args.size()) {
      err << "layer_check: " << flag << " needs a value\n" << kUsage;
      return 2;
    }
    if (flag == "--root") {
      root = args[i + 1];
    } else if (flag == "--engine") {
      engineFolders = SplitCommas(args[i + 1]);
    } else {
      err << "layer_check: unknown option " << flag << "\n" << kUsage;
      return 2;
    }
  }
  if (root.empty()) {
    err << kUsage;
    return 2;
  }

  std::vector<std::string> errors;
  std::vector<SourceFile> files = ReadSourceTree(root, &errors);
  for (const std::string& error : errors) err << "layer_check: " << error << "\n";
  // All read errors are printed before giving up. Checking a partly read tree could pass while a
  // wrong include sits in the unread file.
  if (!errors.empty()) return 2;
  // No files means no violations, so without this test a mistyped root would count as a pass.
  if (files.empty()) {
    err << "layer_check: no source folder under " << root << "\n";
    return 2;
  }

  std::vector<LayerViolation> violations = CheckLayerIncludes(files, engineFolders);
  for (const LayerViolation& violation : violations) out << FormatViolation(violation) << "\n";
  if (!violations.empty()) {
    err << "layer_check: " << violations.size() << " wrong-way include" << (violations.size() == 1 ? "" : "s")
        << " under " << root << "\n";
    return 1;
  }
  out << "layer_check: " << files.size() << " files under " << root << ", every include points down\n";
  return 0;
}

}  // namespace tessary
