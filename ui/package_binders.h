#pragma once
// Adds the generated binder of every UI package of the game to the class table.

namespace tessary {

class UIClassTable;

void AddPackageBinders(UIClassTable& table);

}  // namespace tessary
