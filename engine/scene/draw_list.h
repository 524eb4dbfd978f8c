#pragma once
// What to draw, in order. The render side walks these lists and never the node tree:
//   for (Camera* camera : CollectCameras(world))        // by depth, then creation
//     for (const DrawItem& item : BuildDrawList(world, *camera)) ...
//   for (const DrawItem& item : BuildScreenOverlayList(world)) ...   // over everything
// A renderer is listed when it is enabled, its node is active in the hierarchy and its
// node's layer is in the camera's culling mask. Order: sorting layer rank, sorting order,
// world z (larger first: farther from the camera), creation order; the same scene always
// gives the same list.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/affine2d.h"
#include "engine/scene/renderer.h"

namespace engine {

class Camera;
class Node;
class World;
class SpriteRenderer;
class TextMesh;
class ParticleSystem;
class ScreenImage;

struct DrawItem {
  const Renderer* renderer = nullptr;
  RendererKind kind = RendererKind::Sprite;
  Affine2D localToWorld;  // the node's world transform
  Vec3 position;          // world position of the node
  float rotation = 0;     // world rotation, degrees
  Vec3 scale{1, 1, 1};    // world (lossy) scale
  float alpha = 1;        // product of the canvas groups above (and on) the node
  int sortingLayerRank = 0;
  int sortingOrder = 0;

  const SpriteRenderer* Sprite() const;     // null unless kind is Sprite
  const TextMesh* Text() const;             // null unless kind is Text
  const ParticleSystem* Particles() const;  // null unless kind is Particles
  const engine::ScreenImage* Image() const; // null unless kind is ScreenImage
};

// Enabled cameras on active nodes, lowest depth first (ties by creation order).
std::vector<Camera*> CollectCameras(const World& world);
// The world-space renderers a camera draws.
std::vector<DrawItem> BuildDrawList(const World& world, const Camera& camera);
// The world-space renderers of one subtree, whatever its layers (a scene node shown
// inside the UI toolkit); the root's own canvas groups count, those above it do not.
std::vector<DrawItem> BuildDrawList(const Node& root);
// Screen images (ScreenImage) in sorting order, drawn after every camera.
std::vector<DrawItem> BuildScreenOverlayList(const World& world);

}  // namespace engine
