// The overlay's tutorials: the first level's swipe hand, the prop and parrot tips, the daily
// pointer, the bonus-word tip and the interstitial tip. The tutorial service decides when a
// step runs; the overlay shows and hides, and reports only the prop tips' got-it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/gui/controller.h"
#include "engine/gui/gimage.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "engine/tween/ease.h"
#include "framework/fgui_pos_util.h"
#include "screens/top_panel/ui_top_panel.h"
#include "services/tutorial_controller.h"
#include "ui/PkgCommon/UI_BtnGotIt.h"
#include "ui/PkgCommon/UI_MaskComp.h"
#include "ui/PkgCommon/UI_WidgetTutorial2Tip.h"
#include "ui/PkgCommon/UI_WidgetTutorial3Tip.h"
#include "ui/PkgCommon/UI_WidgetTutorial4Tip.h"
#include "ui/PkgCommon/UI_WidgetTutorial5Tip.h"
#include "ui/PkgCommon/UI_WidgetTutorial6Tip.h"
#include "ui/PkgCommon/UI_WidgetTutorialPropTip.h"
#include "ui/PkgCommon/UI_WidgetTutorialTip.h"
#include "ui/fgui_ex.h"
#include "ui/ui_controller.h"

namespace tessary {

namespace {

constexpr const char* kUser = "UITopPanel";

// These values go straight to SetSelectedIndex on m_Tutorial, so they must keep matching that
// controller's page order.
enum Page { kGame = 0, kProp = 1, kDaily = 2, kNone = 3, kBonus = 4, kInst = 5 };

void Show(engine::GObject* object, bool visible) {
  if (object) object->SetVisible(visible);
}

void SetTextOf(engine::GObject* field, const std::string& text) {
  if (field) field->SetText(text);
}

// An endless back-and-forth tween of x or y from its current value by delta.
void Sway(engine::GObject* object, engine::TweenPropType prop, float from, float delta) {
  if (!object) return;
  // With from 100 and delta 30 the value runs to 130 in half a second and back in the next,
  // without end.
  engine::GTween::To(from, from + delta, 0.5f)
      ->SetTarget(object, prop)
      ->SetEase(engine::Ease::Linear)
      ->SetRepeat(-1, true);
}

}  // namespace

engine::Vec2 UITopPanel::WorldToOverlay(engine::Vec2 world) const {
  // Without a game camera the position is returned unconverted.
  if (!_gameCamera) return world;
  const engine::Vec3 p = FGUIPosUtil::WorldToFGUILogicPos(*_gameCamera, {world.x, world.y, 0});
  return {p.x, p.y};
}

void UITopPanel::OnTutorialHandler(const TutorialSignal& signal) {
  // Hidden for each tutorial type; ShowGameTutorial turns it on again when the signal is for the
  // swipe hand.
  Show(m_GameTip, false);
  auto page = [this](int index) {
    if (m_Tutorial) m_Tutorial->SetSelectedIndex(index);
  };
  switch (signal.TutorialType) {
    case TutorialType::Game:
      page(kGame);
      ShowGameTutorial(signal);
      break;
    case TutorialType::Prop:
      page(kProp);
      ShowPropTutorial(signal);
      break;
    case TutorialType::Daily:
      page(kDaily);
      ShowDailyTutorial(signal);
      break;
    // This type and InstAD select their own page inside their methods, so page() is not called for
    // them.
    case TutorialType::GainBounds:
      ShowGainBoundsTutorial(signal.MsgPosition);
      break;
    case TutorialType::InstAD:
      ShowInstTutorial();
      break;
  }
}

// [SECTION] the first level's swipe hand

void UITopPanel::ShowGameTutorial(const TutorialSignal& signal) {
  HideMask();
  Show(m_Hand, true);
  Show(m_GameTip, true);
  if (m_GameTip) Show(m_GameTip->m_Arrow, false);
  // Puts the tip's bottom edge at handY. The signal is captured by reference, which holds because
  // the lambda is only called before this method returns.
  auto tip = [this, &signal](float handY) {
    if (!m_GameTip) return;
    SetTextOf(m_GameTip->m_TxtTip, signal.Message);
    m_GameTip->SetY(handY - m_GameTip->Height());
  };
  switch (signal.TutorialNo) {
    case 1: {  // a vertical swipe
      const engine::Vec2 p = WorldToOverlay(signal.MsgPosition);
      // The fallback gives the same point as the mask path. For p = (100, 200) the graph goes to
      // (125, 215) and the hand to (195, 288), from where it swipes down to y = 872.
      engine::Vec2 h = p + engine::Vec2{25 + 70, 15 + 73};
      if (m_Mask && m_Mask->m_Graph2) {
        m_Mask->m_Graph2->SetXY({p.x + 25, p.y + 15});
        h = m_Mask->m_Graph2->XY() + engine::Vec2{70, 73};
      }
      if (m_Hand) m_Hand->SetXY(h);
      PlayHanAnim(h, {h.x, h.y + 584}, 1.0f);
      tip(h.y);
      break;
    }
    case 3: {  // a horizontal swipe
      const engine::Vec2 p = WorldToOverlay(signal.MsgPosition);
      // The hand starts on the right and moves left to the given position: for p = (100, 400) it
      // goes from (800, 400) to (100, 400).
      const engine::Vec2 start{p.x + 700, p.y};
      if (m_Hand) m_Hand->SetXY(start);
      PlayHanAnim(start, p, 1.25f);
      tip(p.y);
      break;
    }
    case 2:
    case 4:  // the word was swiped
      // Undoes the showing done at the top of this method. The loop is endless, so it has to be
      // killed as well as hidden.
      Show(m_GameTip, false);
      Show(m_Hand, false);
      Show(m_TutorialArrow, false);
      StopHandAnim();
      break;
    default:
      break;
  }
}

void UITopPanel::StopHandAnim() {
  // Finds the loop by its target, so PlayHanAnim must keep registering its tween on m_Hand.
  if (m_Hand) engine::GTween::Kill(m_Hand);
}

// One endless loop: the hand moves from start to target with the arrow stretching behind it,
// then hand and arrow vanish for half a second; each loop begins at the start again.
void UITopPanel::PlayHanAnim(engine::Vec2 start, engine::Vec2 target, float duration) {
  // Ends a loop that is still running; otherwise two tweens would move the same hand.
  StopHandAnim();
  if (!m_Hand) return;
  const engine::Vec2 arrowAt = start - engine::Vec2{0, 30};
  if (m_TutorialArrow) {
    m_TutorialArrow->SetVisible(true);
    m_TutorialArrow->SetXY(arrowAt);
    const engine::Vec2 d = target - start;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The angle comes from the x share alone and lies between 0 and 180 degrees: the downward
    // swipe (0, 584) gives 90, the leftward one (-700, 0) gives 180. An upward direction would
    // look the same as a downward one, so callers pass only level or downward swipes. The clamp
    // keeps rounding from pushing acos out of its domain, and a zero length skips the division.
    const float angle =
        length > 0 ? std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>
                   : 0;
    m_TutorialArrow->SetRotation(angle);
  }
  constexpr float kFade = 0.5f;
  engine::GImage* hand = m_Hand;
  engine::GImage* arrow = m_TutorialArrow;
  // The tweened value is the time in seconds within one loop, as it runs linearly from 0 to the
  // same number as its length. With duration 1 a loop takes 1.5 s: the hand moves until 1.0, rests
  // at the target until 1.25 and is hidden until 1.5.
  engine::GTween::To(0.0f, duration + kFade, duration + kFade)
      ->SetTarget(hand)
      ->SetEase(engine::Ease::Linear)
      ->SetRepeat(-1)
      ->OnUpdate([hand, arrow, start, target, duration, arrowAt](engine::GTweener& t) {
        const float time = t.Value().x;
        const float moved = time < duration ? engine::Evaluate(engine::kDefaultEase, time / duration) : 1.0f;
        const engine::Vec2 at = start + (target - start) * moved;
        // Both opacities switch from 1 to 0 halfway through the fade (a whole-number tween).
        const float alpha = time < duration + kFade * 0.5f ? 1.0f : 0.0f;
        hand->SetXY(at);
        hand->SetAlpha(alpha);
        if (arrow) {
          arrow->SetAlpha(alpha);
          const engine::Vec2 d = at - arrowAt;
          // The width is the distance from the arrow's origin to the hand. The origin lies 30
          // above the start, so the vertical swipe grows it from 30 to 614.
          arrow->SetWidth(std::sqrt(d.x * d.x + d.y * d.y));
        }
      });
}

// [SECTION] prop and parrot tips

void UITopPanel::ShowPropTutorial(const TutorialSignal& signal) {
  if (m_TutorialTip)
    FGUIEX::OnClickSet(
        m_TutorialTip->m_BtnGotIt, [this] { OnPropGotClick(); }, true);
  // Remembered for OnPropGotClick, which picks the service call by this number.
  _propTutorialNo = signal.TutorialNo;
  SetSortingOrder(UIController::ORDER_TUTORIAL);
  // Runs for the closing numbers too; end() then hides the mask and lowers the sorting order again
  // within the same call.
  ShowMask();
  Show(m_Hand, false);
  // The icon pages do not follow the tutorial numbers: 101 uses page 0, 201 page 2 and 301 page 1.
  // The steps from 401 on leave the icon as it was.
  auto icon = [this](int page) {
    if (m_TutorialTip && m_TutorialTip->m_PropIcon) m_TutorialTip->m_PropIcon->SetSelectedIndex(page);
  };
  // The end of a prop tutorial puts the overlay back on top, above the gift-box popup.
  auto end = [this] {
    HideMask();
    Show(m_TutorialTip, false);
    SetSortingOrder(UIController::ORDER_TOP);
  };
  switch (signal.TutorialNo) {
    case 101:
      icon(0);
      ShowTutorialMsg(signal.Message);
      break;
    case 201:
      icon(2);
      ShowTutorialMsg(signal.Message);
      break;
    case 301:
      icon(1);
      ShowTutorialMsg(signal.Message);
      break;
    case 401:
    case 403:
    case 404:
      ShowTutorialMsg(signal.Message);
      break;
    case 402:
      // This step swaps the message tip for the pointing tip; ShowTutorialMsg swaps them back, so
      // the two are not shown together.
      Show(m_TutorialTip, false);
      ShowTutorial1Msg(signal.Message, signal.MsgPosition);
      break;
    case 102:
    case 202:
    case 302:
      Show(m_Hand, false);
      end();
      break;
    case 405:
      // After step 402 the pointing tip hangs under the UI root, so hiding the overlay's own tips
      // would not cover it.
      Show(_liftedTip ? _liftedTip.get() : m_Tutorial1Tip, false);
      Show(m_Tutorial2Tip, false);
      end();
      break;
    default:
      break;
  }
}

void UITopPanel::ShowTutorialMsg(const std::string& message) {
  if (m_TutorialTip) SetTextOf(m_TutorialTip->m_TxtTip, message);
  Show(_liftedTip ? _liftedTip.get() : m_Tutorial1Tip, false);
  Show(m_TutorialTip, true);
}

// The pointing tip goes up to the UI root, just above the parrot widget lifted there.
void UITopPanel::ShowTutorial1Msg(const std::string& message, engine::Vec2 position) {
  Show(m_Tutorial2Tip, false);
  if (!m_Tutorial1Tip) return;
  // Done once: later calls find _liftedTip set and reuse the tip. The shared pointer keeps it
  // alive after it leaves the overlay's children.
  if (!_liftedTip) {
    _liftedTip = m_Tutorial1Tip->shared_from_this();
    engine::Gui().Root().AddChild(_liftedTip);
  }
  m_Tutorial1Tip->SetVisible(true);
  m_Tutorial1Tip->SetSortingOrder(UIController::ORDER_TUTORIAL + 1);
  SetTextOf(m_Tutorial1Tip->m_TxtTip, message);
  // Set after the lift, because the position is then read in the root's coordinates and needs no
  // conversion.
  m_Tutorial1Tip->SetXY(position);
  if (m_Tutorial1Tip->m_Hand) m_Tutorial1Tip->m_Hand->TweenScale({1.1f, 1.1f}, 0.5f)->SetRepeat(-1, true);
}

// The service's end signal arrives inside the call; the number is cleared after it.
void UITopPanel::OnPropGotClick() {
  const int32_t no = _propTutorialNo;
  // Only these three steps report the click; for the steps from 401 on it just clears the number.
  if (no == 101 || no == 201 || no == 301) {
    if (!_tutorial) {  // nobody ends the tutorial: the tip goes away here
      // The same three steps as end() in ShowPropTutorial, so a change to one belongs in the
      // other.
      HideMask();
      Show(m_TutorialTip, false);
      SetSortingOrder(UIController::ORDER_TOP);
    } else if (no == 301) {
      _tutorial->SearchTutorialStep2(true);
    } else if (no == 201) {
      _tutorial->TipTutorialStep2(true);
    } else {
      _tutorial->ResetTutorialStep2(true);
    }
  }
  // The end signal handled inside the call stores its own number; clearing afterwards wipes that
  // too, so a repeated click matches no step.
  _propTutorialNo = 0;
}

// [SECTION] daily pointer, bonus-word tip, interstitial tip

void UITopPanel::ShowDailyTutorial(const TutorialSignal& signal) {
  // Returns before the mask is touched, so a missing pointer does not cover the screen.
  if (!m_DailyTutorial) return;
  if (signal.TutorialNo == 1) {
    ShowMask();
    m_DailyTutorial->SetVisible(true);
    const engine::Vec2 p = signal.MsgPosition;
    // The given point becomes the middle of the pointer's bottom edge: for p = (300, 500) and a
    // size of 200 by 100 the corner goes to (200, 400).
    m_DailyTutorial->SetXY({p.x - m_DailyTutorial->Width() * 0.5f, p.y - m_DailyTutorial->Height()});
    if (m_DailyTutorial->m_Arrow)
      Sway(m_DailyTutorial->m_Arrow, engine::TweenPropType::X, m_DailyTutorial->m_Arrow->X(), 30);
  } else if (signal.TutorialNo == 2) {
    m_DailyTutorial->SetVisible(false);
    HideMask();
  }
}

void UITopPanel::ShowGainBoundsTutorial(engine::Vec2 position) {
  ShowMask();
  if (!m_GainBonusTip) {
    engine::LogWarning("TopPanel has no GainBonusTip; the bonus-word tip is skipped", kUser);
    return;
  }
  m_GainBonusTip->SetVisible(true);
  // Only the height follows the signal, converted from root to overlay coordinates; x stays where
  // it was.
  m_GainBonusTip->SetY(RootToLocal(position).y);
  if (m_Tutorial) m_Tutorial->SetSelectedIndex(kBonus);
  FGUIEX::OnClickSet(
      m_GainBonusTip->m_OK, [this] { OnBonusOKClicked(); }, true);
  if (m_GainBonusTip->m_Arrow)
    Sway(m_GainBonusTip->m_Arrow, engine::TweenPropType::X, m_GainBonusTip->m_Arrow->X(), -30);
}

void UITopPanel::OnBonusOKClicked() {
  HideMask();
  Show(m_GainBonusTip, false);
  if (m_Tutorial) m_Tutorial->SetSelectedIndex(kNone);
  // Closing the interstitial tip sends no such signal; here it is the same one the theme screen
  // fires when it hides.
  if (_signalBus) _signalBus->Fire(GameLockSignal(true));
}

void UITopPanel::ShowInstTutorial() {
  if (m_Tutorial) m_Tutorial->SetSelectedIndex(kInst);
  ShowMask();
  if (!m_InstTip) {
    engine::LogWarning("TopPanel has no InstTip; the interstitial tip is skipped", kUser);
    return;
  }
  m_InstTip->SetVisible(true);
  // The whole tip takes the click, not a button inside it.
  FGUIEX::OnClickSet(
      m_InstTip, [this] { OnInstOKClicked(); }, true);
  if (m_Arrow) {
    // The sway starts 60 below the arrow's current place: from Y = 200 it moves between 260 and
    // 310.
    const float y0 = m_Arrow->Y() + 60;
    Sway(m_Arrow, engine::TweenPropType::Y, y0, 50);
  }
}

void UITopPanel::OnInstOKClicked() {
  Show(m_InstTip, false);
  HideMask();
  if (m_Tutorial) m_Tutorial->SetSelectedIndex(kNone);
}

}  // namespace tessary
