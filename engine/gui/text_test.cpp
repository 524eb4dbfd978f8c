// Text template variables, rich-text markup and its escaping, and text layout.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/gui/gui.h"
#include "engine/gui/gui_test_support.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// The cases pin down which braces count as placeholders. Spaces are not name characters, so "{
// value }" stays as it is, and so does a brace that is never closed. An empty default, as in
// "{name=}", does not hide a value that exists.
TEST(TextTemplate, VariablesTakeTheirValueOrTheirDefault) {
  TemplateVars vars{{"value", "250"}, {"name", "Ann"}};
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"{value=100} coins", "250 coins"},
      {"{count=3} words", "3 words"},
      {"{missing}", ""},
      {"Hi {name}, {value}!", "Hi Ann, 250!"},
      {"{ value }", "{ value }"},
      {"{}", "{}"},
      {"{value", "{value"},
      {"a{b{value}c", "a{b250c"},
      {"{name=}", "Ann"},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyTemplate(c.text, vars), c.expected) << c.text;
}

// SetText resolves the variables at once, while SetVar waits for FlushVars, so several variables
// can change before the shown text does.
TEST(TextTemplate, TextFieldsShowVariablesWhenFlushed) {
  GuiContext gui;
  GTextField field;
  field.SetTemplateVarsEnabled(true);
  field.SetText("{value=100} coins");
  EXPECT_EQ(field.DisplayText(), "100 coins");
  field.SetVar("value", "50");
  EXPECT_EQ(field.DisplayText(), "100 coins");  // not yet
  field.FlushVars();
  EXPECT_EQ(field.DisplayText(), "50 coins");
  // The value 50 set earlier is kept across SetText and needs no second flush; Text() still
  // returns the source with its placeholder.
  field.SetText("{value} left");
  EXPECT_EQ(field.DisplayText(), "50 left");
  EXPECT_EQ(field.Text(), "{value} left");
}

TEST(RichText, MarkupMakesSpans) {
  auto spans = ParseMarkup("Reach [b][color=#D264DC]level 21[/color][/b] to [size=60]unlock[/size].");
  // A change of style starts a new span: "Reach ", "level 21", " to ", "unlock" and ".". Bold and
  // colour cover the same words here, so together they make one span.
  ASSERT_EQ(spans.size(), 5u);
  EXPECT_EQ(spans[0].text, "Reach ");
  EXPECT_FALSE(spans[0].bold);
  EXPECT_EQ(spans[1].text, "level 21");
  EXPECT_TRUE(spans[1].bold);
  EXPECT_TRUE(spans[1].hasColor);
  EXPECT_EQ(spans[1].color, Color::FromHex(0xD264DC));
  EXPECT_EQ(spans[3].text, "unlock");
  EXPECT_EQ(spans[3].size, 60);
  EXPECT_EQ(spans[4].text, ".");

  struct Case {
    const char* markup;
    const char* shown;
  } cases[] = {
      {"[i]not a tag[/i]", "[i]not a tag[/i]"},
      {"[color=red]x[/color]", "[color=red]x[/color]"},  // a bad colour opens nothing; its close is stray
      {"stray[/b]", "stray[/b]"},
      {"[b]open to the end", "open to the end"},
      {"[size=0]x", "[size=0]x"},
      {"[[b]]", "[b]]"},
      {"[", "["},
      {"a [b", "a [b"},
  };
  // A tag that is not understood stays in the shown text, while a valid one disappears even if it
  // is never closed. In "[[b]]" the doubled bracket shows as a single one and the rest is ordinary
  // text, which gives "[b]]".
  for (const Case& c : cases) EXPECT_EQ(StripMarkup(c.markup), c.shown) << c.markup;
}

// A round trip: escaping and then parsing must give back the same characters with no style,
// whether the input holds whole tags, doubled brackets, a lone bracket or nothing.
TEST(RichText, EscapedTextIsShownLiterally) {
  const char* outside[] = {"[b]bold[/b]", "[color=#FF0000]red", "[[", "]", "plain", "[size=99]", "a[b]c[/b]d[", ""};
  for (const char* text : outside) {
    auto spans = ParseMarkup(EscapeMarkup(text));
    // The pieces are joined before comparing, so the test does not fix how many spans escaped text
    // is split into.
    std::string shown;
    for (const auto& s : spans) {
      EXPECT_FALSE(s.bold) << text;
      EXPECT_FALSE(s.hasColor) << text;
      shown += s.text;
    }
    EXPECT_EQ(shown, text);
  }
}

TEST(RichText, PlainSettersAndVariablesEscape) {
  gui_test::SampleGui s;
  GRichTextField rich;
  rich.SetPlainText("[b]Bob[/b]");
  EXPECT_EQ(StripMarkup(rich.DisplayText()), "[b]Bob[/b]");
  rich.SetText("[b]{word}[/b] found");
  rich.SetVar("word", "[color=#FF0000]x")->FlushVars();
  // The bold comes from the field's own text and applies to the inserted value, but the colour tag
  // inside the value was escaped on substitution. It therefore shows as characters, and the result
  // is two spans: the value and " found".
  auto spans = ParseMarkup(rich.DisplayText());
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].text, "[color=#FF0000]x");
  EXPECT_TRUE(spans[0].bold);
  EXPECT_FALSE(spans[0].hasColor);

  // A button whose title is rich text shows a title literally.
  const char* json = R"({"format": 1, "id": "r1chpkg0", "name": "PkgRich", "items": [
    {"id": "b", "type": "component", "name": "Btn", "extension": "button", "size": [200, 80],
     "children": [{"id": "title", "type": "richtext", "text": "[b]OK[/b]"}]}]})";
  // The package has to be registered before CreateObject can find it by name.
  ASSERT_NE(UIPackage::AddPackage(json, "UI/PkgRich/PkgRich", {}), nullptr);
  auto btn = UIPackage::CreateObject("PkgRich", "Btn");
  auto* button = btn->As<GButton>();
  button->SetTitle("[b]Eve[/b]");
  EXPECT_EQ(StripMarkup(button->GetTextField()->DisplayText()), "[b]Eve[/b]");
  // A plain text field never reads markup.
  GTextField plain;
  plain.SetText("[b]x[/b]");
  plain.SetAutoSize(AutoSizeType::Both);
  EXPECT_GT(plain.Width(), 0);
}

TEST(TextLayout, WrapsAlignsAndFitsItsBox) {
  GuiContext gui;
  GTextField field;
  field.SetFontSize(40);
  field.SetAutoSize(AutoSizeType::Both);
  field.SetText("Find the hidden words");
  // The height of one line is the unit for the checks below: an explicit break must double it, and
  // wrapped text must be a whole multiple of it.
  float oneLine = field.Height();
  float width = field.Width();
  EXPECT_GT(width, 300);
  EXPECT_NEAR(oneLine, 48, 4);  // Lato's line at 40 pixels
  field.SetText("Find the hidden words\nand more");
  EXPECT_NEAR(field.Height(), 2 * oneLine, 1);

  field.SetAutoSize(AutoSizeType::Height);
  // The text measured more than 300 wide on one line, so a width of 200 forces at least one wrap.
  // In this mode the width stays as set and the height follows the text.
  field.SetWidth(200);
  field.SetText("Find the hidden words");
  float lines = field.Height() / oneLine;  // whole lines, more than one
  EXPECT_GE(lines, 2);
  EXPECT_NEAR(lines, std::round(lines), 0.01f);
  EXPECT_EQ(field.Width(), 200);

  field.SetAutoSize(AutoSizeType::Shrink);
  field.SetSize(150, 60);
  field.SetSingleLine(true);
  // Shrinking fits the text into the box and leaves the field's own size alone; the half pixel
  // allows for rounding in the measured width.
  EXPECT_LE(field.TextSize().x, 150.5f);
  EXPECT_EQ(field.Size(), Vec2(150, 60));

  // Runs of different sizes share a line; centred lines sit in the middle.
  std::vector<TextSpan> spans = ParseMarkup("small [size=80]BIG[/size]");
  TextLayoutStyle style;
  style.size = 40;
  style.align = AlignType::Center;
  style.box = {1000, 200};
  style.valign = VertAlignType::Middle;
  TextLayout layout = LayoutText(gui, spans, style);
  ASSERT_EQ(layout.runs.size(), 2u);
  EXPECT_EQ(layout.lines, 1);
  EXPECT_GT(layout.runs[0].position.y, layout.runs[1].position.y);  // the small run sits on the big one's baseline
  float left = layout.runs[0].position.x, right = layout.runs[1].position.x + layout.runs[1].width;
  // Centring leaves equal margins, so the left edge of the first run must equal what remains to
  // the right of the last: a 300 wide line would start at 350 and end at 650.
  EXPECT_NEAR(left, 1000 - right, 2);
}

// A press and release at one point, which is how these tests move the focus to an input.
void Tap(GRoot& root, Vec2 at) {
  root.DispatchPointer(PointerPhase::Down, at);
  root.DispatchPointer(PointerPhase::Up, at);
}

TEST(TextInput, TypingGoesToTheFocusedInputWithinItsLimit) {
  GuiContext gui;
  GRoot& root = gui.Root();
  auto input = std::make_shared<GTextInput>();
  input->SetSize(400, 60);
  input->SetPromptText("Email");
  input->SetMaxLength(5);
  root.AddChild(input);
  int changes = 0;
  input->onChanged.Add([&] { ++changes; });
  root.InputText("lost");  // no focus yet
  EXPECT_EQ(input->Text(), "");
  root.DispatchPointer(PointerPhase::Down, {10, 10});
  root.DispatchPointer(PointerPhase::Up, {10, 10});
  EXPECT_TRUE(input->Focused());
  // The literal is split because c is a hex digit and would otherwise be read as part of the \x01
  // escape.
  root.InputText("ab\x01" "c");  // control characters are dropped
  EXPECT_EQ(input->Text(), "abc");
  // With "abc" present and a limit of 5, d and é fit and f is dropped, although é takes two bytes.
  root.InputText("d\xC3\xA9" "f");  // the limit counts characters, not bytes
  EXPECT_EQ(input->Text(), "abcd\xC3\xA9");
  root.InputBackspace();
  EXPECT_EQ(input->Text(), "abcd");
  // One change for each call that altered the text: two InputText calls and the Backspace. The
  // text sent before there was a focus adds none.
  EXPECT_EQ(changes, 3);
  root.DispatchPointer(PointerPhase::Down, {900, 900});  // elsewhere: the focus goes
  root.DispatchPointer(PointerPhase::Up, {900, 900});
  EXPECT_FALSE(input->Focused());
  root.InputText("x");
  EXPECT_EQ(input->Text(), "abcd");
}

TEST(TextInput, EditingCountsCharactersNotBytes) {
  GuiContext gui;
  GRoot& root = gui.Root();
  auto input = std::make_shared<GTextInput>();
  input->SetSize(400, 60);
  root.AddChild(input);
  Tap(root, {10, 10});
  // The cases below share this single tap, so without the focus they would all fail for the same
  // reason; the assert stops here instead.
  ASSERT_EQ(root.Focus(), input.get());
  // Each case starts from an empty input with its limit; "<" is a Backspace.
  struct Case {
    int limit;
    std::vector<std::string> typed;
    std::string expected;
  };
  // A limit of 0 means no limit. Each call is checked by itself: C3 at the end of one and 80 at
  // the start of the next would form a character together, yet both are dropped. ED A0 80 encodes
  // a surrogate, which UTF-8 does not allow.
  const Case cases[] = {
      {3, {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}, "\xC3\xA9\xC3\xA9\xC3\xA9"},  // é x4 into 3
      {2, {"\xE2\x82\xAC", "\xF0\x9F\x98\x80", "x"}, "\xE2\x82\xAC\xF0\x9F\x98\x80"},  // € and an emoji fill 2
      {0, {"a\xF0\x9F\x98\x80", "<"}, "a"},                                            // the emoji goes whole
      {0, {"\xE6\x97\xA5\xE6\x9C\xAC", "<", "<", "<"}, ""},                          // one more than there is
      {3, {"ab\xC3\xA9", "<", "cd"}, "abc"},
      {0, {"a\xC3", "\x80" "b", "\xFF\xED\xA0\x80" "c"}, "abc"},                      // malformed bytes never get in
      {0, {"tab\there\x7F\r\x1B"}, "tabhere"},                                            // nor control characters
  };
  // Replacing the text and the limit leaves the focus in place, so the input is reused without
  // another tap.
  for (const Case& c : cases) {
    input->SetText("");
    input->SetMaxLength(c.limit);
    for (const std::string& t : c.typed) {
      if (t == "<")
        root.InputBackspace();
      else
        root.InputText(t);
    }
    EXPECT_EQ(input->Text(), c.expected) << testing::PrintToString(c.typed);
  }
}

TEST(TextInput, ReturnSubmitsASingleLineInputAndBreaksAMultiLineOne) {
  GuiContext gui;
  GRoot& root = gui.Root();
  auto input = std::make_shared<GTextInput>();
  input->SetSize(400, 200);
  root.AddChild(input);
  int submits = 0;
  input->onSubmit.Add([&] { ++submits; });
  Tap(root, {10, 10});
  root.InputText("ab");
  root.InputReturn();
  root.InputText("c");
  EXPECT_EQ(input->Text(), "ab\nc");
  EXPECT_EQ(submits, 0);
  // "ab\nc" is four characters, so the first Return brings it to five and the second has no room.
  input->SetMaxLength(5);
  root.InputReturn();  // a line break is a character like any other
  root.InputReturn();
  EXPECT_EQ(input->Text(), "ab\nc\n");

  input->SetSingleLine(true);
  input->SetText("name");
  root.InputReturn();
  EXPECT_EQ(submits, 1);
  EXPECT_EQ(input->Text(), "name");
  // Lifting the limit matters here: "name" already has four characters, and a limit of 5 would let
  // in just one more.
  input->SetMaxLength(0);
  root.InputText("x\ny");  // pasted lines join in a single-line input
  EXPECT_EQ(input->Text(), "namexy");

  // Typing reaches only an input on the stage.
  root.RemoveChild(input.get());
  root.InputReturn();
  root.InputBackspace();
  EXPECT_EQ(submits, 1);
  EXPECT_EQ(input->Text(), "namexy");
}

TEST(TextInput, TypingFromInputReachesTheFocusedInputInOrder) {
  GuiContext gui;
  GRoot& root = gui.Root();
  auto input = std::make_shared<GTextInput>();
  input->SetSize(400, 60);
  input->SetSingleLine(true);
  root.AddChild(input);
  int submits = 0;
  input->onSubmit.Add([&] { ++submits; });
  Input events(false);
  int pointer = events.AddPointerListener([&](const PointerEvent& e) { root.HandlePointer(e); });
  int typing = events.AddTextListener([&](const TextInputEvent& e) { root.HandleText(e); });
  // The number that starts each script line is the frame it plays in. In frame 3 the release comes
  // before the typing, and the # must arrive as text. The typing in frame 1 is lost because
  // nothing has the focus yet.
  events.SetScript(ScriptedInput::Parse("1 text lost\n"
                                        "2 down 10 10\n"
                                        "3 up 10 10\n"
                                        "3 text caf\xC3\xA9 # au lait\n"
                                        "4 key backspace\n"
                                        "4 key backspace\n"
                                        "4 text e\n"
                                        "5 key return\n"));
  for (int frame = 1; frame <= 5; ++frame) events.Update(frame);
  // "café # au lait" loses its last two characters to the Backspaces and gains an e, ending in
  // "lae"; any other order within frame 4 would give a different ending.
  EXPECT_EQ(input->Text(), "caf\xC3\xA9 # au lae");
  EXPECT_EQ(submits, 1);

  // The window's typing: text events, Backspace (repeats too) and Return (not its repeats).
  auto key = [](SDL_Keycode sym, Uint8 repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  };
  input->SetText("");
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL keeps typed text in a fixed array inside the event, so the copy is bounded by that array's
  // size.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xC3\xBC" "ber");
  events.QueueSdlEvent(text);
  events.QueueSdlEvent(key(SDLK_BACKSPACE, 0));
  events.QueueSdlEvent(key(SDLK_BACKSPACE, 1));
  events.QueueSdlEvent(key(SDLK_RETURN, 0));
  events.QueueSdlEvent(key(SDLK_RETURN, 1));
  events.QueueSdlEvent(key(SDLK_KP_ENTER, 0));
  events.Update(6);
  // "über" loses two characters, since a repeated Backspace deletes as well.
  EXPECT_EQ(input->Text(), "\xC3\xBC" "b");
  // One submit came from the script, one from Return and one from the keypad's Enter; the repeated
  // Return adds nothing.
  EXPECT_EQ(submits, 3);
  events.RemoveListener(pointer);
  events.RemoveListener(typing);
}

}  // namespace
}  // namespace engine
