#pragma once
// Which loaded scene a root node belongs to. Ids are handed out by the scene manager, one
// per load, never reused.
namespace engine {

using SceneId = int;
inline constexpr SceneId kNoScene = 0;                  // made outside any loaded scene
inline constexpr SceneId kDontDestroyOnLoadScene = -1;  // survives scene loads and unloads

}  // namespace engine
