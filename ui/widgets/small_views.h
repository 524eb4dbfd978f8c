#pragma once
// Three small views: UI_Gift (the daily gift box's view, with an endless pulse of its own
// scale), UI_WidgetWords (the word group popup of the word library) and UI_TitleComp (a
// title with one text).
#include <functional>
#include <memory>

#include "ui/PkgCommon/UI_TitleComp.h"
#include "ui/PkgGift/UI_Gift.h"
#include "ui/PkgWords/UI_WidgetWords.h"
#include "ui/widgets/word_info.h"

namespace engine {
class GTweener;
}

namespace tessary {

class UI_Gift : public PkgGift::UI_Gift {
 public:
  // Scale 1 to 1.1 and back in 0.2 s steps, without end.
  void ShowNormalAnim();
  // Stops the pulse where it stands.
  void StopNormalAnim();
  bool Pulsing() const;

 private:
  std::shared_ptr<engine::GTweener> _normalTweener;
};

class UI_WidgetWords : public PkgWords::UI_WidgetWords {
 public:
  void OnConstruct() override;
  // Fills the popup; a close press plays the click sound and runs the latest onclose once.
  void Show(std::function<void()> onclose, const WordInfo& info);
  void Hide() {}

 private:
  WordInfo _wordInfo;
};

class UI_TitleComp : public PkgCommon::UI_TitleComp {
 public:
  void Show(const std::string& msg);
};

}  // namespace tessary
