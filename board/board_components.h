#pragma once
// The board's behaviour kinds that its templates name (besides the particle effects).
namespace engine {
class ComponentRegistry;
}

namespace tessary {

void RegisterBoardComponents(engine::ComponentRegistry& registry);

}  // namespace tessary
