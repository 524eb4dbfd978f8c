#pragma once
// Shared by the toolkit's tests: the sample packages of testdata/ written into a bundle,
// a GuiContext with them added, and a stepped clock.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/bundle/bundle_archive.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/core/file_io.h"
#include "engine/core/frame_clock.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/ui_package.h"
#include "engine/tween/tween_manager.h"
#include "tests/support/temp_dir.h"

namespace engine::gui_test {

inline std::filesystem::path TestData() { return std::filesystem::path(__FILE__).parent_path() / "testdata"; }

// Advances the frame clock and both tween managers by dt seconds, in frames of at most 1/60 s.
inline void Step(float seconds) {
  while (seconds > 1e-6f) {
    float dt = std::min(seconds, 1.0f / 60.0f);
    Time().Advance(dt);
    Tweens().Step(Time().DeltaTime(), Time().UnscaledDeltaTime());
    UITweens().Step(Time().DeltaTime(), Time().UnscaledDeltaTime());
    seconds -= dt;
  }
}

// Every file under testdata/UI/ as "Assets/AssetBundle/UI/..." in one bundle.
inline std::shared_ptr<BundleArchive> WriteSampleBundle(const std::filesystem::path& file) {
  auto writer = BundleWriter::Create(file);
  if (!writer) return nullptr;
  std::filesystem::path root = TestData();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "UI")) {
    if (!entry.is_regular_file()) continue;
    std::string name = "Assets/AssetBundle/" + std::filesystem::relative(entry.path(), root).generic_string();
    auto bytes = ReadFile(entry.path());
    if (!bytes || !writer->Add(name, *bytes, 0)) return nullptr;
  }
  if (!writer->Commit()) return nullptr;
  return BundleArchive::Open(file);
}

// A context with both sample packages added from a bundle.
struct SampleGui {
  testing_support::TempDir dir{"gui-test"};
  GuiContext gui;
  std::shared_ptr<BundleArchive> bundle;
  UIPackage* sample = nullptr;
  UIPackage* icons = nullptr;

  SampleGui() {
    bundle = WriteSampleBundle(dir / "ui.bundle");
    if (!bundle) return;
    icons = UIPackage::AddPackage(bundle, "UI/PkgSampleIcons/PkgSampleIcons");
    sample = UIPackage::AddPackage(bundle, "UI/PkgSample/PkgSample");
  }
  ~SampleGui() { UITweens().KillAll(); }
};

}  // namespace engine::gui_test
