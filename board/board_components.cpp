#include "board/board_components.h"

#include "board/base_bg.h"
#include "board/camera_blur.h"
#include "board/flutter_node.h"
#include "engine/scene/template_registry.h"

namespace tessary {

void RegisterBoardComponents(engine::ComponentRegistry& registry) {
  // "BackGround" names the sprite renderer on the same object, found at Awake.
  registry.RegisterBehaviour<FlutterNode>("FlutterNode");
  registry.RegisterBehaviour<CameraBlur>("CameraBlur", [](CameraBlur& b, engine::TemplateFields& f) {
    b.Radius = f.Float("Radius", b.Radius);
    b.Factor = f.Float("Factor", b.Factor);
    b.FastFilter = f.Int("FastFilter", b.FastFilter);
  });
  registry.RegisterBehaviour<BaseBg>("BaseBg", [](BaseBg&, engine::TemplateFields& f) { f.String("BackGround", ""); });
}

}  // namespace tessary
