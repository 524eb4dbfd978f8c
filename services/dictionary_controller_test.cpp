/*
 * Runs the controller against a local HTTP test server and an in-memory word database, with frames
 * pumped by hand. Make binds the settings, the client and the word collection in a new container
 * and injects a controller from it; Listen records its answers, and Lookup starts one lookup and
 * pumps frames until an answer arrives. Replies and faults are set on the server before the lookup
 * that should meet them. Make overwrites the one remote member that a controller points into, so a
 * test keeps one controller at a time.
 */
#include "services/dictionary_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/word_table.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/gui/rich_text.h"
#include "engine/net/http_client.h"
#include "engine/net/http_frames_test_support.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/store/database.h"
#include "framework/remote_settings.h"
#include "tests/support/http_test_server.h"

namespace tessary {
namespace {

using testing_support::HttpFault;
using testing_support::HttpTestReply;
using testing_support::HttpTestServer;

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// One recorded call of OnGetData. The comparison and the stream operator let EXPECT_EQ compare
// answers and print them when they differ.
struct Answer {
  bool success;
  std::string text;
  bool operator==(const Answer&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Answer& a) { return out << a.success << " \"" << a.text << "\""; }

class DictionaryControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scheduler is shared by the whole process, so routines of an earlier test are dropped
    // here.
    engine::Routines().Clear();
    engine::Time().Reset();
    ASSERT_TRUE(server.Start());
    server.Reply("GET", "/api/translate/apple",
                 {200, R"({"list":[{"definition":"a round fruit"},{"definition":"its tree"}]})"});
    // The texts differ from the server's reply for the same word, so an answer shows which source
    // it came from.
    words->GetCollection<WordTable>().Upsert({"apple", {"fruit of a tree", "a city's nickname"}});
  }
  void TearDown() override { engine::Routines().Clear(); }

  // A controller against the test server, or offline (no definition service set).
  std::unique_ptr<DictionaryController> Make(bool online = true) {
    // Starts from the defaults, so an offline controller does not inherit the service settings of
    // an earlier Make.
    remote = RemoteSettings{};
    if (online) {
      remote.definitions.enabled = true;
      // The base ends in "/" on purpose: the controller has to strip it before adding its own
      // path.
      remote.definitions.url = server.Url("/");
      remote.definitions.token = Secret(kToken);
    }
    container = std::make_unique<engine::Container>();
    container->BindInstance(remote);
    // The client is bound in the offline case too, so the disabled setting alone has to send the
    // lookup to the word database.
    container->BindInstance(http);
    container->BindInstance(wordTable);
    auto dictionary = std::make_unique<DictionaryController>();
    // The controller keeps pointers to the fixture's remote, http and wordTable, which all outlive
    // it.
    dictionary->Inject(*container);
    return dictionary;
  }
  // Keeps every answer of the controller in answers.
  void Listen(DictionaryController& dictionary) {
    // Assigning to the member removes the handler registered before, and works even when that
    // handler's controller is already destroyed, as in the loop over failing servers.
    listener = dictionary.OnGetData.Add([this](bool ok, const std::string& text) { answers.push_back({ok, text}); });
  }
  void Frame() { testing_support::HttpFrame(http); }
  bool FramesUntil(const std::function<bool()>& done) { return testing_support::HttpFramesUntil(http, done); }
  // Looks the word up and waits for its one answer.
  Answer Lookup(DictionaryController& dictionary, const std::string& word) {
    // Answers of an earlier lookup would otherwise end the wait below at once.
    answers.clear();
    dictionary.Translate(word);
    EXPECT_TRUE(answers.empty()) << "answered inside Translate";
    EXPECT_TRUE(FramesUntil([&] { return !answers.empty(); })) << "no answer for " << word;
    // Answer{} is false with an empty text. The answers expected in these tests all have a text,
    // so a lookup that never answers also fails the caller's comparison.
    return answers.empty() ? Answer{} : answers.front();
  }

  HttpTestServer server;  // declared first: stops after the client has closed
  engine::HttpClient http;
  std::unique_ptr<engine::store::Database> words = engine::store::Database::OpenInMemory();
  // Comes from words and is declared after it, so it is destroyed first.
  engine::store::Collection<WordTable> wordTable = words->GetCollection<WordTable>();
  RemoteSettings remote;
  std::unique_ptr<engine::Container> container;
  std::vector<Answer> answers;
  DefinitionListener listener;
};

TEST_F(DictionaryControllerTest, LooksUpTheLowerCasedWordWithTheTokenAndNumbersTheDefinitions) {
  auto dictionary = Make();
  ASSERT_TRUE(dictionary->IsOnline());
  Listen(*dictionary);
  // Has to exist before the lookup, so that the token check below covers what the lookup logs.
  engine::LogCapture log;
  EXPECT_EQ(Lookup(*dictionary, "Apple"), (Answer{true, "1.a round fruit\n2.its tree\n"}));
  ASSERT_EQ(server.RequestCount(), 1u);
  const auto request = server.Requests().front();
  EXPECT_EQ(request.path, "/api/translate/apple");
  ASSERT_EQ(request.query.count("token"), 1u);
  // The server sees the token exactly as it was set, while the log must not contain it.
  EXPECT_EQ(request.query.find("token")->second, kToken);
  EXPECT_FALSE(log.Contains(kToken));
}

TEST_F(DictionaryControllerTest, FailingServersAnswerNetworkError) {
  // One way for a lookup to fail, with the answer it must give. With no reply, the route keeps the
  // one it already has and only the fault matters.
  struct Case {
    std::string name;
    HttpFault fault;
    std::optional<HttpTestReply> reply;  // the route's reply instead of a fault
    Answer expected;
  };
  const std::vector<Case> cases = {
      {"down", HttpFault::Down, std::nullopt, {false, "NetworkError"}},
      {"slower than the time-out", HttpFault::Slow, std::nullopt, {false, "NetworkError"}},
      {"500", HttpFault::ServerError, std::nullopt, {false, "NetworkError"}},
      {"garbage", HttpFault::Garbage, std::nullopt, {false, "NetworkError"}},
      {"cut short", HttpFault::Truncated, std::nullopt, {false, "NetworkError"}},
      {"404", HttpFault::None, HttpTestReply{404, "{}"}, {false, "NetworkError"}},
      {"a list of the wrong shape", HttpFault::None, HttpTestReply{200, R"({"list":"fruit"})"}, {false, "NetworkError"}},
      {"no definition", HttpFault::None, HttpTestReply{200, R"({"list":[]})"}, {false, "No definition found"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A reply set here stays on the route for the later cases, so the cases that rely on the
    // original reply come first.
    if (c.reply) server.Reply("GET", "/api/translate/apple", *c.reply);
    // The delay of 3 s is longer than both the 300 ms time-out and the 2 s limit checked below, so
    // the slow case passes only if the time-out ends the request.
    server.SetSlowDelay(std::chrono::seconds(3));
    server.SetFault(c.fault);
    auto dictionary = Make();
    dictionary->SetTimeout(std::chrono::milliseconds(300));
    Listen(*dictionary);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Lookup(*dictionary, "apple"), c.expected);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // The server is shared by all the cases, so the fault is taken back before the next one.
    server.SetFault(HttpFault::None);
  }
}

TEST_F(DictionaryControllerTest, WordsOfOtherLettersNeverReachTheServer) {
  auto dictionary = Make();
  Listen(*dictionary);
  // Put into the URL as they are, these would change the request: "/" adds a path segment, "?"
  // starts the query and "%" starts an escape. The accented letter is two bytes outside a-z, and
  // the empty word has no letters to look up.
  for (const std::string word : {"a/b", "what?", "100%", "../apple", "apple?token=x", "caf\xc3\xa9", "two words", ""}) {
    EXPECT_EQ(Lookup(*dictionary, word), (Answer{false, "No definition found"})) << word;
  }
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(DictionaryControllerTest, RepliesAreUtf8WithTheirMarkupEscaped) {
  server.Reply("GET", "/api/translate/bold",
               {200, "{\"list\":[{\"definition\":\"[b]loud[/b] caf\xc3\xa9 [color=#FF0000]red[/color]\"}]}"});
  auto dictionary = Make();
  Listen(*dictionary);
  const Answer got = Lookup(*dictionary, "bold");
  ASSERT_TRUE(got.success);
  // With the escaping undone, the text is just what the server sent, tags included, after its
  // number.
  EXPECT_EQ(engine::StripMarkup(got.text), "1.[b]loud[/b] caf\xc3\xa9 [color=#FF0000]red[/color]\n");
  // Tags that took effect would split the text into several runs, with "loud" in bold. A single
  // run that is not bold shows they are plain text.
  ASSERT_EQ(engine::ParseMarkup(got.text).size(), 1u);
  EXPECT_FALSE(engine::ParseMarkup(got.text)[0].bold);
  // A JSON text cannot hold bytes that are not UTF-8; nlohmann refuses them, so the reply is refused.
  server.Reply("GET", "/api/translate/bytes", {200, "{\"list\":[{\"definition\":\"a\xff\"}]}"});
  EXPECT_EQ(Lookup(*dictionary, "bytes"), (Answer{false, "NetworkError"}));
}

TEST_F(DictionaryControllerTest, HandlersAnswerWhileTheyAreAddedAndARequestEndsWithItsController) {
  server.Reply("GET", "/api/translate/pear", {200, R"({"list":[{"definition":"a fruit"}]})"});
  auto dictionary = Make();
  Listen(*dictionary);
  std::vector<Answer> second;
  {
    // Destroyed at the end of this block, which removes its handler before any lookup starts.
    DefinitionListener gone = dictionary->OnGetData.Add([&](bool ok, const std::string& t) { second.push_back({ok, t}); });
  }
  DefinitionListener removed =
      dictionary->OnGetData.Add([&](bool ok, const std::string& t) { second.push_back({ok, t}); });
  dictionary->Translate("apple");
  dictionary->Translate("pear");
  // Both lookups are still unanswered here, so this handler must hear neither of them.
  removed.Reset();
  ASSERT_TRUE(FramesUntil([&] { return answers.size() == 2; }));
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(answers.size(), 2u);  // both requests, in the order they ended

  // A request still running when its controller goes answers nobody and is cancelled.
  server.SetSlowDelay(std::chrono::seconds(3));
  server.SetFault(HttpFault::Slow);
  answers.clear();
  dictionary->Translate("apple");
  // The third request follows those for apple and pear. Waiting until the server has it makes sure
  // that the controller is destroyed during a request and not before one.
  ASSERT_TRUE(FramesUntil([&] { return server.RequestCount() == 3; }));
  EXPECT_EQ(http.InFlight(), 1u);
  // Destroys _routines with the lookup still waiting in it, which must also take the request off
  // the client.
  dictionary.reset();
  // Gives the client some frames to drop the request, and a wrong late answer the time to show up.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(http.InFlight(), 0u);
  EXPECT_TRUE(answers.empty());
  // The callback was a member of the controller, so the listener's entry is gone with it.
  EXPECT_FALSE(listener.IsActive());
  listener.Reset();  // outliving the controller is harmless
  server.SetFault(HttpFault::None);
}

TEST_F(DictionaryControllerTest, OfflineDefinitionsComeFromTheWordDatabaseAFrameLater) {
  auto dictionary = Make(/*online=*/false);
  ASSERT_FALSE(dictionary->IsOnline());
  Listen(*dictionary);
  // The stored row is "apple", so this finds it only because the word is lower-cased before the
  // database is asked.
  dictionary->Translate("APPLE");
  EXPECT_TRUE(answers.empty());
  // Offline the routine waits for just one frame, so a single one must bring the answer.
  Frame();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], (Answer{true, "1.fruit of a tree\n2.a city's nickname\n"}));
  EXPECT_EQ(Lookup(*dictionary, "zzyzx"), (Answer{false, "No definition found"}));
  EXPECT_EQ(server.RequestCount(), 0u);
}

}  // namespace
}  // namespace tessary
