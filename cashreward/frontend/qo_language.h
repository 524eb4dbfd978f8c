#pragma once
// The front end's two-language text table, and the labels that follow it. QoLanguage keeps
// one label per text id (the last one registered); SetLanguage re-texts them all. A text id
// missing in the current language falls back to its English text.
//
// [SECTION] Rules
//  - A LanguageText registers its label when made and takes it off when destroyed, so a
//    destroyed label is never touched; a label whose object was disposed is skipped.
//  - GetText of an id unknown in both languages logs once per call and gives the id itself.
//  - SetLanguage also names the language to the module (QoBase), whose text table follows it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GObject;
}

namespace tessary {

enum class QO_LANGUAGE { en = 0, zh = 1 };

class LanguageText;

class QoLanguage {
 public:
  static void SetLanguage(QO_LANGUAGE language);
  static QO_LANGUAGE Language() { return lang; }
  // The text of the id in the current language (English when it has none there).
  static std::string GetText(std::string_view id);
  // "en" or "zh".
  static std::string GetLanguage();
  // Registers the label for the id, replacing an earlier one.
  static void AddText(const std::string& id, LanguageText* label);
  // Takes the label off its id, when it is still the one registered there.
  static void RemoveText(const std::string& id, const LanguageText* label);
  static LanguageText* RegisteredText(std::string_view id);
  static size_t RegisteredCount() { return languageText.size(); }

 private:
  static const std::map<QO_LANGUAGE, std::map<std::string, std::string, std::less<>>>& config();
  static inline std::map<std::string, LanguageText*, std::less<>> languageText;
  static inline QO_LANGUAGE lang = QO_LANGUAGE::en;
};

// A label that shows the text of one id: a text field, a button or label title, or an input's
// prompt.
class LanguageText {
 public:
  LanguageText(std::shared_ptr<engine::GObject> label, std::string textId);
  ~LanguageText();
  LanguageText(const LanguageText&) = delete;
  LanguageText& operator=(const LanguageText&) = delete;

  // Sets the label to the id's text in the current language.
  void Start();
  void Apply(const std::string& text);
  const std::string& TextId() const { return textId; }
  engine::GObject* Label() const { return _label.lock().get(); }

 private:
  std::weak_ptr<engine::GObject> _label;
  std::string textId;
};

}  // namespace tessary
