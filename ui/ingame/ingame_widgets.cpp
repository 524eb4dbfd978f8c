/*
 * Ties each hand-written widget class to the package item named by the class's own static URL.
 */
#include "ui/ingame/ingame_widgets.h"

#include <string>

#include "engine/gui/ui_object_factory.h"
#include "ui/ingame/ui_t_lab_word.h"
#include "ui/ingame/ui_widget_bonus.h"
#include "ui/ingame/ui_widget_custom_txt.h"
#include "ui/ingame/ui_widget_dictionary.h"
#include "ui/ingame/ui_widget_get_it.h"
#include "ui/ingame/ui_widget_parrot.h"
#include "ui/ingame/ui_widget_result.h"
#include "ui/ingame/ui_widget_word_point.h"
#include "ui/ingame/ui_widget_world_ver_list.h"

namespace tessary {

namespace {
template <class T>
void Register() {
  engine::UIObjectFactory::SetPackageItemExtension<T>(std::string(T::URL));
}
}  // namespace

// A class left out here keeps the plain view from the binder, so CreateWidget would fail its cast,
// log a warning and return null for it.
void RegisterInGameWidgets() {
  Register<UI_T_LabWord>();
  Register<UI_WidgetWordPoint>();
  Register<UI_WidgetWorldVerList>();
  Register<UI_WidgetParrot>();
  Register<UI_WidgetDictionary>();
  Register<UI_WidgetBonus>();
  Register<UI_WidgetCustomTxt>();
  Register<UI_WidgetGetIt>();
  Register<UI_WidgetResult>();
}

}  // namespace tessary
