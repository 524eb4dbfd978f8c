#pragma once
// The include check of the layers: every #include of the game's source folders must point down
// the layer order, never up and never across to a folder the order keeps apart.
//
// Rules, by the top folder of the including file and of the included one:
//  - The layers, lowest first: engine, framework, data, board, services, ui, screens, app. A layer
//    includes itself and the layers below it.
//  - cashreward stands beside them: it includes only engine and framework, and of the layers only
//    services (its bridge) includes it.
//  - tools, bench, tests and fuzz sit above everything; the source folders include none of them,
//    except that test code may include tests/ (the shared test support). Test code is a
//    *_test.cpp, or a header that only test code includes.
//  - Inside engine, the sub-folders keep the order engine/CMakeLists.txt builds them in (passed
//    in as `engineFolders`): engine/scene includes engine/core, never engine/gui. A folder
//    missing from the order is reported too.
//  - A sub-folder with a CMakeLists.txt of its own is a module that its parent folder links
//    (board/grid, ui/views): it never includes its parent folder's own files. The exception:
//    cashreward's sub-modules (its front end and demo) stand on cashreward and include it.
// An include is resolved against the including file's folder first, then against the root,
// as the compiler does with the project root on the include path. Headers generated into the
// build tree (generated/ui/<Pkg>/..., generated/data/gen_asset_names.h) are named like source
// files, so "ui/PkgMain/UI_Main.h" is ui and "data/gen_asset_names.h" is data. Includes of
// folders outside these (system and library headers) are not checked.
#include <filesystem>
#include <string>
#include <vector>

namespace tessary {

// A file of the tree, by its path relative to the root ('/'-separated). The CMakeLists.txt
// files are listed too (their text is not read): they mark the modules.
struct SourceFile {
  std::string path;
  std::string text;
};

struct LayerViolation {
  std::string file;     // relative to the root
  int line = 0;         // 1-based
  std::string include;  // as written: "ui/top_bar.h" or <ui/top_bar.h>
  std::string reason;
};

// The source folders the check walks, lowest first.
const std::vector<std::string>& LayerSourceFolders();

// Reads every C++ file and CMakeLists.txt of the source folders under `root`, sorted by path.
// Missing folders and testdata folders (fixtures, never compiled) are skipped; files that cannot
// be read are named in `errors`.
std::vector<SourceFile> ReadSourceTree(const std::filesystem::path& root, std::vector<std::string>* errors);

// The wrong-way includes of `files`, in file and line order.
std::vector<LayerViolation> CheckLayerIncludes(const std::vector<SourceFile>& files,
                                               const std::vector<std::string>& engineFolders);

// "board/play.cpp:5: #include "ui/top_bar.h": board may not include ui, a layer above it"
std::string FormatViolation(const LayerViolation& violation);

}  // namespace tessary
