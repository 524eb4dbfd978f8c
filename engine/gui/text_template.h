#pragma once
// Text template variables: "{name}" or "{name=default}" in a text is replaced by the
// variable's value, or by its default (empty without one). Names are [A-Za-z0-9_]; braces
// around anything else stay as they are.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

using TemplateVars = std::map<std::string, std::string, std::less<>>;

// escape (may be empty) is applied to each substituted value.
std::string ApplyTemplate(std::string_view text, const TemplateVars& vars,
                          const std::function<std::string(std::string_view)>& escape = {});

}  // namespace engine
