/*
 * Joins the definitions into one numbered text; an empty list gives an empty string.
 */
#include "services/definition_list.h"

namespace tessary {

std::string DefinitionList::GetContext() const {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) text += std::to_string(i + 1) + "." + list[i].definition + "\n";
  return text;
}

}  // namespace tessary
