#pragma once
// Registers the hand-written classes of the in-level widgets for their PkgGame items, so every
// build of those items (nested in the level screen, or made at run time) makes them. Runs
// after the package's binder, which registers the plain views.
namespace tessary {

void RegisterInGameWidgets();

}  // namespace tessary
