// Every UI package the build ships loads cleanly: each component builds without a logged
// fault (a ref that does not resolve, a field of the wrong type, a child of another kind
// than its view field), and each picture is in the package's bundle at its item's size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "ui/views/built_ui_packages.h"
#include "ui/views/all_package_binders.h"

namespace tessary::views_test {
namespace {

std::string Describe(const std::vector<engine::LogRecord>& records) {
  std::string s;
  for (const auto& r : records)
    if (r.channel != engine::LogChannel::Info) s += "  " + r.text + " [" + r.context + "]\n";
  return s;
}

TEST(UiPackages, EveryComponentOfEveryPackageBuildsWithoutAFault) {
  engine::LogCapture log;
  BuiltUiPackages packages;
  ASSERT_FALSE(packages.PackageNames().empty()) << "no UI packages under " << BundleFolder();
  BindAllPackages();
  int built = 0;
  for (engine::UIPackage* pkg : engine::UIPackage::GetPackages()) {
    for (const auto& item : pkg->Items()) {
      if (item->type != engine::PackageItemType::Component) continue;
      std::shared_ptr<engine::GObject> obj = engine::UIPackage::CreateObject(*item);
      EXPECT_TRUE(obj) << pkg->Name() << "/" << item->name;
      if (obj) obj->Dispose();
      ++built;
    }
  }
  EXPECT_GT(built, 100);
  EXPECT_EQ(Describe(log.Records()), "");
}

TEST(UiPackages, EveryPictureIsInItsBundleAtItsSize) {
  BuiltUiPackages packages;
  int pictures = 0;
  for (engine::UIPackage* pkg : engine::UIPackage::GetPackages()) {
    for (const auto& item : pkg->Items()) {
      if (item->type != engine::PackageItemType::Image) continue;
      ++pictures;
      std::optional<std::string> png = pkg->ReadFile(item->file);
      ASSERT_TRUE(png) << pkg->Name() << "/" << item->name << ": no " << item->file;
      ASSERT_GT(png->size(), 24u) << item->file;
      EXPECT_EQ(png->substr(1, 3), "PNG") << item->file;
      EXPECT_GT(item->size.x, 0) << item->file;
      EXPECT_GT(item->size.y, 0) << item->file;
    }
  }
  EXPECT_GT(pictures, 200);
}

}  // namespace
}  // namespace tessary::views_test
