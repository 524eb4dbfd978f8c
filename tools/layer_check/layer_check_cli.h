#pragma once
// The include check's command line:
//   layer_check --root DIR [--engine core,di,...]
// checks every include of the source folders under DIR (layer_check.h), with --engine giving the
// order of engine's sub-folders, lowest first (without it that order is not checked). Prints one
// line per wrong-way include (file:line) and exits 1 when there is any, 0 when there is none,
// 2 on a bad command line or a tree that cannot be read.
#include <ostream>
#include <string>
#include <vector>

namespace tessary {

int RunLayerCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tessary
