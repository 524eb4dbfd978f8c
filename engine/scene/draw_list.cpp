/*
 * Flattens the node tree into sorted lists of draw items. Each list builder hands Sorted a
 * function that starts a Walk at one or more roots; the walk goes down the tree, accumulating
 * transform and opacity, and appends an item for each renderer that passes its filters. Sorted
 * then orders small keys and copies the items out in that order. The items point at renderers
 * still owned by their nodes, so a list must not outlive them.
 */
#include "engine/scene/draw_list.h"

#include <algorithm>
#include <cstdint>
#include <string>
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
  // The cast is unchecked and relies on kind matching the renderer's real type; Visit fills both
  // from the same renderer.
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
  // Points into a renderer's own string, which holds because the walk does not change the tree.
  // Neighbouring renderers often share a layer, and this spares them a search by name.
  const std::string* lastLayer = nullptr;  // the last sorting layer looked up, and its rank
  int lastRank = 0;

  // Parent's accumulated transform; the node's own is applied here.
  void Visit(const Node& node, const Affine2D& parentMatrix, float parentRotation, Vec3 parentScale,
             float parentAlpha) {
    // Ends the whole branch, since nothing below an inactive node is active in the hierarchy.
    if (!node.ActiveInHierarchy()) return;
    const Affine2D matrix = parentMatrix * node.LocalMatrix();
    const float rotation = parentRotation + node.LocalRotation();
    const Vec3 local = node.LocalScale();
    const Vec3 scale{parentScale.x * local.x, parentScale.y * local.y, parentScale.z * local.z};
    float alpha = parentAlpha;
    // Done in a pass of its own before the renderers, so a group counts for its node even if it
    // was added after the renderer. It also runs when the node's layer is hidden, because children
    // on a shown layer still inherit the alpha.
    for (const auto& c : node.Components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->Enabled())
        alpha *= group->alpha;
    const bool layerShown = !camera || camera->DrawsLayer(node.Layer());
    // Hides only this node's renderers. The children are visited regardless and judged by their
    // own layers.
    if (layerShown) {
      for (const auto& c : node.Components()) {
        auto* renderer = dynamic_cast<const Renderer*>(c.get());
        if (!renderer || !renderer->Enabled()) continue;
        // Keeps screen images out of world lists and everything else out of the overlay list.
        if ((renderer->Kind() == RendererKind::ScreenImage) != (space == Space::Screen)) continue;
        DrawItem item;
        item.renderer = renderer;
        item.kind = renderer->Kind();
        item.localToWorld = matrix;
        item.position = matrix.Translation();
        item.rotation = rotation;
        item.scale = scale;
        item.alpha = alpha;
        if (!lastLayer || *lastLayer != renderer->sortingLayer) {
          lastLayer = &renderer->sortingLayer;
          lastRank = sortingLayers.Rank(renderer->sortingLayer);
        }
        item.sortingLayerRank = lastRank;
        item.sortingOrder = renderer->sortingOrder;
        out.push_back(item);
      }
    }
    for (const Node* child : node.Children()) Visit(*child, matrix, rotation, scale, alpha);
  }
};

// The items of a walk in draw order. The walk fills a scratch list kept between calls and
// small keys are sorted, so each call makes one allocation and moves each item once.
template <class WalkFn>
std::vector<DrawItem> Sorted(const SortingLayerTable& layers, Space space, const Camera* camera,
                             WalkFn walkFn) {
  struct Key {
    int rank;
    int order;
    float farness;  // -z: larger z draws earlier
    uint64_t serial;
    uint32_t index;
  };
  // Kept per thread so their capacity is reused. A walk function must not call Sorted itself, as
  // the inner call would clear the list being filled.
  thread_local std::vector<DrawItem> found;
  thread_local std::vector<Key> keys;
  found.clear();
  keys.clear();
  Walk walk{layers, space, camera, found};
  walkFn(walk);
  keys.reserve(found.size());
  for (size_t i = 0; i < found.size(); ++i) {
    const DrawItem& item = found[i];
    // Depth is negated so that one ascending comparison serves all fields: z 3 becomes -3 and
    // sorts ahead of z -1, which becomes 1.
    keys.push_back(
        {item.sortingLayerRank, item.sortingOrder, -item.position.z, item.renderer->Serial(), uint32_t(i)});
  }
  // std::sort is not stable, so without the serial, items equal in the other three fields could
  // come out in any order.
  std::sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) {
    return std::tie(x.rank, x.order, x.farness, x.serial) < std::tie(y.rank, y.order, y.farness, y.serial);
  });
  std::vector<DrawItem> items;
  items.reserve(found.size());
  for (const Key& key : keys) items.push_back(found[key.index]);
  return items;
}

}  // namespace

std::vector<Camera*> CollectCameras(const World& world) {
  std::vector<Camera*> cameras = world.Cameras();
  std::erase_if(cameras, [](const Camera* camera) { return !camera->IsActiveAndEnabled(); });
  // Stable, so cameras of equal depth stay in the order the world lists them.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* x, const Camera* y) { return x->depth < y->depth; });
  return cameras;
}

std::vector<DrawItem> BuildDrawList(const World& world, const Camera& camera) {
  return Sorted(world.SortingLayers(), Space::World, &camera, [&](Walk& walk) {
    for (const Node* root : world.Roots()) walk.Visit(*root, Affine2D::Identity(), 0, Vec3::One(), 1);
  });
}

std::vector<DrawItem> BuildDrawList(const Node& root) {
  return Sorted(root.GetWorld().SortingLayers(), Space::World, nullptr, [&](Walk& walk) {
    const Node* parent = root.Parent();
    // Starting from the parent's world transform puts the items where the full scene would. Alpha
    // starts at 1 instead, which is what leaves out the groups above the root. With no camera, no
    // layer is filtered out.
    walk.Visit(root, parent ? parent->LocalToWorld() : Affine2D::Identity(), parent ? parent->Rotation() : 0,
               parent ? parent->LossyScale() : Vec3::One(), 1);
  });
}

std::vector<DrawItem> BuildScreenOverlayList(const World& world) {
  return Sorted(world.SortingLayers(), Space::Screen, nullptr, [&](Walk& walk) {
    for (const Node* root : world.Roots()) walk.Visit(*root, Affine2D::Identity(), 0, Vec3::One(), 1);
  });
}

}  // namespace engine
