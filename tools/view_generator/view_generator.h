#pragma once
// Writes the C++ view classes of UI packages (engine/gui/PACKAGE_FORMAT.md): for every
// component item a class `UI_` + item name in namespace `tessary::<Pkg>`, derived from the
// toolkit class of the item's kind, with
//   - `URL` ("ui://" + package id + item id) and `CreateInstance()`,
//   - one field `m_` + name per controller (except a button's own "button" controller),
//     per child that has an explicit "name", and per transition, in that order; a child's
//     field has the toolkit class of its kind, or the view class of its src item (of this
//     or another package given to the generator),
//   - `OnConstruct()` binding the fields by name (a missing child leaves its field null;
//     `UnboundFields()` lists those),
// and one `<Pkg>Binder` whose `BindAll()` registers every class of the package with
// UIObjectFactory (in ascending item id order).
//
// A hand-written widget (a class derived from an item's view class, adding behaviour) is
// named with AddWidget: the binder registers it for the item instead of the view class,
// and other views' fields for that item have its class.
//
// Files, below the output folder: <Pkg>/UI_<Name>.h per class, <Pkg>/<Pkg>Binder.h, and
// <Pkg>/<Pkg>Binder.cpp holding the binder and every class's out-of-line members.
//
// Faults that would give a wrong or uncompilable class are errors: a named child whose
// stated kind differs from its src item's, an unknown kind, a src that does not resolve,
// items that hold themselves. Names that cannot become C++ names and repeated field
// names are warnings: the class or the field is left out.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

struct GeneratedFile {
  std::filesystem::path path;  // relative to the output folder
  std::string text;
};

struct ViewGeneration {
  std::vector<GeneratedFile> files;   // sorted by path
  std::vector<std::string> packages;  // names of the generated packages
  std::vector<std::string> errors;    // "<file>: <Pkg>/<Component>: ..."
  std::vector<std::string> warnings;
  bool Ok() const { return errors.empty(); }
};

class ViewGenerator {
 public:
  ViewGenerator();
  ~ViewGenerator();
  ViewGenerator(const ViewGenerator&) = delete;
  ViewGenerator& operator=(const ViewGenerator&) = delete;

  // Reads a package; generate false: it only resolves other packages' references (its
  // views are generated elsewhere). A file that is not a valid package is an error of
  // the generation.
  void AddPackageFile(const std::filesystem::path& file, bool generate = true);
  // The same from the file's text; source names it in messages.
  void AddPackageText(std::string_view text, std::string source, bool generate = true);

  // item "Pkg/Item"; cls the widget's qualified class; header its include path
  // ("ui/widgets/word_point.h"). Checked by Generate.
  void AddWidget(std::string item, std::string cls, std::string header);

  ViewGeneration Generate() const;

  // Writes the files below outDir whose contents differ from what is there, and removes
  // earlier generated files of the generated packages that are no longer made. Returns
  // the number of files written; -1 (reason in *error) when a write fails.
  static int WriteFiles(const std::filesystem::path& outDir, const ViewGeneration& generation,
                        std::string* error);

 private:
  struct Model;
  std::unique_ptr<Model> _model;
};

}  // namespace tessary
