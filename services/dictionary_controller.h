#pragma once
// The definition of a word for the word-definition popup. One request per call, no cache, no
// retry; every answer arrives through OnGetData at a later frame, never inside Translate.
//
// [SECTION] Rules
//  - The word is lower-cased; one that is then not made of a-z only is never looked up
//    (logged): false, "No definition found".
//  - With the definition service set (services.json "definitions") and an HTTP client, a GET
//    of <url>/api/translate/<word>?token=<token>, bounded by the time-out (7 s). A failed
//    request, a status other than 2xx or a reply that is not a definition list gives false,
//    "NetworkError"; a list with no definition gives false, "No definition found".
//  - Otherwise offline, from the word database's hint texts (WordTable): none gives false,
//    "No definition found".
//  - A definition is "1.text\n2.text\n" (DefinitionList::GetContext), UTF-8 (malformed bytes
//    dropped, logged) with the rich-text markup escaped, so the popup shows it as written.
//  - Several requests may run at once; each calls every handler present when it ends. A
//    request still running when the controller dies is cancelled and answers nobody.
//  - The token is never logged; log lines name the word and the host at most.
//
// A singleton of the game scene with no lifecycle; Inject takes RemoteSettings, HttpClient
// and the WordTable collection, each when bound.
#include <chrono>
#include <cstddef>
#include <string>

#include "engine/routine/routine.h"
#include "engine/routine/routine_host.h"
#include "data/word_table.h"
#include "engine/store/collection.h"
#include "services/definition_callback.h"

namespace engine {
class Container;
class HttpClient;
}  // namespace engine

namespace tessary {

struct DefinitionSettings;

class DictionaryController {
 public:
  static constexpr std::chrono::milliseconds kTimeout = std::chrono::seconds(7);
  static constexpr const char* kNetworkError = "NetworkError";
  static constexpr const char* kNoDefinition = "No definition found";

  DictionaryController() = default;
  DictionaryController(const DictionaryController&) = delete;
  DictionaryController& operator=(const DictionaryController&) = delete;
  void Inject(engine::Container& container);

  // (success, text): see the rules above.
  DefinitionCallback OnGetData;

  // Starts the lookup of word and returns at once.
  void Translate(const std::string& word);
  // The lookup itself, as a routine.
  engine::Routine TranslateEnumerator(std::string word);

  // The whole request's time-out (tests shorten it).
  void SetTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
  bool IsOnline() const { return _settings && _http; }
  // Lookups started and not answered yet.
  size_t Pending() const { return _routines.RoutineCount(); }

 private:
  void Answer(bool success, const std::string& text);
  void AnswerOffline(const std::string& word);
  void AnswerReply(const std::string& word, const std::string& body);

  const DefinitionSettings* _settings = nullptr;  // null: offline
  engine::HttpClient* _http = nullptr;
  engine::store::Collection<WordTable>* _words = nullptr;
  std::chrono::milliseconds _timeout = kTimeout;
  engine::RoutineHost _routines;  // destroyed first: a running lookup ends with this object
};

}  // namespace tessary
