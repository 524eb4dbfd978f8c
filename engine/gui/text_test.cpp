// Text template variables, rich-text markup and its escaping, and text layout.
#include <gtest/gtest.h>

#include "engine/gui/gui.h"
#include "engine/gui/gui_test_support.h"

namespace engine {
namespace {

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
  field.SetText("{value} left");
  EXPECT_EQ(field.DisplayText(), "50 left");
  EXPECT_EQ(field.Text(), "{value} left");
}

TEST(RichText, MarkupMakesSpans) {
  auto spans = ParseMarkup("Reach [b][color=#D264DC]level 21[/color][/b] to [size=60]unlock[/size].");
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
  for (const Case& c : cases) EXPECT_EQ(StripMarkup(c.markup), c.shown) << c.markup;
}

TEST(RichText, EscapedTextIsShownLiterally) {
  const char* outside[] = {"[b]bold[/b]", "[color=#FF0000]red", "[[", "]", "plain", "[size=99]", "a[b]c[/b]d[", ""};
  for (const char* text : outside) {
    auto spans = ParseMarkup(EscapeMarkup(text));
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
  auto spans = ParseMarkup(rich.DisplayText());
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].text, "[color=#FF0000]x");
  EXPECT_TRUE(spans[0].bold);
  EXPECT_FALSE(spans[0].hasColor);

  // A button whose title is rich text shows a title literally.
  const char* json = R"({"format": 1, "id": "r1chpkg0", "name": "PkgRich", "items": [
    {"id": "b", "type": "component", "name": "Btn", "extension": "button", "size": [200, 80],
     "children": [{"id": "title", "type": "richtext", "text": "[b]OK[/b]"}]}]})";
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
  float oneLine = field.Height();
  float width = field.Width();
  EXPECT_GT(width, 300);
  EXPECT_NEAR(oneLine, 48, 4);  // Lato's line at 40 pixels
  field.SetText("Find the hidden words\nand more");
  EXPECT_NEAR(field.Height(), 2 * oneLine, 1);

  field.SetAutoSize(AutoSizeType::Height);
  field.SetWidth(200);
  field.SetText("Find the hidden words");
  float lines = field.Height() / oneLine;  // whole lines, more than one
  EXPECT_GE(lines, 2);
  EXPECT_NEAR(lines, std::round(lines), 0.01f);
  EXPECT_EQ(field.Width(), 200);

  field.SetAutoSize(AutoSizeType::Shrink);
  field.SetSize(150, 60);
  field.SetSingleLine(true);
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
  EXPECT_NEAR(left, 1000 - right, 2);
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
  root.InputText("ab\x01" "c");  // control characters are dropped
  EXPECT_EQ(input->Text(), "abc");
  root.InputText("d\xC3\xA9" "f");  // the limit counts characters, not bytes
  EXPECT_EQ(input->Text(), "abcd\xC3\xA9");
  root.InputBackspace();
  EXPECT_EQ(input->Text(), "abcd");
  EXPECT_EQ(changes, 3);
  root.DispatchPointer(PointerPhase::Down, {900, 900});  // elsewhere: the focus goes
  root.DispatchPointer(PointerPhase::Up, {900, 900});
  EXPECT_FALSE(input->Focused());
  root.InputText("x");
  EXPECT_EQ(input->Text(), "abcd");
}

}  // namespace
}  // namespace engine
