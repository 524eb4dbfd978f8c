// Lists: the item pool, layouts with gaps, folding invisible items, resizing to fit, and
// virtual lists that render only the items in view and scroll to an item.
#include <gtest/gtest.h>

#include <set>

#include "engine/gui/gui.h"
#include "engine/gui/gui_test_support.h"

namespace engine {
namespace {

constexpr const char* kStar = "ui://t3st0pkgstr0";  // a 96 x 96 button

struct ListTest : testing::Test {
  gui_test::SampleGui s;
  std::shared_ptr<GList> list = std::make_shared<GList>();
  ListTest() {
    list->SetDefaultItem(kStar);
    list->SetSize(300, 400);
    s.gui.Root().AddChild(list);
  }
};

TEST_F(ListTest, ThePoolGivesBackWhatWasReturned) {
  GObject* a = list->AddItemFromPool();
  GObject* b = list->AddItemFromPool(kStar);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(list->NumChildren(), 2);
  list->RemoveChildToPool(a);
  EXPECT_EQ(list->NumChildren(), 1);
  EXPECT_EQ(list->AddItemFromPool(), a);  // the same object again
  list->RemoveChildrenToPool();
  EXPECT_EQ(list->NumChildren(), 0);
  EXPECT_EQ(list->GetFromPool()->Parent(), nullptr);
  LogCapture log;
  EXPECT_EQ(list->AddItemFromPool("ui://t3st0pkgnone"), nullptr);
}

TEST_F(ListTest, LayoutsPlaceItemsWithGapsAndFoldHiddenOnes) {
  list->SetLineGap(10);
  list->SetNumItems(3);
  EXPECT_EQ(list->GetChildAt(2)->XY(), Vec2(0, 2 * (96 + 10)));
  list->GetChildAt(1)->SetVisible(false);
  EXPECT_EQ(list->GetChildAt(2)->Y(), 2 * (96 + 10));  // a hidden item keeps its room...
  list->SetFoldInvisibleItems(true);
  EXPECT_EQ(list->GetChildAt(2)->Y(), 96 + 10);  // ...unless folded
  list->ResizeToFit();
  EXPECT_EQ(list->Height(), 96 + 10 + 96);
  list->ResizeToFit(1, 150);
  EXPECT_EQ(list->Height(), 150);  // the minimum

  list->SetFoldInvisibleItems(false);
  list->GetChildAt(1)->SetVisible(true);
  list->SetLayout(ListLayoutType::SingleRow);
  list->SetColumnGap(4);
  EXPECT_EQ(list->GetChildAt(2)->XY(), Vec2(2 * 100, 0));
  list->ResizeToFit();
  EXPECT_EQ(list->Width(), 3 * 96 + 2 * 4);

  list->SetWidth(220);
  list->SetLayout(ListLayoutType::FlowHorizontal);  // two a row
  EXPECT_EQ(list->GetChildAt(1)->XY(), Vec2(100, 0));
  EXPECT_EQ(list->GetChildAt(2)->XY(), Vec2(0, 106));

  list->SetLayout(ListLayoutType::SingleColumn);
  list->SetWidth(300);
  list->SetAlign(AlignType::Center);
  EXPECT_EQ(list->GetChildAt(0)->X(), (300 - 96) / 2);
}

TEST_F(ListTest, NumItemsRendersEachItem) {
  std::vector<int> rendered;
  list->itemRenderer = [&](int i, GObject* item) {
    rendered.push_back(i);
    item->SetName("item" + std::to_string(i));
  };
  list->SetNumItems(4);
  EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list->GetChildAt(3)->Name(), "item3");
  rendered.clear();
  list->SetNumItems(2);
  EXPECT_EQ(list->NumChildren(), 2);
  EXPECT_EQ(rendered, (std::vector<int>{0, 1}));
}

TEST_F(ListTest, AVirtualListRendersOnlyWhatIsInViewAndScrollsToAnItem) {
  std::multiset<int> rendered;
  list->itemRenderer = [&](int i, GObject* item) {
    rendered.insert(i);
    item->SetName("item" + std::to_string(i));
  };
  list->SetLineGap(4);  // 100 pixels an item, four in a 400-pixel view
  list->SetVirtual();
  list->SetNumItems(1000);
  EXPECT_EQ(list->NumItems(), 1000);
  EXPECT_EQ(list->NumChildren(), 4);
  EXPECT_EQ(rendered, (std::multiset<int>{0, 1, 2, 3}));
  EXPECT_FLOAT_EQ(list->ContentSize().y, 1000 * 100 - 4);

  rendered.clear();
  list->ScrollToView(500);
  EXPECT_NE(list->GetItemAt(500), nullptr);
  EXPECT_EQ(list->GetItemAt(500)->Name(), "item500");
  EXPECT_EQ(list->GetItemAt(0), nullptr);
  EXPECT_LE(list->NumChildren(), 5);
  EXPECT_EQ(rendered.count(500), 1u);
  for (int i : rendered) EXPECT_TRUE(i >= 496 && i <= 500) << i;

  rendered.clear();
  list->ScrollToView(200, false, true);  // at the top of the view
  EXPECT_FLOAT_EQ(list->GetScrollPane()->PosY(), 200 * 100);
  EXPECT_EQ(list->GetFirstChildInView(), 200);
  EXPECT_EQ(rendered, (std::multiset<int>{200, 201, 202, 203}));

  // A small scroll renders only the item coming in.
  rendered.clear();
  list->GetScrollPane()->SetPosY(200 * 100 + 50);
  EXPECT_EQ(rendered, (std::multiset<int>{204}));
  EXPECT_EQ(list->ItemIndexOf(list->GetItemAt(203)), 203);

  rendered.clear();
  list->RefreshVirtualList();
  EXPECT_EQ(rendered.size(), 5u);
  list->SetNumItems(3);  // fewer than fit: scrolled back into range
  EXPECT_FLOAT_EQ(list->GetScrollPane()->PosY(), 0);
  EXPECT_EQ(list->NumChildren(), 3);
}

TEST_F(ListTest, AVirtualFlowListCountsItemsPerRow) {
  list->SetLayout(ListLayoutType::FlowHorizontal);  // three 96-pixel items a row in 300
  std::set<int> rendered;
  list->itemRenderer = [&](int i, GObject*) { rendered.insert(i); };
  list->SetVirtual();
  list->SetNumItems(30);
  EXPECT_EQ(rendered.size(), 15u);  // five rows of 96 touch the 400-pixel view
  EXPECT_EQ(list->GetItemAt(4)->XY(), Vec2(96, 96));
  EXPECT_FLOAT_EQ(list->ContentSize().y, 10 * 96);
}

}  // namespace
}  // namespace engine
