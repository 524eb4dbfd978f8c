#pragma once
// A state controller of a component: a list of pages (by index and name) and the selected
// one. Selecting a page applies the gears of the component's children that name this
// controller (what is shown, where, how it looks), then runs onChanged.
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/event_listener.h"

namespace engine {

class GComponent;

class Controller {
 public:
  Controller(GComponent* owner, std::string name, std::vector<std::string> pages);

  const std::string& Name() const { return _name; }
  GComponent* Parent() const { return _owner; }

  int SelectedIndex() const { return _selected; }
  // An index outside the pages is logged and ignored; selecting the selected page again
  // changes nothing.
  void SetSelectedIndex(int index);
  // The selected page's name ("" with no pages).
  std::string SelectedPage() const;
  // Selects the first page of that name; an unknown name is logged and ignored.
  void SetSelectedPage(std::string_view name);
  int PreviousIndex() const { return _previous; }
  std::string PreviousPage() const;

  int PageCount() const { return static_cast<int>(_pages.size()); }
  std::string GetPageName(int index) const;
  // -1 when there is no page of that name.
  int GetPageIndex(std::string_view name) const;
  bool HasPage(std::string_view name) const { return GetPageIndex(name) >= 0; }
  void AddPage(std::string name);

  EventListener onChanged;

 private:
  GComponent* _owner;
  std::string _name;
  std::vector<std::string> _pages;
  int _selected = 0;
  int _previous = -1;
};

}  // namespace engine
