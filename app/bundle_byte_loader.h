#pragma once
// The bytes of a bundled asset for the renderer's textures and the audio clips: read through
// the asset-bundle system (one reference taken and given back at once, so the bundle closes
// again by a later tick; the caller keeps the decoded object).
#include <functional>
#include <optional>
#include <string>

namespace tessary {

class AssetBundleSystem;

// Teaches the system to hand out textures and sounds as plain bytes.
void AddByteDecoders(AssetBundleSystem& system);

// Bytes of a project path ("Assets/AssetBundle/..."), or nothing (logged by the bundle
// system) when it is not bundled.
std::optional<std::string> ReadBundledBytes(AssetBundleSystem& system, const std::string& path);

}  // namespace tessary
