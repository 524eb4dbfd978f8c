// Lists: the item pool, layouts with gaps, folding invisible items, resizing to fit, and
// virtual lists that render only the items in view and scroll to an item, also when each
// item has a size of its own.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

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

// Items of their own sizes: every third item is 300 tall, the others 50, with a gap of 10;
// item i therefore starts at kStarts[i % 3] + (i / 3) * 430.
struct SizedListTest : ListTest {
  static constexpr float kStarts[3] = {0, 310, 370};
  std::vector<float> heights;
  std::multiset<int> rendered;
  int made = 0;
  std::set<GObject*> objects;
  SizedListTest() {
    list->SetLineGap(10);
    list->itemRenderer = [this](int i, GObject* item) {
      rendered.insert(i);
      item->SetName("item" + std::to_string(i));
      objects.insert(item);
    };
    list->itemSizeProvider = [this](int i) { return heights[static_cast<size_t>(i)]; };
    list->SetVirtual();
    Resize(999);
  }
  void Resize(int count) {
    heights.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) heights[static_cast<size_t>(i)] = i % 3 == 0 ? 300.0f : 50.0f;
    list->SetNumItems(count);
  }
  static float Start(int i) { return kStarts[i % 3] + static_cast<float>(i / 3) * 430; }
  // The indexes shown and where each sits.
  std::map<int, float> Shown() const {
    std::map<int, float> out;
    for (int i = 0; i < list->NumItems(); ++i)
      if (GObject* o = list->GetItemAt(i)) out[i] = o->Y();
    return out;
  }
  static std::map<int, float> Expected(int first, int last) {
    std::map<int, float> out;
    for (int i = first; i <= last; ++i) out[i] = Start(i);
    return out;
  }
};

TEST_F(SizedListTest, ItemsArePlacedByTheirOwnSizesAndOnlyThoseInViewAreMade) {
  // 0 (0-300), 1 (310-360), 2 (370-420): the 400-pixel view ends inside item 2.
  EXPECT_EQ(Shown(), Expected(0, 2));
  EXPECT_EQ(rendered, (std::multiset<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(list->ContentSize().y, 333 * 430 - 10);
  list->ResizeToFit(4);
  EXPECT_FLOAT_EQ(list->Height(), Start(3) + 300);  // through item 3
}

TEST_F(SizedListTest, ScrollingRecyclesItemsAndRendersOnlyThoseComingIn) {
  struct Case {
    float pos;
    int first, last;
  } cases[] = {
      {305, 1, 3},    // item 0 ends at 300: gone; item 3 (430-730) comes in
      {430, 3, 5},    // item 3 at the top; item 5 starts at 800, inside the 830 end
      {43000, 300, 302},
      {1e9f, 996, 998},  // clamped to the end: item 995 ends 30 above it
  };
  for (const Case& c : cases) {
    rendered.clear();
    auto before = Shown();
    list->GetScrollPane()->SetPosY(c.pos);
    EXPECT_EQ(Shown(), Expected(c.first, c.last)) << c.pos;
    for (int i = c.first; i <= c.last; ++i) EXPECT_EQ(rendered.count(i), before.contains(i) ? 0u : 1u) << c.pos << " " << i;
  }
  EXPECT_LE(objects.size(), 4u) << "items were made instead of reused";
  list->GetScrollPane()->SetPosY(1e9f);
  EXPECT_FLOAT_EQ(list->GetScrollPane()->PosY(), list->ContentSize().y - 400);
}

TEST_F(SizedListTest, ScrollToViewAimsAtTheItemsOwnRectangle) {
  list->ScrollToView(30, false, true);  // at the top
  EXPECT_FLOAT_EQ(list->GetScrollPane()->PosY(), Start(30));
  EXPECT_EQ(list->GetFirstChildInView(), 30);
  list->ScrollToView(36);  // below: its bottom at the view's bottom
  EXPECT_FLOAT_EQ(list->GetScrollPane()->PosY(), Start(36) + 300 - 400);
  list->ScrollToView(34);  // above: at the top
  EXPECT_FLOAT_EQ(list->GetScrollPane()->PosY(), Start(34));
  LogCapture log;
  list->ScrollToView(999);  // no such item: logged, nothing moves
  EXPECT_FLOAT_EQ(list->GetScrollPane()->PosY(), Start(34));
}

TEST_F(SizedListTest, ASizeChangeMovesTheItemsAfterItAtTheNextLayout) {
  list->GetScrollPane()->SetPosY(Start(6));
  heights[4] = 1000;  // above the view: the view keeps its position, the content moves
  EXPECT_EQ(Shown(), Expected(6, 8)) << "sizes are not asked again while only scrolling";
  rendered.clear();
  list->UpdateLayout();  // item 4 (740-1740) now fills the view
  EXPECT_FLOAT_EQ(list->ContentSize().y, 333 * 430 - 10 + 950);
  EXPECT_EQ(Shown(), (std::map<int, float>{{4, Start(4)}}));
  EXPECT_EQ(rendered, (std::multiset<int>{4}));
  list->ScrollToView(5, false, true);
  EXPECT_FLOAT_EQ(list->GetItemAt(5)->Y(), Start(5) + 950);
  EXPECT_FLOAT_EQ(list->GetScrollPane()->PosY(), Start(5) + 950);
}

TEST_F(SizedListTest, ChangingTheCountKeepsTheViewInRange) {
  list->ScrollToView(900, false, true);
  Resize(7);  // 0..6 end at 430 * 2 + 300
  EXPECT_FLOAT_EQ(list->ContentSize().y, 1160);
  EXPECT_FLOAT_EQ(list->GetScrollPane()->PosY(), 760);
  EXPECT_EQ(Shown(), Expected(4, 6));
  Resize(0);
  EXPECT_EQ(list->NumChildren(), 0);
  EXPECT_FLOAT_EQ(list->ContentSize().y, 0);
  Resize(2);
  EXPECT_EQ(Shown(), Expected(0, 1));
}

TEST_F(SizedListTest, ARowTakesTheSizesAsWidths) {
  list->SetLayout(ListLayoutType::SingleRow);
  list->SetColumnGap(10);
  list->SetWidth(400);
  list->GetScrollPane();
  std::map<int, float> xs;
  for (int i = 0; i < 5; ++i)
    if (GObject* o = list->GetItemAt(i)) xs[i] = o->X();
  EXPECT_EQ(xs, (std::map<int, float>{{0, 0}, {1, 310}, {2, 370}}));
  EXPECT_FLOAT_EQ(list->ContentSize().x, 333 * 430 - 10);
}

}  // namespace
}  // namespace engine
