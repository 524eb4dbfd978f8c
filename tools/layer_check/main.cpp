// layer_check --root DIR [--engine core,di,...]: see layer_check_cli.h.
#include <iostream>
#include <string>
#include <vector>

#include "tools/layer_check/layer_check_cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tessary::RunLayerCheck(args, std::cout, std::cerr);
}
