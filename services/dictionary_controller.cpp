/*
 * Turns a word into one call of OnGetData. Inject settles the source once: the HTTP service when
 * it is enabled and a client is bound, else the word database. Each Translate starts a coroutine
 * of its own on _routines, which checks the letters, waits, and passes the result to AnswerReply
 * or AnswerOffline. Both build their text with ShownText, so the two sources look alike to the
 * popup, and failures go out through Answer as well.
 */
#include "services/dictionary_controller.h"

#include <algorithm>

#include "data/word_table.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/di/container.h"
#include "engine/gui/rich_text.h"
#include "engine/net/http_client.h"
#include "engine/routine/frame_waits.h"
#include "engine/store/collection.h"
#include "framework/remote_settings.h"
#include "services/definition_list.h"

namespace tessary {

namespace {

constexpr const char* kLog = "DictionaryController";

std::string Lower(std::string word) {
  // Changes only the bytes A-Z, whatever the locale; the bytes of an accented letter stay as they
  // are, and IsPlainWord then refuses the word.
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
  return word;
}

bool IsPlainWord(const std::string& word) {
  // Letters a-z need no escaping in a URL, so a word that passes can go straight into the request
  // path.
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The definitions as the popup shows them; "" when there are none.
std::string ShownText(const DefinitionList& definitions, const std::string& word) {
  const std::string context = definitions.GetContext();
  std::string text = engine::DropInvalidUtf8(context);
  // Must be compared before the markup is escaped, since escaping can change the length too.
  if (text.size() != context.size()) {
    engine::LogWarning("the definition of \"" + word + "\" has bytes that are not UTF-8; dropped", kLog);
  }
  return engine::EscapeMarkup(text);
}

}  // namespace

void DictionaryController::Inject(engine::Container& container) {
  auto* remote = container.TryResolve<RemoteSettings>();
  _http = container.TryResolve<engine::HttpClient>();
  if (remote && remote->definitions.enabled && _http) {
    // Points into the bound RemoteSettings, which therefore has to outlive this controller.
    _settings = &remote->definitions;
  } else {
    _http = nullptr;
    engine::Log("no definition service; definitions come from the word database", kLog);
  }
  _words = container.TryResolve<engine::store::Collection<WordTable>>();
  if (!_words && !_settings) engine::LogWarning("no word database; no word has a definition", kLog);
}

void DictionaryController::Translate(const std::string& word) { _routines.StartRoutine(TranslateEnumerator(word)); }

// Takes the word by value: the coroutine runs on after Translate has returned, when a reference to
// the caller's string could dangle.
engine::Routine DictionaryController::TranslateEnumerator(std::string word) {
  const std::string lower = Lower(std::move(word));
  if (!IsPlainWord(lower)) {
    engine::LogWarning("a word of other letters than a-z is not looked up", kLog);
    // Nothing else on this path waits, so without this line the handlers could run before
    // Translate returns.
    co_await engine::NextFrame();
    Answer(false, kNoDefinition);
    co_return;
  }
  if (!IsOnline()) {
    co_await engine::NextFrame();
    AnswerOffline(lower);
    co_return;
  }
  // With a base that ends in "/", the path below would begin with "//api".
  std::string base = _settings->url;
  while (!base.empty() && base.back() == '/') base.pop_back();
  engine::HttpRequest request;
  request.url = base + "/api/translate/" + lower + "?token=" + _settings->token.Reveal();
  request.timeout = _timeout;
  auto wait = _http->Fetch(std::move(request));
  engine::HttpResponse reply = co_await wait;
  if (!reply.Ok()) {
    // The message leaves out request.url, because the token is part of it.
    engine::LogWarning("the definition of \"" + lower + "\" failed (" + engine::HttpErrorName(reply.error) + ": " +
                           reply.errorText + ")",
                       kLog);
    Answer(false, kNetworkError);
    co_return;
  }
  AnswerReply(lower, reply.body);
}

void DictionaryController::AnswerReply(const std::string& word, const std::string& body) {
  // With false as the last argument, malformed text gives a discarded value instead of an
  // exception.
  auto json = nlohmann::json::parse(body, nullptr, false);
  DefinitionList definitions;
  bool read = !json.is_discarded() && json.is_object();
  if (read) {
    // Well-formed JSON can still have the wrong shape, such as a string under "list", and then
    // get_to throws.
    try {
      json.get_to(definitions);
    } catch (const nlohmann::json::exception&) {
      read = false;
    }
  }
  if (!read) {
    engine::LogWarning("the definition reply for \"" + word + "\" is not a definition list", kLog);
    return Answer(false, kNetworkError);
  }
  const std::string text = ShownText(definitions, word);
  // An object without a "list" key ends here too: the missing key leaves the list empty, so {}
  // means no definition and not a network error.
  if (definitions.list.empty()) return Answer(false, kNoDefinition);
  Answer(true, text);
}

void DictionaryController::AnswerOffline(const std::string& word) {
  std::optional<WordTable> entry;
  if (_words) entry = _words->FindById(word);
  if (!entry || entry->Desc.empty()) return Answer(false, kNoDefinition);
  DefinitionList definitions;
  for (const std::string& text : entry->Desc) definitions.list.push_back({text});
  Answer(true, ShownText(definitions, word));
}

void DictionaryController::Answer(bool success, const std::string& text) { OnGetData.Invoke(success, text); }

}  // namespace tessary
