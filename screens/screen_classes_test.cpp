#include "screens/screen_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "ui/ui_controller.h"

namespace tessary {
namespace {

// A class set for a key the router does not register would never open.
TEST(ScreenClasses, EveryClassIsSetForOneOfTheRoutersKeys) {
  UIClassTable table;
  AddScreenClasses(table);
  for (std::string_view key : table.ScreenKeys()) {
    const bool registered =
        std::any_of(std::begin(UIController::kScreens), std::end(UIController::kScreens),
                    [key](const UIController::ScreenRegistration& r) { return r.key == key; });
    EXPECT_TRUE(registered) << key;
  }
}

}  // namespace
}  // namespace tessary
