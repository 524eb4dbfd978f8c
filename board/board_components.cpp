#include "board/board_components.h"

#include "board/base_bg.h"
#include "board/flutter_node.h"
#include "engine/scene/template_registry.h"

namespace tessary {

void RegisterBoardComponents(engine::ComponentRegistry& registry) {
  // "BackGround" names the sprite renderer on the same object, found at Awake.
  registry.RegisterBehaviour<FlutterNode>("FlutterNode");
  registry.RegisterBehaviour<BaseBg>("BaseBg", [](BaseBg&, engine::TemplateFields& f) { f.String("BackGround", ""); });
}

}  // namespace tessary
