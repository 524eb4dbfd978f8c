/*
 * Checks nodes through a real World: transforms along parents, reparenting, path lookup, activity
 * callbacks and component search. Expected poses are worked out by hand or read before a move and
 * compared after it. For the callbacks, a recording behaviour appends tagged lines to a journal
 * owned by the test, so that both the set of calls and their order can be compared.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Uses EXPECT for each axis, so one failing axis does not hide the others; eps is an absolute
// tolerance.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(NodeTransform, WorldFromLocalThroughParents) {
  World world;
  Node* root = world.CreateNode("root");
  root->SetLocalPosition({10, 0, 1});
  root->SetLocalRotation(90);
  root->SetLocalScale({2, 2, 1});
  Node* child = world.CreateNode("child", root);
  child->SetLocalPosition({1, 0, 0.5f});
  child->SetLocalRotation(45);

  // (1, 0) scaled by 2 is (2, 0), rotated 90° is (0, 2), then moved by (10, 0).
  ExpectNear(child->Position(), {10, 2, 1.5f});
  // 90 from the root plus the child's own 45.
  EXPECT_NEAR(child->Rotation(), 135, 1e-4f);
  ExpectNear(child->LossyScale(), {2, 2, 1});
  // The round trip uses a point off both axes, so a swapped axis or a lost sign in either
  // direction would show.
  ExpectNear(child->InverseTransformPoint(child->TransformPoint({3, -4, 0})), {3, -4, 0});

  child->SetPosition({0, 0, 0});
  ExpectNear(child->Position(), {0, 0, 0});
  ExpectNear(child->LocalPosition(), {0, 5, -1});  // (−10, 0) unrotated by 90° and halved
}

TEST(NodeTransform, ReparentKeepsWorldPoseOrLocalPose) {
  World world;
  Node* a = world.CreateNode("a");
  a->SetLocalPosition({5, 5, 0});
  a->SetLocalRotation(30);
  a->SetLocalScale({2, 2, 1});
  Node* b = world.CreateNode("b");
  b->SetLocalPosition({-3, 1, 2});
  b->SetLocalRotation(-60);
  b->SetLocalScale({0.5f, 0.5f, 1});

  Node* n = world.CreateNode("n", a);
  n->SetLocalPosition({1, 2, 3});
  n->SetLocalRotation(10);
  const Vec3 worldPos = n->Position();
  const float worldRot = n->Rotation();
  const Vec3 worldScale = n->LossyScale();

  // World rotation is 30 + 10 = 40, so below b at -60 the local value becomes 100; world scale 2
  // below 0.5 becomes local 4 in x and y.
  n->SetParent(b, true);
  EXPECT_EQ(n->Parent(), b);
  ExpectNear(n->Position(), worldPos);
  EXPECT_NEAR(n->Rotation(), worldRot, 1e-3f);
  ExpectNear(n->LossyScale(), worldScale);

  n->SetParent(a, false);  // the local pose stays, so the world pose follows the new parent
  // Read after the move, so it is the local position computed for b and now taken over unchanged
  // below a.
  const Vec3 local = n->LocalPosition();
  ExpectNear(n->Position(), a->TransformPoint(local));

  // With no parent, local and world are the same, so the last world position must have become the
  // local one.
  n->SetParent(nullptr, true);  // to a root, still in place
  ExpectNear(n->Position(), a->TransformPoint(local));
  EXPECT_EQ(world.Roots().back(), n);
}

TEST(NodeHierarchy, RefusesCyclesAndFindsByPath) {
  World world;
  Node* root = world.CreateNode("root");
  Node* content = world.CreateNode("Content", root);
  Node* slider = world.CreateNode("Slider", content);
  Node* title = world.CreateNode("Title", slider);
  title->SetActive(false);

  EXPECT_EQ(root->Find("Content/Slider/Title"), title);  // inactive nodes count
  EXPECT_EQ(root->Find("Content/Missing"), nullptr);
  EXPECT_EQ(root->Find(""), root);
  EXPECT_EQ(root->FindInDescendants("Title"), title);

  LogCapture capture;
  // Title lies three levels below root, so the refusal has to look at all ancestors and not just
  // the direct parent.
  root->SetParent(title);
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "below itself"));

  Node* other = world.CreateNode("other", root);
  // The new node starts as the last child, after Content; moving it to the front pushes Content
  // from 0 to 1.
  other->SetSiblingIndex(0);
  EXPECT_EQ(root->Child(0), other);
  EXPECT_EQ(content->SiblingIndex(), 1);
}

namespace {

struct Recorder : Behaviour {
  // Keeps only a pointer to the journal, so several recorders can share one and their calls
  // interleave in true order.
  Recorder(std::vector<std::string>& journal, std::string name) : log(&journal), tag(std::move(name)) {}
  std::vector<std::string>* log;
  std::string tag;
  void Awake() override { log->push_back(tag + ".Awake"); }
  void OnEnable() override { log->push_back(tag + ".OnEnable"); }
  void OnDisable() override { log->push_back(tag + ".OnDisable"); }
  void Start() override { log->push_back(tag + ".Start"); }
  void Update() override { log->push_back(tag + ".Update"); }
  void OnDestroy() override { log->push_back(tag + ".OnDestroy"); }
};

Recorder* AddRecorder(Node& node, std::vector<std::string>& log, std::string tag) {
  return node.AddComponent<Recorder>(log, std::move(tag));
}

}  // namespace

TEST(NodeActivity, ActiveInHierarchyFollowsAncestorsAndDrivesEnableDisable) {
  std::vector<std::string> log;  // outlives the world, whose end still reports
  World world;
  Node* parent = world.CreateNode("parent");
  Node* child = world.CreateNode("child", parent);
  child->SetActive(false);
  // Made on an inactive node: neither awoken nor enabled until the node is active.
  Recorder* r = AddRecorder(*child, log, "c");
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(r->IsAwake());

  // The parent goes inactive first, so switching the child on changes its own flag but not its
  // activity in the hierarchy, and no callback may run.
  parent->SetActive(false);
  child->SetActive(true);
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(log.empty());

  // The child becomes active for the first time here, which brings the held back Awake and then
  // OnEnable.
  parent->SetActive(true);
  EXPECT_TRUE(child->ActiveInHierarchy());
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));

  log.clear();
  parent->SetActive(false);
  r->SetEnabled(false);  // already not live: nothing more
  // The recorder is disabled by now, so the parent's return brings no OnEnable; that comes only
  // with SetEnabled below, leaving one call of each kind.
  parent->SetActive(true);
  r->SetEnabled(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));

  // Moving under an inactive parent deactivates in the hierarchy.
  log.clear();
  Node* off = world.CreateNode("off");
  off->SetActive(false);
  child->SetParent(off);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
  // The search stops at the inactive start node without looking at children; passing true lifts
  // that check on every level.
  EXPECT_EQ(off->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(off->GetComponentInChildren<Recorder>(true), r);
}

TEST(NodeComponents, LookupByTypeAndBaseType) {
  std::vector<std::string> log;  // outlives the world, whose end still reports
  World world;
  Node* root = world.CreateNode("root");
  Node* a = world.CreateNode("a", root);
  Node* b = world.CreateNode("b", a);
  // The deeper node gets its component first, so creation order and tree order differ and the
  // searches below show which one they follow.
  Recorder* rb = AddRecorder(*b, log, "b");
  Recorder* ra = AddRecorder(*a, log, "a");
  EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra);  // depth first, parents first
  EXPECT_EQ(root->GetComponentInChildren<Behaviour>(), ra);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{ra, rb}));
  // The upward search begins at the node itself, so b's own recorder wins over the one on a.
  EXPECT_EQ(b->GetComponentInParent<Recorder>(), rb);
  EXPECT_EQ(&rb->GetNode(), b);
  // Serials follow creation, the reverse of the order in which the search returned the two.
  EXPECT_LT(rb->Serial(), ra->Serial());
}
