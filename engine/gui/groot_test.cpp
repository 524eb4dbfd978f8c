// Hit testing and click dispatch on the root: overlapping objects, sorting orders,
// untouchable and hidden objects, bubbling, changes made by listeners, buttons, list items,
// drags that cancel clicks, and pointer events from engine/input.
#include <gtest/gtest.h>

#include "engine/gui/gui.h"
#include "engine/gui/gui_test_support.h"
#include "engine/input/input.h"

namespace engine {
namespace {

std::shared_ptr<GGraph> Box(const std::string& name, Rect r) {
  auto g = std::make_shared<GGraph>();
  g->SetName(name);
  g->DrawRect(r.width, r.height, Color::White());
  g->SetXY({r.x, r.y});
  return g;
}

void Tap(GRoot& root, Vec2 at) {
  root.DispatchPointer(PointerPhase::Down, at);
  root.DispatchPointer(PointerPhase::Up, at);
}

// A 300 x 300 list scrolling vertically over ten 96-pixel stars of the sample package, on root.
std::shared_ptr<GList> StarList(GRoot& root) {
  auto list = std::make_shared<GList>();
  list->SetSize(300, 300);
  list->SetDefaultItem("ui://t3st0pkgstr0");
  list->SetOverflow(OverflowType::Scroll, ScrollType::Vertical);
  list->SetNumItems(10);
  root.AddChild(list);
  return list;
}

struct RootTest : testing::Test {
  GuiContext gui;
  GRoot& root = gui.Root();
  std::vector<std::string> clicks;
  void Record(GObject& o) {
    o.onClick.Add([this, &o] { clicks.push_back(o.Name()); });
  }
  ~RootTest() override { UITweens().KillAll(); }
};

TEST_F(RootTest, TheTopmostShownTouchableObjectTakesTheClick) {
  auto a = Box("A", {0, 0, 200, 200});
  auto b = Box("B", {100, 100, 200, 200});
  root.AddChild(a);
  root.AddChild(b);
  Record(*a);
  Record(*b);
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* expected;
  } cases[] = {
      {"added last is on top", [] {}, "B"},
      {"a higher sorting order is on top", [&] { a->SetSortingOrder(1); }, "A"},
      {"equal orders: added last", [&] { b->SetSortingOrder(1); }, "B"},
      {"untouchable is passed through", [&] { b->SetTouchable(false); }, "A"},
      {"hidden is passed through", [&] { b->SetVisible(false); }, "A"},
      {"disabled is passed through", [&] { b->SetEnabled(false); }, "A"},
  };
  for (const Case& c : cases) {
    a->SetSortingOrder(0);
    b->SetSortingOrder(0);
    root.AddChild(b);  // back on top of its order
    b->SetTouchable(true);
    b->SetVisible(true);
    b->SetEnabled(true);
    c.arrange();
    clicks.clear();
    Tap(root, {150, 150});
    ASSERT_EQ(clicks.size(), 1u) << c.what;
    EXPECT_EQ(clicks[0], c.expected) << c.what;
  }
  clicks.clear();
  Tap(root, {500, 500});  // on nothing
  EXPECT_TRUE(clicks.empty());
}

TEST_F(RootTest, AnUntouchableComponentHidesItsChildrenAndClicksBubbleUp) {
  auto under = Box("Under", {0, 0, 400, 400});
  auto panel = std::make_shared<GComponent>();
  panel->SetName("Panel");
  panel->SetSize(400, 400);
  auto button = Box("Button", {50, 50, 100, 100});
  panel->AddChild(button);
  root.AddChild(under);
  root.AddChild(panel);
  Record(*under);
  Record(*panel);
  Record(*button);
  Tap(root, {60, 60});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Button", "Panel"}));

  // A transparent part of a component lets the pointer through; an opaque one does not.
  clicks.clear();
  Tap(root, {300, 300});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}));
  panel->SetOpaque(true);
  clicks.clear();
  Tap(root, {300, 300});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Panel"}));

  clicks.clear();
  panel->SetTouchable(false);
  Tap(root, {60, 60});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}));

  // Stopping the propagation keeps the click from the parent.
  panel->SetTouchable(true);
  button->onClick.Set([](EventContext& ctx) { ctx.StopPropagation(); });
  clicks.clear();
  Tap(root, {60, 60});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(RootTest, ListenersMayDisposeAndAddWhileAClickIsDelivered) {
  auto screen = std::make_shared<GComponent>();
  screen->SetName("Screen");
  screen->SetSize(400, 400);
  auto button = Box("Button", {0, 0, 100, 100});
  screen->AddChild(button);
  root.AddChild(screen);
  bool screenClicked = false;
  screen->onClick.Add([&] { screenClicked = true; });
  int secondListener = 0;
  GComponent* raw = screen.get();
  button->onClick.Add([&, raw] {
    root.AddChild(Box("New", {0, 0, 50, 50}));
    raw->Dispose();  // the screen and the button go while the click is on its way
  });
  button->onClick.Add([&] { ++secondListener; });  // the list as it was when the click began
  std::weak_ptr<GComponent> weak = screen;
  screen.reset();
  Tap(root, {10, 10});
  EXPECT_EQ(secondListener, 1);
  EXPECT_FALSE(screenClicked);  // disposed before its turn
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(root.NumChildren(), 1);
  EXPECT_EQ(root.GetChildAt(0)->Name(), "New");
}

TEST_F(RootTest, AClickNeedsTheReleaseOnThePressedObject) {
  auto a = Box("A", {0, 0, 100, 100});
  auto b = Box("B", {200, 0, 100, 100});
  root.AddChild(a);
  root.AddChild(b);
  Record(*a);
  Record(*b);
  root.DispatchPointer(PointerPhase::Down, {10, 10});
  EXPECT_EQ(root.TouchTarget(), a.get());
  root.DispatchPointer(PointerPhase::Up, {210, 10});
  EXPECT_TRUE(clicks.empty());
  // Made untouchable during the press: no click (a second tap on a closing button).
  root.DispatchPointer(PointerPhase::Down, {10, 10});
  a->SetTouchable(false);
  root.DispatchPointer(PointerPhase::Up, {10, 10});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(RootTest, ButtonsShowTheirPressAndToggleByMode) {
  gui_test::SampleGui s;  // a second context: its root is current now
  GRoot& sampleRoot = s.gui.Root();
  auto star = UIPackage::CreateObject("PkgSample", "StarItem");
  auto* button = star->As<GButton>();
  ASSERT_NE(button, nullptr);
  sampleRoot.AddChild(star);
  Controller* state = button->GetController("button");
  int changed = 0;
  button->onChanged.Add([&] { ++changed; });
  sampleRoot.DispatchPointer(PointerPhase::Down, {48, 48});
  EXPECT_EQ(state->SelectedPage(), "down");
  EXPECT_FLOAT_EQ(button->GetChild("icon")->Alpha(), 0.3f);  // the look gear of the pages up and down
  sampleRoot.DispatchPointer(PointerPhase::Up, {48, 48});
  EXPECT_TRUE(button->Selected());
  EXPECT_EQ(state->SelectedPage(), "selected");
  EXPECT_FLOAT_EQ(button->GetChild("icon")->Alpha(), 1.0f);
  EXPECT_EQ(changed, 1);
  Tap(sampleRoot, {48, 48});
  EXPECT_FALSE(button->Selected());
  EXPECT_EQ(state->SelectedPage(), "up");

  // A click can select a page of the parent's controller.
  auto panel = UIPackage::CreateObject("PkgSample", "Panel");
  auto* comp = panel->As<GComponent>();
  auto* ok = comp->GetChild<GButton>("BtnOK");
  ok->SetRelatedController(comp->GetController("CState"), 1);
  ok->FireClick();
  EXPECT_EQ(comp->GetController("CState")->SelectedIndex(), 1);
  EXPECT_EQ(comp->GetChild("title")->Text(), "Bonus!");  // the text gear of page 1
}

TEST_F(RootTest, SetReplacesListenersAndAddAppends) {
  auto b = Box("B", {0, 0, 100, 100});
  root.AddChild(b);
  int first = 0, second = 0, sound = 0;
  b->onClick.Set([&] { ++first; });
  b->onClick.Add([&] { ++sound; });
  b->onClick.Set([&](EventContext& ctx) {
    ++second;
    EXPECT_EQ(ctx.sender, b.get());
    EXPECT_EQ(ctx.inputEvent.position, Vec2(10, 20));
  });
  b->onClick.Add([&] { ++sound; });
  Tap(root, {10, 20});
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(sound, 1);
}

TEST_F(RootTest, AListReportsItsClickedItemAndADragScrollsInsteadOfClicking) {
  gui_test::SampleGui s;
  GRoot& sampleRoot = s.gui.Root();
  auto list = StarList(sampleRoot);
  GObject* clicked = nullptr;
  list->onClickItem.Add([&](EventContext& ctx) { clicked = ctx.DataAs<GObject*>(); });
  Tap(sampleRoot, {10, 100});
  EXPECT_EQ(clicked, list->GetChildAt(1));

  clicked = nullptr;
  sampleRoot.DispatchPointer(PointerPhase::Down, {10, 250});
  sampleRoot.DispatchPointer(PointerPhase::Move, {10, 200});
  sampleRoot.DispatchPointer(PointerPhase::Move, {10, 150});
  EXPECT_TRUE(list->GetScrollPane()->IsDragging());
  EXPECT_EQ(list->GetChildAt(2)->As<GButton>()->IsDown(), false);  // the press was cancelled
  sampleRoot.DispatchPointer(PointerPhase::Up, {10, 150});
  EXPECT_EQ(clicked, nullptr);
  EXPECT_FLOAT_EQ(list->GetScrollPane()->PosY(), 100);
  // Scrolled: the same point now hits a later item.
  Tap(sampleRoot, {10, 100});
  EXPECT_EQ(clicked, list->GetChildAt(2));
}

TEST_F(RootTest, PointerEventsComeFromInput) {
  Input input(false);
  auto b = Box("B", {100, 100, 100, 100});
  root.AddChild(b);
  Record(*b);
  // No renderer: the root's stage is the design canvas.
  int token = input.AddPointerListener([&](const PointerEvent& e) { root.HandlePointer(e); });
  input.SetScript(ScriptedInput::Parse("1 down 150 150\n2 up 150 150\n3 down 10 10\n4 up 10 10\n"));
  for (int frame = 1; frame <= 4; ++frame) input.Update(frame);
  EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
  input.RemoveListener(token);
}

TEST(RootLifetime, APressInProgressOwnsNothing) {
  // Each press is left unfinished as the context ends: the root and its tree must go with it.
  struct Case {
    const char* what;
    Vec2 at;
    bool move;
  };
  for (const Case& c : {Case{"on an object", {150, 150}, false}, Case{"on the bare root", {900, 900}, false},
                        Case{"moving", {150, 150}, true}}) {
    std::weak_ptr<GRoot> root;
    std::weak_ptr<GObject> box;
    {
      GuiContext gui;
      root = gui.RootPtr();
      auto b = Box("B", {100, 100, 100, 100});
      box = b;
      gui.Root().AddChild(std::move(b));
      gui.Root().DispatchPointer(PointerPhase::Down, c.at);
      if (c.move) gui.Root().DispatchPointer(PointerPhase::Move, c.at + Vec2(5, 5));
      EXPECT_TRUE(gui.Root().IsTouching()) << c.what;
    }
    EXPECT_TRUE(root.expired()) << c.what;
    EXPECT_TRUE(box.expired()) << c.what;
  }
}

TEST_F(RootTest, ObjectsFreedDuringAPressAreSkippedByItsLaterEvents) {
  gui_test::SampleGui s;
  GRoot& sampleRoot = s.gui.Root();
  auto list = StarList(sampleRoot);
  std::weak_ptr<GList> weak = list;
  int rootEnds = 0;
  sampleRoot.onTouchEnd.Add([&] { ++rootEnds; });
  sampleRoot.DispatchPointer(PointerPhase::Down, {10, 250});
  EXPECT_NE(sampleRoot.TouchTarget(), nullptr);
  sampleRoot.RemoveChild(list.get());  // removed, not disposed, and no one else holds it
  list.reset();
  EXPECT_TRUE(weak.expired()) << "the press does not keep it";
  EXPECT_EQ(sampleRoot.TouchTarget(), nullptr);
  sampleRoot.DispatchPointer(PointerPhase::Move, {10, 200});  // its scroll pane is gone too
  sampleRoot.DispatchPointer(PointerPhase::Move, {10, 150});
  sampleRoot.DispatchPointer(PointerPhase::Up, {10, 150});
  EXPECT_EQ(rootEnds, 1);
  EXPECT_FALSE(sampleRoot.IsTouching());
}

}  // namespace
}  // namespace engine
