// Object geometry: pivots and anchors, conversions between own, parent, root and global
// space (and the UI camera's world), the root's content scale, relations, groups, sorting
// order, full-screen sizing and disposal.
#include <gtest/gtest.h>

#include "engine/gui/gui.h"
#include "engine/gui/gui_test_support.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

std::shared_ptr<GComponent> Comp(const std::string& name, Rect r) {
  auto c = std::make_shared<GComponent>();
  c->SetName(name);
  c->SetSize(r.width, r.height);
  c->SetXY({r.x, r.y});
  return c;
}

void ExpectNear(Vec2 a, Vec2 b, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, 0.01f) << what;
  EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

TEST(GObject, ConversionsTakeInPositionPivotScaleRotationAndTheRootScale) {
  GuiContext gui;
  GRoot& root = gui.Root();
  root.SetStageSize({540, 960});  // half the design: scale 0.5
  EXPECT_FLOAT_EQ(root.ContentScaleFactor(), 0.5f);
  EXPECT_EQ(root.Size(), Vec2(1080, 1920));
  auto screen = Comp("Screen", {0, 0, 1080, 1920});
  auto panel = Comp("Panel", {100, 200, 400, 300});
  auto child = Comp("Child", {10, 20, 50, 50});
  root.AddChild(screen);
  screen->AddChild(panel);
  panel->AddChild(child);
  ExpectNear(child->LocalToRoot({0, 0}), {110, 220});
  ExpectNear(child->LocalToGlobal({0, 0}), {55, 110});
  ExpectNear(child->GlobalToLocal({55, 110}), {0, 0});
  ExpectNear(child->TransformPoint({5, 5}, panel.get()), {15, 25});

  // Scale about the pivot: the centre stays, the corner moves.
  panel->SetPivot(0.5f, 0.5f);
  panel->SetScale(2, 2);
  ExpectNear(panel->LocalToRoot({200, 150}), {300, 350}, "centre");
  ExpectNear(panel->LocalToRoot({0, 0}), {-100, 50}, "corner");
  // Half the unscaled size off the corner even inside a scaled parent, in own space.
  ExpectNear(child->LocalToRoot({25, 25}) - child->LocalToRoot({0, 0}), {50, 50});

  // With the pivot as anchor the position places the pivot.
  panel->SetScale(1, 1);
  panel->SetPivot(0.5f, 0.5f, true);
  ExpectNear(panel->LocalToRoot({200, 150}), {100, 200});
  // Clockwise rotation about the pivot.
  panel->SetRotation(90);
  ExpectNear(panel->LocalToRoot({400, 150}), {100, 400});
  ExpectNear(panel->RootToLocal({100, 400}), {400, 150});
  Rect bounds = panel->TransformRect({0, 0, 400, 300}, nullptr);
  EXPECT_NEAR(bounds.width, 300, 0.01f);
}

TEST(GObject, RootAndTheUiCameraWorldConvertBothWays) {
  GuiContext gui;
  GRoot& root = gui.Root();
  root.SetStageSize({1080, 1920});
  World world;
  Node* node = world.CreateNode("UICamera");
  node->SetLocalPosition({0, 0, -10});
  auto* camera = node->AddComponent<Camera>();
  camera->orthographicSize = 9.6f;  // 100 pixels a unit on a 1920-pixel screen
  Vec3 centre = root.RootToWorld({540, 960}, *camera);
  EXPECT_NEAR(centre.x, 0, 1e-3f);
  EXPECT_NEAR(centre.y, 0, 1e-3f);
  Vec3 topLeft = root.RootToWorld({0, 0}, *camera);
  EXPECT_NEAR(topLeft.x, -5.4f, 1e-3f);
  EXPECT_NEAR(topLeft.y, 9.6f, 1e-3f);  // the root's y runs down, the world's up
  ExpectNear(root.WorldToRoot({1, -1, 0}, *camera), {640, 1060});
  ExpectNear(root.ScreenToGlobal({100, 1820}), {100, 100});
}

TEST(GObject, RelationsFollowTheParentAndSiblings) {
  GuiContext gui;
  auto parent = Comp("Parent", {0, 0, 400, 300});
  auto fill = Comp("Fill", {0, 0, 400, 300});
  auto corner = Comp("Corner", {350, 250, 50, 50});
  auto mid = Comp("Mid", {175, 0, 50, 50});
  auto label = Comp("Label", {0, 0, 50, 50});
  auto follower = Comp("Follower", {60, 0, 50, 50});
  for (auto& c : {fill, corner, mid, label, follower}) parent->AddChild(c);
  fill->AddRelation(parent.get(), RelationType::Size);
  corner->AddRelation(parent.get(), RelationType::RightRight);
  corner->AddRelation(parent.get(), RelationType::BottomBottom);
  mid->AddRelation(parent.get(), RelationType::CenterCenter);
  follower->AddRelation(label.get(), RelationType::LeftLeft);
  parent->SetSize(500, 400);
  EXPECT_EQ(fill->Size(), Vec2(500, 400));
  EXPECT_EQ(corner->XY(), Vec2(450, 350));
  EXPECT_EQ(mid->X(), 225);
  label->SetX(30);
  EXPECT_EQ(follower->X(), 90);
  // Either side may go first.
  label->Dispose();
  follower->SetX(0);
  parent->Dispose();
  EXPECT_TRUE(fill->IsDisposed());
}

TEST(GObject, FullScreenGroupsAndSortingOrder) {
  GuiContext gui;
  GRoot& root = gui.Root();
  root.SetStageSize({1080, 2340});  // a tall phone: the root is taller
  EXPECT_EQ(root.Size(), Vec2(1080, 2340));
  auto screen = Comp("Screen", {10, 10, 100, 100});
  root.AddChild(screen);
  screen->MakeFullScreen();
  screen->AddRelation(&root, RelationType::Size);
  EXPECT_EQ(screen->Size(), Vec2(1080, 2340));
  EXPECT_EQ(screen->XY(), Vec2(0, 0));
  root.SetStageSize({1080, 1920});
  EXPECT_EQ(screen->Size(), Vec2(1080, 1920));

  auto group = std::make_shared<GGroup>();
  auto a = Comp("A", {100, 100, 50, 50});
  auto b = Comp("B", {300, 200, 50, 50});
  screen->AddChild(group);
  screen->AddChild(a);
  screen->AddChild(b);
  a->SetGroup(group.get());
  b->SetGroup(group.get());
  EXPECT_EQ(group->XY(), Vec2(100, 100));
  EXPECT_EQ(group->Size(), Vec2(250, 150));
  group->SetY(group->Y() + 10);  // moving the group moves its members
  EXPECT_EQ(a->Y(), 110);
  EXPECT_EQ(b->Y(), 210);
  group->SetVisible(false);
  EXPECT_FALSE(a->IsShown());
  EXPECT_TRUE(a->Visible());
  group->Dispose();
  EXPECT_EQ(a->Group(), nullptr);
  EXPECT_TRUE(a->IsShown());

  // Sorting order keeps the children sorted; equal orders keep the order of adding.
  auto top = Comp("Top", {});
  auto tip = Comp("Tip", {});
  auto bar = Comp("Bar", {});
  root.AddChild(tip);
  tip->SetSortingOrder(2147473647);
  root.AddChild(top);
  top->SetSortingOrder(2147483647);
  root.AddChild(bar);
  bar->SetSortingOrder(2147473647);
  std::vector<std::string> order;
  for (auto& c : root.Children()) order.push_back(c->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"Screen", "Tip", "Bar", "Top"}));
  root.AddChild(root.ShareChild(tip.get()));  // added again: on top of its order
  order.clear();
  for (auto& c : root.Children()) order.push_back(c->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"Screen", "Bar", "Tip", "Top"}));
  root.AddChildAt(std::make_shared<GGraph>(), 99);  // order 0: clamped below the others
  EXPECT_EQ(root.GetChildAt(1)->Type(), ObjectType::Graph);
}

TEST(GObject, ChildrenAreFoundByNameIndexAndRemovedOrDisposed) {
  GuiContext gui;
  auto parent = Comp("Parent", {});
  auto a = Comp("A", {});
  auto b = Comp("B", {});
  parent->AddChild(a);
  parent->AddChild(b);
  EXPECT_EQ(parent->GetChild("B"), b.get());
  EXPECT_EQ(parent->GetChildAt(0), a.get());
  EXPECT_EQ(parent->GetChildIndex(b.get()), 1);
  EXPECT_EQ(parent->AddChild(parent), nullptr);  // not inside itself
  a->AddChild(b);  // moves
  EXPECT_EQ(parent->NumChildren(), 1);
  EXPECT_EQ(b->Parent(), a.get());
  EXPECT_EQ(parent->AddChild(a->ShareChild(b.get()))->Parent(), parent.get());
  EXPECT_EQ(a->AddChild(parent), nullptr);  // an ancestor cannot go inside its child
  auto kept = parent->RemoveChild(b.get());
  EXPECT_EQ(kept, b);
  EXPECT_FALSE(b->IsDisposed());
  parent->AddChild(b);
  parent->RemoveChildren(0, -1, true);
  EXPECT_TRUE(a->IsDisposed());
  EXPECT_TRUE(b->IsDisposed());
  EXPECT_EQ(parent->NumChildren(), 0);
  EXPECT_EQ(parent->AddChild(a), nullptr);  // disposed objects stay out
}

}  // namespace
}  // namespace engine
