#pragma once
// The configuration tables are resources of the package: one JSON file per table,
// "Assets/AssetBundle/Config/<resource name>.json", holding
//   {"SheetName": "", "WorksheetName": "", "dataArray": [ {row}, ... ]}
// with each row's members under the row type's field names (other keys are ignored). A table
// that is missing or not JSON is logged and read as an empty table; a member of the wrong
// type is logged and keeps its default.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/store/fields.h"

namespace tessary {

class AssetBundleSystem;

struct ConfigTable {
  // The project path of a table's resource name ("ThemeConfig").
  static std::string PathOf(std::string_view resourceName);

  // The text of a text or JSON asset, read once and given back; none (logged by the asset
  // system) when the package does not hold it.
  static std::optional<std::string> ReadText(AssetBundleSystem& assets, const std::string& path);

  // The table from its JSON text; an empty table (logged, `where` names it) when the text is
  // not a JSON object.
  template <class Table>
  static Table Parse(std::string_view text, std::string_view where) {
    Table table;
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      engine::LogError("config table " + std::string(where) + " is not a JSON object; using an empty table");
      return table;
    }
    engine::store::FromJson(json, table, where);
    return table;
  }

  // The table loaded by its resource name; empty (logged) when the package lacks it.
  template <class Table>
  static Table Load(AssetBundleSystem& assets, std::string_view resourceName) {
    auto text = ReadText(assets, PathOf(resourceName));
    if (!text) {
      engine::LogError("config table " + std::string(resourceName) + " is missing; using an empty table");
      return Table();
    }
    return Parse<Table>(*text, resourceName);
  }
};

}  // namespace tessary
