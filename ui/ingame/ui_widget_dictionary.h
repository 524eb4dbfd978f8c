#pragma once
// The popup with the definition of one word: "Loading" with growing dots until the lookup
// answers, then the reply (as plain text, capped). Used once: every tap makes a new one.
#include <memory>
#include <string>

#include "ui/PkgGame/UI_WidgetDictionary.h"
#include "ui/board_lock.h"

namespace engine {
class GTweener;
class SignalBus;
}  // namespace engine

namespace tessary {

class IWordLookup;

class UI_WidgetDictionary : public PkgGame::UI_WidgetDictionary {
 public:
  static constexpr float _scaleInterval = 0.2f;
  static constexpr size_t kMaxReply = 4000;  // bytes of a reply shown
  static constexpr const char* kNetworkError = "NetworkError";

  static std::shared_ptr<UI_WidgetDictionary> CreateInstance();
  void OnConstruct() override;

  // lookup may be null: the answer is then (false, "NetworkError") at once.
  void Show(const std::string& word, engine::SignalBus* signalBus, IWordLookup* lookup, bool isBouns);
  // Only the answer for this popup's word is taken.
  void OnGetData(const std::string& word, bool success, const std::string& content);
  // Closes and disposes the popup; runs once.
  void OnBtnClose();

  std::string ContentText() const;
  bool IsClosing() const { return _closing; }

 private:
  void SetContent(const std::string& text);
  void NextDots();
  std::weak_ptr<UI_WidgetDictionary> Weak() { return std::static_pointer_cast<UI_WidgetDictionary>(shared_from_this()); }

  std::string _word;
  bool _isBouns = false;
  bool _closing = false;
  bool _answered = false;
  std::string _dots;
  BoardLock _lock;
  std::shared_ptr<engine::GTweener> _loading;
};

}  // namespace tessary
