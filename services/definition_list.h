#pragma once
// The definition service's reply: {"list": [{"definition": "..."}, ...]}.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tessary {

struct WordDefinition {
  std::string definition;
};

struct DefinitionList {
  std::vector<WordDefinition> list;

  // The definitions numbered from 1, one per line: "1.text\n2.text\n".
  std::string GetContext() const;
};

// Throws nlohmann::json::exception on a value of the wrong JSON type.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WordDefinition, definition)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DefinitionList, list)

}  // namespace tessary
