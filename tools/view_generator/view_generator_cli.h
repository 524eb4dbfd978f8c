#pragma once
// The view generator's command line:
//   view_generator --out DIR --package FILE [--package FILE...] [--ref FILE...]
//                  [--widget Pkg/Item=Class@header...]
// writes the views of every --package below DIR (DIR/<Pkg>/...); a --ref package only
// resolves references to its items; a --widget names the hand-written class registered
// for an item (ViewGenerator::AddWidget). Exit 0 on success, 1 when a package has errors
// (nothing is written then), 2 on a bad command line.
#include <ostream>
#include <string>
#include <vector>

namespace tessary {

int RunViewGenerator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tessary
