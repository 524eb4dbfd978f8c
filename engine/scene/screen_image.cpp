/*
 * Assembles a full-screen image node on the "UI" layer.
 */
#include "engine/scene/screen_image.h"

#include "engine/scene/canvas_group.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {

Node* CreateFullScreenImage(World& world, std::string name, std::optional<Sprite> sprite, Color color,
                            int sortingOrder) {
  Node* node = world.CreateNode(std::move(name));
  node->SetLayer("UI");
  auto* image = node->AddComponent<ScreenImage>();
  image->sprite = std::move(sprite);
  image->color = color;
  image->sortingOrder = sortingOrder;
  // Added beside the image so that a fade can change the group's alpha and leave the image's own
  // color alone.
  node->AddComponent<CanvasGroup>();
  return node;
}

}  // namespace engine
