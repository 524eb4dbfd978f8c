/*
 * Finds #include lines that break the allowed direction between source folders. ReadSourceTree
 * gathers the files from disk, and CheckLayerIncludes hands a sorted copy to Checker, whose
 * constructor resolves each include to a path and then works out which files are game code. That
 * order matters, as the marking follows the resolved includes. Run then asks WhyForbidden about
 * each resolved include; it judges includes between top folders itself and passes those inside one
 * top folder to WhyForbiddenWithin, which applies the engine order and the module nesting.
 */
#include "tools/layer_check/layer_check.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

namespace tessary {
namespace {

namespace fs = std::filesystem;

// The game's layers, lowest first (cmake/TessaryModule.cmake holds the link dependencies to the
// same order).
const std::vector<std::string> kLayers = {"engine",   "framework", "data",    "board",
                                          "services", "ui",        "screens", "app"};
// This folder is not in kLayers, so RankOf gives -1 for it. WhyForbidden must handle it before
// comparing ranks, or its includes would all pass.
const std::string kSide = "cashreward";
const std::string kSideBridge = "services";
const std::vector<std::string> kSideUses = {"engine", "framework"};
// Folders above the game: they use the source folders, never the reverse.
const std::vector<std::string> kAbove = {"tools", "bench", "tests", "fuzz"};
// Also listed in kAbove, but test code may include it; the other folders there are closed to every
// layer.
const std::string kTestSupport = "tests";

bool Contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The position in kLayers: "engine" is 0 and "app" is 7. A name outside the list gives -1, which
// callers read as "no layer rule applies".
int RankOf(std::string_view layer) {
  auto it = std::find(kLayers.begin(), kLayers.end(), layer);
  return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

bool IsCppFile(const fs::path& path) {
  static const std::set<std::string> kExtensions = {".h",   ".hh",  ".hpp", ".inl", ".ipp",
                                                    ".inc", ".cpp", ".cc",  ".cxx"};
  return kExtensions.count(path.extension().string()) > 0;
}

// Files that are compiled on their own. MarkGameCode treats the other extensions accepted by
// IsCppFile as headers.
bool IsSourceFile(std::string_view path) {
  return path.ends_with(".cpp") || path.ends_with(".cc") || path.ends_with(".cxx");
}

bool IsUnitTest(std::string_view path) { return path.ends_with("_test.cpp"); }

bool IsCMakeLists(std::string_view path) {
  return path == "CMakeLists.txt" || path.ends_with("/CMakeLists.txt");
}

std::string TopOf(std::string_view path) { return std::string(path.substr(0, path.find('/'))); }

// engine/<sub>/...: "<sub>", or "" for a file directly in engine/.
std::string EngineFolderOf(std::string_view path) {
  // In "engine/core/file_io.h" the slashes are at 6 and 11, so four characters from 7 give "core".
  size_t first = path.find('/');
  size_t second = path.find('/', first + 1);
  return second == std::string_view::npos ? std::string()
                                          : std::string(path.substr(first + 1, second - first - 1));
}

std::string DirOf(std::string_view path) {
  // A path without a slash gives "", which is what ends the climb in ModuleOf.
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

struct Include {
  int line = 0;
  std::string name;
  bool quoted = false;
};

// `#include "x"` and `#include <x>` lines, with any spaces around the '#'.
std::vector<Include> ParseIncludes(std::string_view text) {
  // Reads plain lines and does not run the preprocessor, so an include inside an inactive #if
  // counts too. One behind "//" does not, because '#' must be the first character after the
  // spaces.
  std::vector<Include> includes;
  int line = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(start, end - start);
    start = end + 1;
    ++line;
    auto skipSpaces = [&l] {
      while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
    };
    skipSpaces();
    if (!l.starts_with('#')) continue;
    l.remove_prefix(1);
    skipSpaces();
    if (!l.starts_with("include")) continue;
    l.remove_prefix(7);
    skipSpaces();
    // Skips includes named by a macro, and also "include_next", where "_next" is left over after
    // the seven characters are removed.
    if (l.empty() || (l.front() != '"' && l.front() != '<')) continue;
    char close = l.front() == '"' ? '"' : '>';
    size_t last = l.find(close, 1);
    if (last == std::string_view::npos) continue;
    // For `# include "x.h" // y`, l is `"x.h" // y` and last is 4, so the three characters from 1
    // give x.h and the trailing comment is dropped.
    includes.push_back(Include{line, std::string(l.substr(1, last - 1)), close == '"'});
  }
  return includes;
}

struct Target {
  std::string path;   // relative to the root
  bool real = false;  // a file of the tree (not a generated or outside header)
};

class Checker {
 public:
  // Keeps pointers into files, so that vector must outlive the Checker and stay unchanged.
  Checker(const std::vector<SourceFile>& files, const std::vector<std::string>& engineFolders)
      : _engineFolders(engineFolders) {
    // All paths are collected before any include is resolved, since a file may include one that
    // comes later in the list. CMakeLists.txt paths go in too, for ModuleOf.
    for (const SourceFile& file : files) {
      _paths.insert(file.path);
      if (IsCppFile(file.path)) _cpp.push_back(&file);
    }
    for (const SourceFile* file : _cpp) {
      for (const Include& include : ParseIncludes(file->text)) {
        std::optional<Target> target = Resolve(file->path, include);
        _includes[file->path].push_back({include, target});
        if (target && target->real) _included.insert(target->path);
      }
    }
    MarkGameCode();
  }

  std::vector<LayerViolation> Run() const {
    std::vector<LayerViolation> violations;
    for (const SourceFile* file : _cpp) {
      auto found = _includes.find(file->path);
      if (found == _includes.end()) continue;
      for (const auto& [include, target] : found->second) {
        if (!target) continue;
        std::optional<std::string> reason = WhyForbidden(file->path, *target);
        if (!reason) continue;
        std::string written = include.quoted ? "\"" + include.name + "\"" : "<" + include.name + ">";
        violations.push_back(LayerViolation{file->path, include.line, written, *reason});
      }
    }
    return violations;
  }

 private:
  // A quoted name is tried beside the including file first: "../io/b.h" from engine/core/a.cpp
  // becomes engine/io/b.h. Otherwise the name is taken as relative to the root.
  std::optional<Target> Resolve(const std::string& from, const Include& include) const {
    if (include.quoted) {
      std::string beside = fs::path(DirOf(from) + "/" + include.name).lexically_normal().generic_string();
      if (_paths.count(beside)) return Target{beside, true};
    }
    fs::path name(include.name);
    if (name.is_absolute()) return std::nullopt;
    std::string normal = name.lexically_normal().generic_string();
    // A name that climbs above the root belongs to no folder of the tree, so no rule can judge it.
    if (normal.empty() || normal.starts_with("..")) return std::nullopt;
    // An unknown name is still returned, with real false, so a generated header is judged by its
    // top folder. A standard header such as <vector> passes, because "vector" has no rank.
    return Target{normal, _paths.count(normal) > 0};
  }

  // Game code is every source file but the unit tests, every header nothing includes, and
  // whatever they include; the rest is test code.
  void MarkGameCode() {
    std::vector<std::string> pending;
    for (const SourceFile* file : _cpp) {
      const std::string& path = file->path;
      // An included header is no root by itself; it becomes game code only when game code reaches
      // it. A header that only unit tests include therefore stays test code and may use tests/.
      bool root = IsSourceFile(path) ? !IsUnitTest(path) : !_included.count(path);
      if (root && _gameCode.insert(path).second) pending.push_back(path);
    }
    while (!pending.empty()) {
      std::string path = std::move(pending.back());
      pending.pop_back();
      auto found = _includes.find(path);
      if (found == _includes.end()) continue;
      for (const auto& entry : found->second) {
        const std::optional<Target>& target = entry.second;
        // insert() reports whether the path is new, so each file is queued at most once and
        // headers that include each other do not loop forever.
        if (target && target->real && _gameCode.insert(target->path).second) pending.push_back(target->path);
      }
    }
  }

  // The deepest folder holding `path` that has a CMakeLists.txt of its own, or "".
  std::string ModuleOf(const std::string& path) const {
    // For cashreward/demo/main.cpp this looks for cashreward/demo/CMakeLists.txt, then
    // cashreward/CMakeLists.txt, and then gives up with "".
    for (std::string dir = DirOf(path); !dir.empty(); dir = DirOf(dir)) {
      if (_paths.count(dir + "/CMakeLists.txt")) return dir;
    }
    return {};
  }

  // Returns the reason an include is refused, or nullopt when it is allowed. The checks run from
  // special to general, and the rank comparison at the end relies on the folders above the game
  // and cashreward having been dealt with.
  std::optional<std::string> WhyForbidden(const std::string& from, const Target& to) const {
    const std::string fromTop = TopOf(from);
    const std::string toTop = TopOf(to.path);
    if (fromTop == toTop) return WhyForbiddenWithin(from, to);
    if (Contains(kAbove, toTop)) {
      if (toTop == kTestSupport && !_gameCode.count(from)) return std::nullopt;
      if (toTop == kTestSupport) return "only test code includes " + toTop + "/";
      return fromTop + " may not include " + toTop + ": tools, bench, tests and fuzz sit above the game";
    }
    if (fromTop == kSide) {
      if (Contains(kSideUses, toTop)) return std::nullopt;
      // A folder without a rank is not a game layer, so a standard or other outside header is
      // allowed.
      if (RankOf(toTop) < 0) return std::nullopt;
      return kSide + " uses only engine and framework, not " + toTop;
    }
    if (toTop == kSide) {
      if (fromTop == kSideBridge) return std::nullopt;
      return fromTop + " may not include " + kSide + ": the game reaches it only through its bridge in " +
             kSideBridge;
    }
    int fromRank = RankOf(fromTop);
    int toRank = RankOf(toTop);
    // The top folders differ here, so two known ranks cannot be equal. board (3) may include data
    // (2), while data including board is refused.
    if (fromRank < 0 || toRank < 0 || toRank < fromRank) return std::nullopt;
    return fromTop + " may not include " + toTop + ", a layer above it";
  }

  std::optional<std::string> WhyForbiddenWithin(const std::string& from, const Target& to) const {
    // An empty folder list turns the engine order off and leaves only the module rule.
    if (TopOf(from) == "engine" && !_engineFolders.empty()) {
      std::string fromFolder = EngineFolderOf(from);
      std::string toFolder = EngineFolderOf(to.path);
      auto fromAt = std::find(_engineFolders.begin(), _engineFolders.end(), fromFolder);
      auto toAt = std::find(_engineFolders.begin(), _engineFolders.end(), toFolder);
      // A folder missing from the order is reported and not skipped, so a new engine folder must
      // be given a place. A file directly in engine/ has the folder name "" and is treated the
      // same way.
      if (fromAt == _engineFolders.end()) return "engine/" + fromFolder + " is not in the engine order";
      if (toAt == _engineFolders.end()) return "engine/" + toFolder + " is not in the engine order";
      // Both iterators point into the same vector, so a later position means a later place in the
      // order. Includes within one folder compare equal and pass.
      if (toAt > fromAt) {
        return "engine/" + fromFolder + " may not include engine/" + toFolder +
               ", which comes after it in the engine order";
      }
    }
    // Generated and outside headers are exempt from the module rule, but not from the engine order
    // above.
    if (!to.real) return std::nullopt;
    std::string fromModule = ModuleOf(from);
    std::string toModule = ModuleOf(to.path);
    // cashreward's sub-modules (its front end, its demo) stand on the module and include it.
    const bool onSide = toModule == kSide && fromModule.starts_with(kSide + "/");
    // With modules "services" and "services/store", the inner one may not include the outer one's
    // files, while the outer one may include the inner. Siblings pass because neither is a prefix
    // of the other. The added "/" keeps "engine/io" from counting as the parent of "engine/iox".
    if (!onSide && toModule != fromModule && (toModule.empty() || fromModule.starts_with(toModule + "/"))) {
      std::string parent = toModule.empty() ? TopOf(from) : toModule;
      return fromModule + " is a module below " + parent + ": it may not include " + parent + "'s own files";
    }
    return std::nullopt;
  }

  std::vector<std::string> _engineFolders;
  std::set<std::string> _paths;
  std::vector<const SourceFile*> _cpp;
  // Includes by the path of the file that holds them, in line order; nullopt marks a name that
  // could not be placed in the tree.
  std::map<std::string, std::vector<std::pair<Include, std::optional<Target>>>> _includes;
  std::set<std::string> _included;
  std::set<std::string> _gameCode;
};

}  // namespace

const std::vector<std::string>& LayerSourceFolders() {
  static const std::vector<std::string> kFolders = [] {
    std::vector<std::string> folders = kLayers;
    // Index 2 puts cashreward right after engine and framework, the two layers it may use, and
    // before data.
    folders.insert(folders.begin() + 2, kSide);
    return folders;
  }();
  return kFolders;
}

std::vector<SourceFile> ReadSourceTree(const fs::path& root, std::vector<std::string>* errors) {
  std::vector<SourceFile> files;
  for (const std::string& folder : LayerSourceFolders()) {
    std::error_code ec;
    // A source folder that does not exist is passed over without an error.
    if (!fs::is_directory(root / folder, ec)) continue;
    fs::recursive_directory_iterator it(root / folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      const fs::path& path = it->path();
      if (it->is_directory(ec)) {
        // Keeps the walk out of testdata, so sample sources there are not checked.
        if (path.filename() == "testdata") it.disable_recursion_pending();
        continue;
      }
      if (!it->is_regular_file(ec)) continue;
      std::string relative = path.lexically_relative(root).generic_string();
      if (IsCMakeLists(relative)) {
        // Only the path matters, as the mark of a module's folder, so the text is left empty.
        files.push_back(SourceFile{relative, {}});
        continue;
      }
      if (!IsCppFile(path)) continue;
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        if (errors) errors->push_back("cannot read " + path.string());
        continue;
      }
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      files.push_back(SourceFile{relative, std::move(text)});
    }
    // An error ends the walk of this folder only; what was gathered before it is kept and the next
    // folder is still read.
    if (ec && errors) errors->push_back("cannot walk " + (root / folder).string() + ": " + ec.message());
  }
  // Directory iteration has no fixed order, so sorting makes the result the same from run to run.
  std::sort(files.begin(), files.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return files;
}

std::vector<LayerViolation> CheckLayerIncludes(const std::vector<SourceFile>& files,
                                               const std::vector<std::string>& engineFolders) {
  // Checker points into this copy, which lives until Run has returned. Sorting it makes violations
  // come out by path and then by line, whatever order the caller used.
  std::vector<SourceFile> sorted = files;
  std::sort(sorted.begin(), sorted.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return Checker(sorted, engineFolders).Run();
}

std::string FormatViolation(const LayerViolation& violation) {
  std::ostringstream out;
  // The include text already carries its quotes or angle brackets, giving for example: data/a.h:3:
  // #include "ui/b.h": data may not include ui, a layer above it.
  out << violation.file << ":" << violation.line << ": #include " << violation.include << ": "
      << violation.reason;
  return out.str();
}

}  // namespace tessary
