/*
 * Runs one generation from command line arguments: it collects the options, feeds packages,
 * references and widgets to a ViewGenerator, reports what Generate found and then writes the
 * files. Results go to out, usage text and messages to err. Each stage returns early on failure,
 * so WriteFiles is reached only with a valid command line and a generation without errors.
 */
#include "tools/view_generator/view_generator_cli.h"

#include <string_view>

#include "tools/view_generator/view_generator.h"

namespace tessary {

int RunViewGenerator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr std::string_view kUsage =
      "usage: view_generator --out DIR --package FILE... [--ref FILE...] [--widget "
      "Pkg/Item=Class@header...]\n";
  std::string outDir;
  std::vector<std::string> packages, refs, widgets;
  // Options come in flag and value pairs, hence the step of two. With the single argument
  // "--package", i + 1 is 1 and equals the size, so the value is missing and the result is 2.
  for (size_t i = 0; i < args.size(); i += 2) {
    std::string_view flag = args[i];
    if (i + 1 >= args.size()) {
      err << "view_generator: " << flag << " needs a value\n" << kUsage;
      return 2;
    }
    const std::string& value = args[i + 1];
    if (flag == "--out") {
      // A repeated --out replaces the earlier one, while the other options add up.
      outDir = value;
    } else if (flag == "--package") {
      packages.push_back(value);
    } else if (flag == "--ref") {
      refs.push_back(value);
    } else if (flag == "--widget") {
      widgets.push_back(value);
    } else {
      err << "view_generator: unknown option " << flag << "\n" << kUsage;
      return 2;
    }
  }
  if (outDir.empty() || packages.empty()) {
    err << kUsage;
    return 2;
  }

  ViewGenerator generator;
  for (const std::string& file : packages) generator.AddPackageFile(file, true);
  for (const std::string& file : refs) generator.AddPackageFile(file, false);
  for (const std::string& w : widgets) {
    // "PkgSample/BtnMain=tessary::MainButton@ui/main_button.h" splits at the first '=' and first
    // '@' into item, class and header. Only this shape is checked here; Generate judges the three
    // parts.
    size_t eq = w.find('='), at = w.find('@');
    if (eq == std::string::npos || at == std::string::npos || at < eq) {
      err << "view_generator: --widget wants Pkg/Item=Class@header, not " << w << "\n";
      return 2;
    }
    generator.AddWidget(w.substr(0, eq), w.substr(eq + 1, at - eq - 1), w.substr(at + 1));
  }
  ViewGeneration generation = generator.Generate();
  for (const std::string& w : generation.warnings) err << "view_generator: warning: " << w << "\n";
  for (const std::string& e : generation.errors) err << "view_generator: error: " << e << "\n";
  // Tested after both loops, so one run shows every warning and error.
  if (!generation.Ok()) return 1;

  std::string error;
  int written = ViewGenerator::WriteFiles(outDir, generation, &error);
  if (written < 0) {
    err << "view_generator: error: " << error << "\n";
    return 1;
  }
  out << "view_generator: " << generation.packages.size() << " packages, " << generation.files.size()
      << " files, " << written << " written\n";
  return 0;
}

}  // namespace tessary
