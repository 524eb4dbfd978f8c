/*
 * Keeps the selected page of a component as an index into a list of names, with -1 for no page.
 * Selection by name is turned into an index and ends in SetSelectedIndex, which records the old
 * page, has the owner apply its gears and then runs onChanged.
 */
#include "engine/gui/controller.h"

#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"

namespace engine {

Controller::Controller(GComponent* owner, std::string name, std::vector<std::string> pages)
    : _owner(owner), _name(std::move(name)), _pages(std::move(pages)) {
  if (_pages.empty()) _selected = -1;
}

void Controller::SetSelectedIndex(int index) {
  if (index < 0 || index >= PageCount()) {
    LogWarning("UI: controller " + _name + " has no page " + std::to_string(index) + "; it is left as it is",
               _owner ? _owner->Name() : "");
    return;
  }
  if (index == _selected) return;
  _previous = _selected;
  _selected = index;
  // Both indices are already updated, so gears and listeners that read the controller see the new
  // page, and selecting it again from one of them returns early.
  if (_owner) _owner->ApplyController(this);
  onChanged.Call(_owner, "onChanged");
}

std::string Controller::SelectedPage() const { return GetPageName(_selected); }

void Controller::SetSelectedPage(std::string_view name) {
  int index = GetPageIndex(name);
  if (index < 0) {
    LogError("UI: controller " + _name + " has no page named " + std::string(name), _owner ? _owner->Name() : "");
    return;
  }
  SetSelectedIndex(index);
}

std::string Controller::PreviousPage() const { return GetPageName(_previous); }

std::string Controller::GetPageName(int index) const {
  if (index < 0 || index >= PageCount()) return {};
  return _pages[static_cast<size_t>(index)];
}

int Controller::GetPageIndex(std::string_view name) const {
  for (size_t i = 0; i < _pages.size(); ++i)
    if (_pages[i] == name) return static_cast<int>(i);
  return -1;
}

void Controller::AddPage(std::string name) {
  _pages.push_back(std::move(name));
  // The first page added to an empty controller becomes the selected one without gears or
  // onChanged running.
  if (_selected < 0) _selected = 0;
}

}  // namespace engine
