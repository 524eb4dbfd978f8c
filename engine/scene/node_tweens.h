#pragma once
// Tweens of node and component properties, owned by the node: they are killed (without
// completing) when the node is destroyed, and write nothing once it is gone. A settings
// owner given by the caller wins. All go through the world's tween manager.
//
//   TweenLocalMove(tile, slot, 0.2f).SetEase(Ease::InQuart).OnComplete(...);
//   TweenFade(*sprite, 0, 0.5f);
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class CanvasGroup;
class Node;
class SpriteRenderer;
class TextMesh;

Tween TweenMove(Node& node, Vec3 worldTarget, float duration, TweenSettings settings = {});
Tween TweenLocalMove(Node& node, Vec3 localTarget, float duration, TweenSettings settings = {});
Tween TweenScale(Node& node, Vec3 localScale, float duration, TweenSettings settings = {});
// Local rotation about z, degrees (with settings.relative, by that many degrees).
Tween TweenRotate(Node& node, float degrees, float duration, TweenSettings settings = {});
Tween TweenPunchPosition(Node& node, Vec3 punch, float duration, PunchSettings punchSettings = {},
                         TweenSettings settings = {});
// Punch of the local rotation about z, degrees.
Tween TweenPunchRotation(Node& node, float degrees, float duration, PunchSettings punchSettings = {},
                         TweenSettings settings = {});
// Along world points (the start is the node's world position when the tween starts).
Tween TweenPath(Node& node, std::vector<Vec3> wayPoints, float duration, PathType type = PathType::Linear,
                int resolution = 10, TweenSettings settings = {});
Tween TweenLocalPath(Node& node, std::vector<Vec3> wayPoints, float duration, PathType type = PathType::Linear,
                     int resolution = 10, TweenSettings settings = {});

Tween TweenColor(SpriteRenderer& sprite, Color target, float duration, TweenSettings settings = {});
Tween TweenFade(SpriteRenderer& sprite, float alpha, float duration, TweenSettings settings = {});
Tween TweenColor(TextMesh& text, Color target, float duration, TweenSettings settings = {});
Tween TweenFade(TextMesh& text, float alpha, float duration, TweenSettings settings = {});
Tween TweenFade(CanvasGroup& group, float alpha, float duration, TweenSettings settings = {});

}  // namespace engine
