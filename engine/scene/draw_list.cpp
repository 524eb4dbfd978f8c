#include "engine/scene/draw_list.h"

#include <algorithm>
#include <tuple>

#include "engine/scene/camera.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/screen_image.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/text_mesh.h"
#include "engine/scene/world.h"

namespace engine {

const SpriteRenderer* DrawItem::Sprite() const {
  return kind == RendererKind::Sprite ? static_cast<const SpriteRenderer*>(renderer) : nullptr;
}
const TextMesh* DrawItem::Text() const {
  return kind == RendererKind::Text ? static_cast<const TextMesh*>(renderer) : nullptr;
}
const ParticleSystem* DrawItem::Particles() const {
  return kind == RendererKind::Particles ? static_cast<const ParticleSystem*>(renderer) : nullptr;
}
const engine::ScreenImage* DrawItem::Image() const {
  return kind == RendererKind::ScreenImage ? static_cast<const engine::ScreenImage*>(renderer) : nullptr;
}

namespace {

enum class Space { World, Screen };

struct Walk {
  const SortingLayerTable& sortingLayers;
  Space space;
  const Camera* camera;  // null: every layer
  std::vector<DrawItem>& out;

  // Parent's accumulated transform; the node's own is applied here.
  void Visit(const Node& node, const Affine2D& parentMatrix, float parentRotation, Vec3 parentScale,
             float parentAlpha) {
    if (!node.ActiveInHierarchy()) return;
    const Affine2D matrix = parentMatrix * node.LocalMatrix();
    const float rotation = parentRotation + node.LocalRotation();
    const Vec3 local = node.LocalScale();
    const Vec3 scale{parentScale.x * local.x, parentScale.y * local.y, parentScale.z * local.z};
    float alpha = parentAlpha;
    for (const auto& c : node.Components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->Enabled()) alpha *= group->alpha;
    const bool layerShown = !camera || camera->DrawsLayer(node.Layer());
    if (layerShown) {
      for (const auto& c : node.Components()) {
        auto* renderer = dynamic_cast<const Renderer*>(c.get());
        if (!renderer || !renderer->Enabled()) continue;
        if ((renderer->Kind() == RendererKind::ScreenImage) != (space == Space::Screen)) continue;
        DrawItem item;
        item.renderer = renderer;
        item.kind = renderer->Kind();
        item.localToWorld = matrix;
        item.position = matrix.Translation();
        item.rotation = rotation;
        item.scale = scale;
        item.alpha = alpha;
        item.sortingLayerRank = sortingLayers.Rank(renderer->sortingLayer);
        item.sortingOrder = renderer->sortingOrder;
        out.push_back(item);
      }
    }
    for (const Node* child : node.Children()) Visit(*child, matrix, rotation, scale, alpha);
  }
};

void Sort(std::vector<DrawItem>& items) {
  std::sort(items.begin(), items.end(), [](const DrawItem& x, const DrawItem& y) {
    // Farther first: larger z draws earlier.
    return std::make_tuple(x.sortingLayerRank, x.sortingOrder, -x.position.z, x.renderer->Serial()) <
           std::make_tuple(y.sortingLayerRank, y.sortingOrder, -y.position.z, y.renderer->Serial());
  });
}

}  // namespace

std::vector<Camera*> CollectCameras(const World& world) {
  std::vector<Camera*> cameras = world.Cameras();
  std::erase_if(cameras, [](const Camera* camera) { return !camera->IsActiveAndEnabled(); });
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* x, const Camera* y) { return x->depth < y->depth; });
  return cameras;
}

std::vector<DrawItem> BuildDrawList(const World& world, const Camera& camera) {
  std::vector<DrawItem> items;
  Walk walk{world.SortingLayers(), Space::World, &camera, items};
  for (const Node* root : world.Roots()) walk.Visit(*root, Affine2D::Identity(), 0, Vec3::One(), 1);
  Sort(items);
  return items;
}

std::vector<DrawItem> BuildDrawList(const Node& root) {
  std::vector<DrawItem> items;
  Walk walk{root.GetWorld().SortingLayers(), Space::World, nullptr, items};
  const Node* parent = root.Parent();
  walk.Visit(root, parent ? parent->LocalToWorld() : Affine2D::Identity(), parent ? parent->Rotation() : 0,
             parent ? parent->LossyScale() : Vec3::One(), 1);
  Sort(items);
  return items;
}

std::vector<DrawItem> BuildScreenOverlayList(const World& world) {
  std::vector<DrawItem> items;
  Walk walk{world.SortingLayers(), Space::Screen, nullptr, items};
  for (const Node* root : world.Roots()) walk.Visit(*root, Affine2D::Identity(), 0, Vec3::One(), 1);
  Sort(items);
  return items;
}

}  // namespace engine
