#pragma once
// Taps found by object name for --input scripts: a component of the shipped UI packages is
// built on a root of the frame's size, laid out as the game lays it out (a screen full-screen
// at the origin, the top bar across the root's width), and the centre of one of its children
// (a dotted path, "WidgetContent.BtnMusic") is taken in frame pixels, then in the script's
// design pixels.
//
//   PackageTaps taps(1080, 1920);
//   std::string script = taps.Tap(200, {"PkgMain", "Main", "BtnStart"});
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/gui/gcomponent.h"
#include "engine/gui/groot.h"
#include "engine/render/letterbox.h"
#include "ui/views/built_ui_packages.h"

namespace testing_support {

struct TapTarget {
  std::string package;    // "PkgMain"
  std::string component;  // "Main"
  std::string path;       // "BtnStart", or "WidgetContent.BtnMusic"
  bool fullScreen = true;  // false: across the root's width at the top (the top bar)
};

// The top bar's buttons.
inline TapTarget TopBar(std::string button) { return {"PkgCommon", "WidgetPanelTop", std::move(button), false}; }

class PackageTaps {
 public:
  static constexpr float kDesignWidth = 1080, kDesignHeight = 1920;

  PackageTaps(int frameWidth, int frameHeight)
      : _frame{float(frameWidth), float(frameHeight)}, _design({kDesignWidth, kDesignHeight}, _frame) {
    engine::GRoot& root = _packages.Gui().Root();
    root.SetStageSize(_frame);
    root.SetContentScaleFactor(kDesignWidth, kDesignHeight);
  }
  ~PackageTaps() { _packages.Gui().Root().RemoveChildren(0, -1, true); }
  PackageTaps(const PackageTaps&) = delete;
  PackageTaps& operator=(const PackageTaps&) = delete;

  // The child's centre in frame pixels (origin top-left); none when the package, the
  // component or the child is missing.
  std::optional<engine::Vec2> FrameCentre(const TapTarget& target) {
    engine::GRoot& root = _packages.Gui().Root();
    auto made = std::dynamic_pointer_cast<engine::GComponent>(
        engine::UIPackage::CreateObject(target.package, target.component));
    if (!made) return std::nullopt;
    root.AddChild(made);
    if (target.fullScreen) {
      made->MakeFullScreen();
      made->SetPosition(0, 0);
    } else {
      made->SetWidth(root.Width());
    }
    std::optional<engine::Vec2> centre;
    if (engine::GObject* child = made->GetChildByPath(target.path))
      centre = child->LocalToGlobal(engine::Vec2{child->Width() / 2, child->Height() / 2});
    root.RemoveChild(made.get(), true);
    return centre;
  }

  // The same point in the script's design pixels, rounded.
  std::optional<engine::Vec2> ScriptPoint(const TapTarget& target) {
    std::optional<engine::Vec2> frame = FrameCentre(target);
    if (!frame) return std::nullopt;
    engine::Vec2 design = _design.OuterToContent(*frame);
    return engine::Vec2{std::round(design.x), std::round(design.y)};
  }

  // Script lines pressing at the child's centre at `frame` and releasing two frames later;
  // a comment line naming what is missing when it cannot be found (the run then taps nothing).
  std::string Tap(int frame, const TapTarget& target) {
    std::optional<engine::Vec2> p = ScriptPoint(target);
    if (!p) return "# no " + target.package + "/" + target.component + " " + target.path + "\n";
    const std::string at = std::to_string(int(p->x)) + " " + std::to_string(int(p->y));
    return std::to_string(frame) + " down " + at + "\n" + std::to_string(frame + 2) + " up " + at + "\n";
  }

 private:
  engine::Vec2 _frame;
  engine::Letterbox _design;
  tessary::views_test::BuiltUiPackages _packages;
};

}  // namespace testing_support
