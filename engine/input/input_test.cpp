/*
 * Tests the input script parser and loader first, then how events are queued, spread over frames
 * and delivered. The Input tests leave SDL's own event queue off and feed in parsed scripts or
 * hand-built SDL events, so each frame is just an Update call with a chosen number. Results are
 * checked from two sides: the polled getters read after Update, and the Recorder, whose listeners
 * note what arrived and in which frame.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// Records pointer events with the frame they arrived in.
struct Recorder {
  struct Entry {
    int64_t frame;
    PointerPhase phase;
    Vec2 position;
  };
  std::vector<Entry> events;
  int backs = 0;
  std::vector<AppEvent> app;
  // Must hold the number of the Update in progress, since the pointer listener stamps its entries
  // with it. The loops below therefore use this field itself as their counter.
  int64_t frame = 0;

  // The listeners capture this object's address and are never removed, so the recorder must stay
  // in place for as long as the input is updated.
  void Attach(Input& input) {
    input.AddPointerListener([this](const PointerEvent& e) {
      events.push_back({frame, e.phase, e.position});
    });
    input.AddBackListener([this] { ++backs; });
    input.AddAppListener([this](AppEvent e) { app.push_back(e); });
  }
  // Both ends are included, so equal numbers run a single frame.
  void Run(Input& input, int64_t from, int64_t to) {
    for (frame = from; frame <= to; ++frame) input.Update(frame);
  }
};

// Motion and button data share storage in SDL_Event, so the type decides which of the two is
// filled in. Button events are always for the left button, the only one Input accepts.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

// Builds a release, because that is when the back key counts. The scan code stays zero, so only
// the key code can match.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

TEST(ScriptedInput, ParsesEventsAndSkipsBadLines) {
  LogCapture log;
  // The first eight lines hold six events, a comment and a blank line. Each of the last six breaks
  // a different rule: a frame that is not a number, an unknown word, a missing coordinate, a
  // surplus word, a negative frame and a coordinate that is not finite.
  ScriptedInput script = ScriptedInput::Parse(
      "# a swipe\n"
      "12 down 540 960\n"
      "13 move 600.5 960   # comment after\n"
      "15 up 600 960\n"
      "\n"
      "3 back\n"
      "20 pause\n"
      "21 resume\n"
      "x down 1 2\n"
      "5 jump 1 2\n"
      "6 down 1\n"
      "7 back now\n"
      "-1 back\n"
      "8 move nan 3\n",
      "swipe.txt");
  const auto& e = script.Events();
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0].frame, 3);  // sorted by frame
  EXPECT_EQ(e[0].kind, ScriptedEvent::Kind::Back);
  EXPECT_EQ(e[1].kind, ScriptedEvent::Kind::Down);
  // The move line: its fraction is kept and the comment after it is cut off.
  EXPECT_EQ(e[2].position, Vec2(600.5f, 960));
  EXPECT_EQ(e[4].kind, ScriptedEvent::Kind::Pause);
  EXPECT_EQ(e[5].kind, ScriptedEvent::Kind::Resume);
  int warnings = 0;
  for (const LogRecord& r : log.Records()) warnings += r.channel == LogChannel::Warning;
  EXPECT_EQ(warnings, 6);
  // Comments and blank lines count towards the line number, so the first bad line is 9 and the
  // last is 14.
  EXPECT_TRUE(log.Contains("swipe.txt:9"));
  EXPECT_TRUE(log.Contains("swipe.txt:14"));
}

TEST(ScriptedInput, LoadsAFileAndReportsAMissingOne) {
  testing_support::TempDir dir("input-script");
  ASSERT_TRUE(WriteFileAtomic(dir / "in.txt", "1 down 10 20\n2 up 10 20\n"));
  std::optional<ScriptedInput> script = ScriptedInput::Load(dir / "in.txt");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->Events().size(), 2u);
  // Started after the good load, so the error below can come only from the missing file.
  LogCapture log;
  EXPECT_FALSE(ScriptedInput::Load(dir / "none.txt"));
  EXPECT_TRUE(log.Contains(LogChannel::Error, "none.txt"));
}

// Calls the parser directly, one line at a time, so that the events and the reported problems can
// both be inspected.
TEST(ScriptedInput, TextAndKeyLines) {
  using K = ScriptedEvent::Kind;
  struct Good {
    std::string_view line;
    K kind;
    std::string_view text;
  };
  // One separator after "text" is dropped and the rest is taken literally: with two spaces, the
  // second belongs to the text, and "#" starts no comment. A trailing carriage return is removed.
  // Key lines do allow a comment.
  const Good good[] = {
      {"4 text hello", K::Text, "hello"},
      {"4 text  two  spaces # kept", K::Text, " two  spaces # kept"},
      {"4\ttext\tcaf\xC3\xA9\r", K::Text, "caf\xC3\xA9"},
      {"4 text #", K::Text, "#"},
      {"4 key backspace", K::Backspace, ""},
      {"4 key return   # submit", K::Return, ""},
  };
  for (const Good& c : good) {
    ParsedInputScript parsed = ParseInputScript(c.line);
    ASSERT_EQ(parsed.events.size(), 1u) << c.line;
    EXPECT_EQ(parsed.events[0].frame, 4) << c.line;
    EXPECT_EQ(parsed.events[0].kind, c.kind) << c.line;
    EXPECT_EQ(parsed.events[0].text, c.text) << c.line;
  }
  struct Bad {
    std::string_view line;
    std::string_view why;
  };
  // Text needs at least one character after its separator, and a "#" directly after the word does
  // not supply one. In the UTF-8 case, \xC3 opens a two-byte character that "(" cannot complete.
  const Bad bad[] = {
      {"4 text", "expected characters after text"},
      {"4 text ", "expected characters after text"},
      {"4 text# x", "expected characters after text"},
      {"4 text \xC3(", "not UTF-8"},
      {"4 key", "expected backspace or return"},
      {"4 key enter", "expected backspace or return"},
      {"4 key return now", "expected backspace or return"},
      {"4 type abc", "expected down, move, up, back, text, key"},
  };
  for (const Bad& c : bad) {
    ParsedInputScript parsed = ParseInputScript(c.line);
    EXPECT_TRUE(parsed.events.empty()) << c.line;
    ASSERT_EQ(parsed.problems.size(), 1u) << c.line;
    EXPECT_EQ(parsed.problems[0].line, 1);
    // Looks for a part of the reason only, so the wording around it may change.
    EXPECT_NE(parsed.problems[0].why.find(c.why), std::string::npos) << c.line << ": " << parsed.problems[0].why;
  }
}

TEST(ScriptedInput, LongLinesAndFloodsOfBadLinesStayBounded) {
  // The seven characters of "1 text " come on top of a text that is already as long as the limit,
  // so the line is seven bytes over.
  const std::string longLine = "1 text " + std::string(kMaxInputScriptLine, 'a');
  ParsedInputScript parsed = ParseInputScript("1 back\n" + longLine + "\n2 back\n");
  EXPECT_EQ(parsed.events.size(), 2u);
  ASSERT_EQ(parsed.problems.size(), 1u);
  EXPECT_EQ(parsed.problems[0].line, 2);
  EXPECT_NE(parsed.problems[0].why.find("longer than 4096 bytes"), std::string::npos);

  std::string flood;
  for (int i = 0; i < 1000; ++i) flood += "nonsense\n";
  LogCapture log;
  ScriptedInput script = ScriptedInput::Parse(flood + "3 back\n", "flood.txt");
  EXPECT_EQ(script.Events().size(), 1u);
  int warnings = 0;
  for (const LogRecord& r : log.Records()) warnings += r.channel == LogChannel::Warning;
  // One warning for each problem kept, plus one that sums up the rest. With 1000 bad lines and 980
  // in the summary, 20 are reported singly.
  EXPECT_EQ(warnings, int(ParsedInputScript::kMaxKeptProblems) + 1);
  EXPECT_TRUE(log.Contains("flood.txt: 980 more bad lines skipped"));
}

TEST(ScriptedInput, OnlyARegularFileWithinTheCapIsLoaded) {
  testing_support::TempDir dir("input-special");
  std::filesystem::create_directory(dir / "folder");
  // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never ends,
  // so the loader has to judge the kind of file before it reads. Otherwise this test would hang
  // instead of failing.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  { std::ofstream(dir / "huge.txt"); }
  // Extends the empty file to one byte beyond the cap without writing that much data.
  std::filesystem::resize_file(dir / "huge.txt", kMaxInputScriptBytes + 1);
  struct Case {
    std::filesystem::path path;
    std::string_view why;
  };
  for (const Case& c : {Case{dir / "folder", "is a folder"}, Case{dir / "fifo", "not a regular file"},
                        Case{"/dev/zero", "not a regular file"}, Case{dir / "huge.txt", "larger than 64 MiB"}}) {
    LogCapture log;
    EXPECT_FALSE(ScriptedInput::Load(c.path)) << c.path;
    EXPECT_TRUE(log.Contains(LogChannel::Error, std::string(c.why))) << c.path;
  }
}

TEST(Input, ScriptedEventsReachPointerListenersOnTheirFrames) {
  Input input(false);
  input.SetScript(
      ScriptedInput::Parse("3 down 100 200\n4 move 150 200\n4 move 160 210\n6 up 170 210\n9 back\n"));
  Recorder rec;
  rec.Attach(input);
  std::vector<std::string> polled;
  // Counts with the recorder's own field so that the entries carry the right frame.
  for (rec.frame = 0; rec.frame <= 10; ++rec.frame) {
    input.Update(rec.frame);
    // One string per frame: D for went down, H for held, U for went up and B for back.
    polled.push_back(std::string(input.PointerDown() ? "D" : "") + (input.PointerHeld() ? "H" : "") +
                     (input.PointerUp() ? "U" : "") + (input.BackPressed() ? "B" : ""));
  }
  ASSERT_EQ(rec.events.size(), 4u);
  EXPECT_EQ(rec.events[0].frame, 3);
  EXPECT_EQ(rec.events[0].phase, PointerPhase::Down);
  EXPECT_EQ(rec.events[0].position, Vec2(100, 200));
  // Both moves of frame 4 are delivered in that frame, since moves are not edges and are not held
  // back.
  EXPECT_EQ(rec.events[1].frame, 4);
  EXPECT_EQ(rec.events[2].position, Vec2(160, 210));
  EXPECT_EQ(rec.events[3].frame, 6);
  EXPECT_EQ(rec.events[3].phase, PointerPhase::Up);
  EXPECT_EQ(rec.backs, 1);
  // The index is the frame number. Frame 3 shows both D and H because a press counts as held at
  // once, while frame 6 shows U alone because the release has already ended the hold.
  std::vector<std::string> expected = {"", "", "", "DH", "H", "H", "U", "", "", "B", ""};
  EXPECT_EQ(polled, expected);
  EXPECT_EQ(input.PointerPosition(), Vec2(170, 210));
  // Without a mapping, the screen is the design canvas with y up.
  EXPECT_EQ(input.PointerScreenPosition(), Vec2(170, 1920 - 210));
}

TEST(Input, APressAndReleaseInOneFrameSpanTwoFrames) {
  Input input(false);
  // All five events fall due in frame 2 and enter the queue together, so any spreading over later
  // frames is the work of Update.
  input.SetScript(ScriptedInput::Parse("2 down 10 10\n2 up 12 10\n2 down 30 30\n2 back\n2 back\n"));
  Recorder rec;
  rec.Attach(input);
  std::vector<std::string> polled;
  for (rec.frame = 1; rec.frame <= 5; ++rec.frame) {
    input.Update(rec.frame);
    polled.push_back(std::string(input.PointerDown() ? "D" : "") + (input.PointerUp() ? "U" : "") +
                     (input.BackPressed() ? "B" : ""));
  }
  // Frame 2 takes the press; the release waits for frame 3, the next press for frame 4,
  // and the backs (queued after them) follow one per frame.
  std::vector<std::string> expected = {"", "D", "U", "DB", "B"};
  EXPECT_EQ(polled, expected);
  ASSERT_EQ(rec.events.size(), 3u);
  EXPECT_EQ(rec.events[1].frame, 3);
  EXPECT_EQ(rec.events[2].frame, 4);
}

TEST(Input, MouseAndTouchMapToDesignPixelsThroughTheLetterbox) {
  Input input(false);
  // A window of 1080 x 960 points showing a 540 x 960 frame in its middle; design is twice the frame.
  input.SetPointerMapping({[](Vec2 w) {
                             // The press at window (540, 480) becomes ((540 - 270) * 2, 480 * 2) =
                             // (540, 960) in design pixels.
                             return Vec2{(w.x - 270) * 2, w.y * 2};
                           },
                           [](Vec2 d) {
                             // Back from design (540, 960): x is 540 / 2 = 270 and y is 960 - 960
                             // / 2 = 480, measured upwards.
                             return Vec2{d.x / 2, 960 - d.y / 2};
                           }});
  Recorder rec;
  rec.Attach(input);
  input.QueueSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 540, 480));
  // If this were not dropped it would count as a second press and move the pointer to design
  // (-540, 0), which the position check below would catch.
  input.QueueSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_TOUCH_MOUSEID));  // SDL's copy of a touch
  rec.Run(input, 1, 1);
  EXPECT_TRUE(input.PointerDown());
  EXPECT_EQ(input.PointerPosition(), Vec2(540, 960));
  EXPECT_EQ(input.PointerScreenPosition(), Vec2(270, 480));
  // Window (300, 100) maps to ((300 - 270) * 2, 200) = (60, 200). The move and the release share
  // frame 2, because only the release is an edge.
  input.QueueSdlEvent(Mouse(SDL_MOUSEMOTION, 300, 100));
  input.QueueSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 300, 100));
  rec.Run(input, 2, 2);
  ASSERT_EQ(rec.events.size(), 3u);
  EXPECT_EQ(rec.events[1].phase, PointerPhase::Move);
  EXPECT_EQ(rec.events[1].position, Vec2(60, 200));
  EXPECT_TRUE(input.PointerUp());

  // Touch: the first finger drives the pointer, a second one is ignored. Without a window
  // the normalised position maps through a zero size.
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  input.QueueSdlEvent(finger);
  SDL_Event other = finger;
  other.tfinger.fingerId = 8;
  input.QueueSdlEvent(other);
  rec.Run(input, 3, 3);
  EXPECT_TRUE(input.PointerDown());
  // Finger 8 lifts while finger 7 still owns the pointer, so the hold must survive this frame.
  other.type = SDL_FINGERUP;
  input.QueueSdlEvent(other);
  rec.Run(input, 4, 4);
  EXPECT_TRUE(input.PointerHeld()) << "the second finger's release is not the pointer's";
  finger.type = SDL_FINGERUP;
  input.QueueSdlEvent(finger);
  rec.Run(input, 5, 5);
  EXPECT_TRUE(input.PointerUp());
}

TEST(Input, BackKeyPauseFocusAndQuit) {
  Input input(false);
  Recorder rec;
  rec.Attach(input);
  input.QueueSdlEvent(Key(SDLK_ESCAPE));
  rec.Run(input, 1, 1);
  EXPECT_TRUE(input.BackPressed());
  input.QueueSdlEvent(Key(SDLK_AC_BACK));
  input.QueueSdlEvent(Key(SDLK_ESCAPE, 1));  // a key repeat is not a press
  input.QueueSdlEvent(Key(SDLK_a));
  // Two frames are run on purpose: a second back accepted by mistake would wait for frame 3, and a
  // single frame would not reveal it.
  rec.Run(input, 2, 3);
  EXPECT_EQ(rec.backs, 2);

  input.QueueSdlEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
  // The repeated minimise must not produce a second Pause in the list checked at the end.
  input.QueueSdlEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
  input.QueueSdlEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  rec.Run(input, 4, 4);
  EXPECT_TRUE(input.IsPaused());
  EXPECT_FALSE(input.HasFocus());
  input.QueueSdlEvent(Window(SDL_WINDOWEVENT_RESTORED));
  input.QueueSdlEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.QueueSdlEvent(quit);
  // Resume, focus gained and quit all arrive in this one frame, since only pointer edges and the
  // back key are limited to one per frame.
  rec.Run(input, 5, 5);
  EXPECT_FALSE(input.IsPaused());
  EXPECT_TRUE(input.QuitRequested());
  std::vector<AppEvent> expected = {AppEvent::Pause, AppEvent::FocusLost, AppEvent::Resume,
                                    AppEvent::FocusGained, AppEvent::Quit};
  EXPECT_EQ(rec.app, expected);
}

TEST(Input, AListenerRemovedDuringDeliveryStopsAfterIt) {
  Input input(false);
  std::vector<int> calls;
  // Declared before the first listener, which captures it by reference and reads it only when
  // called. By then it holds the second listener's token.
  Input::Token second = 0;
  input.AddPointerListener([&](const PointerEvent&) {
    calls.push_back(1);
    // Runs again for the release in frame 2, when the token is already gone, so it also shows that
    // removing twice does no harm.
    input.RemoveListener(second);
  });
  second = input.AddPointerListener([&](const PointerEvent&) { calls.push_back(2); });
  input.SetScript(ScriptedInput::Parse("1 down 0 0\n2 up 0 0\n"));
  input.Update(1);
  input.Update(2);
  // The first delivery still reaches the list it began with; the next one does not.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

}  // namespace
}  // namespace engine
