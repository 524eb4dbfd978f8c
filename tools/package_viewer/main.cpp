// package_viewer --package <file or dir> [--package ...] --component <name> --out <png> [--size WxH]
#include <iostream>
#include <string>
#include <vector>

#include "tools/package_viewer/package_viewer.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tessary::RunPackageViewer(args, std::cout, std::cerr);
}
