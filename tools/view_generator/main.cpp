// view_generator --out DIR --package FILE... [--ref FILE...]: see view_generator_cli.h.
#include <iostream>
#include <string>
#include <vector>

#include "tools/view_generator/view_generator_cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tessary::RunViewGenerator(args, std::cout, std::cerr);
}
