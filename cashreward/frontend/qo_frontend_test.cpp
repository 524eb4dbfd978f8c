/*
 * Tests the front end from its small parts up to the whole flow. The first tests use bare labels,
 * a single burst and pure text functions; QoFrontFlowTest then builds the full UI, connects it to
 * the SDK and waits for the rules before each test. Time moves only through explicit Update calls,
 * so animations run without a real clock. Language and SDK state are global, which is why the
 * fixtures put them back in TearDown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cashreward/frontend/qo_center_canvas.h"
#include "cashreward/frontend/qo_collect_panel.h"
#include "cashreward/frontend/qo_front_package.h"
#include "cashreward/frontend/qo_language.h"
#include "cashreward/frontend/qo_mulit_target_impl.h"
#include "cashreward/frontend/qo_ui_impl.h"
#include "cashreward/frontend/ui_collect_anim.h"
#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_test_fixture.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gui_context.h"

namespace tessary {
namespace {

// A UI toolkit with the front end's package added.
struct FrontGui {
  // Declared before package, because the package is added to the current toolkit, which has to
  // exist by then.
  engine::GuiContext gui;
  engine::UIPackage* package = AddFolderPackage(TESSARY_QO_UI_ROOT, kQoFrontPackage);
};

std::shared_ptr<engine::GObject> Label(std::string text = {}) {
  auto label = std::make_shared<engine::GTextField>();
  label->SetText(std::move(text));
  return label;
}

class QoLanguageTest : public ::testing::Test {
 protected:
  // The language is global, so without this a test that ends in zh would change the texts seen by
  // the next one.
  void TearDown() override { QoLanguage::SetLanguage(QO_LANGUAGE::en); }
  engine::GuiContext gui;
};

TEST_F(QoLanguageTest, SwitchingRetextsEveryLabelAndFallsBackToEnglish) {
  struct Case {
    const char* id;
    const char* en;
    const char* zh;
  };
  const Case cases[] = {
      {"CollectCanvas_TopText", "Congratulations", "恭 喜 大 吉"},
      {"CenterCanvas_QoPanel_SubmitButton", "Submit", "提交"},
      {"CenterCanvas_TargetAmount_RuleTitle", "Rule", "Rule"},  // no zh text
  };
  std::vector<std::shared_ptr<engine::GObject>> labels;
  std::vector<std::unique_ptr<LanguageText>> texts;
  for (const Case& c : cases) {
    labels.push_back(Label());
    texts.push_back(std::make_unique<LanguageText>(labels.back(), c.id));
    texts.back()->Start();
  }
  // The labels are not touched by the test after Start, so new words can only come from the
  // language switch. The third case expects its English text under zh.
  QoLanguage::SetLanguage(QO_LANGUAGE::zh);
  EXPECT_EQ(QoLanguage::GetLanguage(), "zh");
  EXPECT_EQ(QoBase::LanguageName(), "zh");  // the module's text table follows
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(labels[i]->Text(), cases[i].zh) << cases[i].id;
  QoLanguage::SetLanguage(QO_LANGUAGE::en);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(labels[i]->Text(), cases[i].en) << cases[i].id;
  // An unknown id comes back as its own text, so a missing entry shows on screen instead of an
  // empty label.
  EXPECT_EQ(QoLanguage::GetText("no_such_id"), "no_such_id");
}

TEST_F(QoLanguageTest, DestroyedLabelsLeaveTheRegistryAndDisposedOnesAreSkipped) {
  auto first = Label("first");
  auto second = Label("second");
  auto older = std::make_unique<LanguageText>(first, "CollectCanvas_NoThanks");
  auto newer = std::make_unique<LanguageText>(second, "CollectCanvas_NoThanks");
  // Two texts share one id, and the one created last holds the entry.
  EXPECT_EQ(QoLanguage::RegisteredText("CollectCanvas_NoThanks"), newer.get());
  older.reset();  // replaced earlier: takes nothing off
  EXPECT_EQ(QoLanguage::RegisteredText("CollectCanvas_NoThanks"), newer.get());
  newer.reset();
  EXPECT_EQ(QoLanguage::RegisteredText("CollectCanvas_NoThanks"), nullptr);
  QoLanguage::SetLanguage(QO_LANGUAGE::zh);
  // Neither text was started and both are destroyed by now, so the label keeps its own words
  // through the switch.
  EXPECT_EQ(second->Text(), "second");

  auto gone = Label("gone");
  LanguageText text(gone, "CollectCanvas_Adbutton");
  gone->Dispose();
  // Drops the last reference the test holds, so text is left with a label that no longer exists.
  // The language is zh here, which makes the next call a real switch.
  gone.reset();
  QoLanguage::SetLanguage(QO_LANGUAGE::en);  // nothing to touch, nothing breaks
  EXPECT_EQ(text.Label(), nullptr);
}

TEST(UICollectAnimTest, ABurstAskedWhileOneRunsMovesTheStartAndStillFinishes) {
  FrontGui front;
  ASSERT_NE(front.package, nullptr);
  auto canvas = std::dynamic_pointer_cast<engine::GComponent>(
      engine::UIPackage::CreateObject(kQoFrontPackage, "QoCollectCanvas"));
  ASSERT_NE(canvas, nullptr);
  UICollectAnim anim(*canvas, canvas->GetChild("CoinTemplate"));
  int firstDone = 0, secondDone = 0;
  anim.BoombToCollectCurrency({500, 1200}, {500, 0}, 20, [&] { ++firstDone; });
  ASSERT_TRUE(anim.isPlaying());
  ASSERT_NE(anim.Holder(), nullptr);
  EXPECT_EQ(anim.Holder()->NumChildren(), 20);
  const int children = canvas->NumChildren();
  // A tenth of a second in, the burst is still under way, so the next call meets a running one.
  anim.Update(0.1f);
  anim.BoombToCollectCurrency({100, 900}, {100, 0}, 20, [&] { ++secondDone; });
  EXPECT_EQ(anim.StartPos(), engine::Vec2(100, 900));
  // The same child count as before shows that the running holder was reused.
  EXPECT_EQ(canvas->NumChildren(), children);  // no second holder
  // At most 120 steps of 1/60 s, which is two seconds: a burst that never ends fails the checks
  // below instead of hanging the test.
  for (int i = 0; i < 120 && anim.isPlaying(); ++i) anim.Update(1.0f / 60);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_EQ(anim.Holder(), nullptr);
  EXPECT_EQ(canvas->GetChild("parentOfCurrency"), nullptr);
  // Both callbacks run exactly once, although the two requests shared one burst.
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondDone, 1);

  anim.BoombToCollectCurrency({500, 1200}, {500, 0}, 5, [&] { ++firstDone; });
  // Stopping early still calls the callback, taking firstDone from 1 to 2. A panel that hides in
  // its callback therefore hides in this case too.
  anim.StopAni();
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_EQ(firstDone, 2);
}

TEST(QoMarkupTest, ConditionTextsAndTheirColourTags) {
  // The flag picks the colour, green for true and red for false, and only the current value is
  // coloured, not the required one.
  EXPECT_EQ(QoMulitTargetImpl::ConditionTail("3", "7", true), "(<color=#00FF01FF>3</color>/7)");
  EXPECT_EQ(QoMulitTargetImpl::ConditionTail("0.25", "1.00", false), "(<color=#F70707FF>0.25</color>/1.00)");
  // The conversion turns angle brackets into square ones and drops the last two digits of the
  // colour, so #00FF01FF becomes #00FF01.
  EXPECT_EQ(ToToolkitMarkup("(<color=#00FF01FF>3</color>/7)"), "([color=#00FF01]3[/color]/7)");
  // A literal "[" is doubled so that it is not read as a tag, while an unknown tag such as <c>
  // passes through as it is.
  EXPECT_EQ(ToToolkitMarkup("a [b] <c>"), "a [[b] <c>");
  // $name has to be handled before the bare $: the other way round, the 5 would land in "$name"
  // and give "5name needs $".
  EXPECT_EQ(QoMulitTargetImpl::ConditionHead("$name needs $", "level_up", "5"), "level_up needs 5");
  EXPECT_EQ(QoMulitTargetImpl::ConditionHead("cash need to reached $", "cash", "1.00"),
            "cash need to reached 1.00");
}

// The front end as the module's UI side, over the stand-in server's rules.
class QoFrontFlowTest : public qo_testing::QoFixture {
 protected:
  void SetUp() override {
    QoFixture::SetUp();
    ASSERT_NE(front.package, nullptr);
    host = std::make_shared<engine::GComponent>();
    host->SetSize(1080, 1920);
    ui = std::make_unique<QoUIImpl>(*host, CenterCanvasType::MulitTarget);
    ASSERT_TRUE(ui->Built());
    MakeSdk();
    // The UI is connected before Init, so it is already in place when the rules arrive. PumpUntil
    // then waits for them, because the tests need the offers and targets they define.
    QoSdk::SetQoUIInterface(ui.get());
    QoSdk::Init({"tessary", "1.2.3", "device-1", "organic"});
    ASSERT_TRUE(PumpUntil([] { return QoSdk::HasQo(); }));
  }
  void TearDown() override {
    // The SDK holds a bare pointer to ui, so it is cleared before ui is destroyed.
    QoSdk::SetQoUIInterface(nullptr);
    DestroyWorld();
    ui.reset();
    QoFixture::TearDown();
  }
  int32_t Cash() { return QoSdk::GetAchievementManager()->GetCash(); }

  // Members are destroyed in reverse order, so front comes first to keep the toolkit alive until
  // ui and host are gone.
  FrontGui front;
  std::shared_ptr<engine::GComponent> host;
  std::unique_ptr<QoUIImpl> ui;
};

TEST_F(QoFrontFlowTest, AnAdRewardAfterADirectTapCreditsNothingMore) {
  QoSdk::ShowCollectWithEvent("LevelCard");  // a direct offer in the sample rules
  QoCollectPanel& panel = *ui->CollectPanel();
  ASSERT_TRUE(panel.Shown());
  const int32_t before = Cash();
  panel.ClickButton();
  const int32_t after = Cash();
  EXPECT_GT(after, before);
  // A reward reported after the direct tap, followed by a direct call to ShowCollectAnim: both
  // find hasCollect set, so the cash and the count of collections stay as they were.
  ui->CollectAdFinish(true);
  panel.ShowCollectAnim();
  EXPECT_EQ(Cash(), after);
  EXPECT_EQ(QoSdk::GetAchievementManager()->GetAchievement(QoAchievementManager::GET_CASH_NUMBER), 1);
  for (int i = 0; i < 120 && panel.Anim().isPlaying(); ++i) ui->Update(1.0f / 60);
  EXPECT_FALSE(panel.Shown());  // hidden once the coins landed
}

TEST_F(QoFrontFlowTest, ATargetOfFiveConditionsShowsTheFirstFour) {
  // The center keeps a pointer to this local copy, so it has to live for as long as the view is
  // used in the test.
  QoConfig config = *QoConfig::Parse(testing_support::QoTestServer::SampleRules());
  // Grows the list to five copies of the first condition, and the loop gives them the values 10 to
  // 14 so that each row can be told apart.
  config.items[1].conditions.resize(5, config.items[1].conditions[0]);
  for (int i = 0; i < 5; ++i) config.items[1].conditions[i].value = 10 + i;
  QoCenterCanvas& center = *ui->CenterCanvas();
  center.ShowCenter(CenterCanvasType::MulitTarget, config, *ui->Callbacks());
  QoMulitTargetImpl& view = center.MulitTarget();
  view.ClickDH("g1");
  auto* detail = view.ItemDetailPanel();
  ASSERT_TRUE(detail && detail->Visible());
  auto* rows = detail->GetChild<engine::GComponent>("ConditionCenter");
  ASSERT_NE(rows, nullptr);
  for (int i = 0; i <= 4; ++i) {
    auto* row = rows->GetChild<engine::GComponent>("Condition" + std::to_string(i));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Visible()) << i;
  }
  // Row 4 shows 13, the value of the fourth condition (10 + 3), so row i holds condition i - 1.
  // The fifth, with 14, has no row.
  EXPECT_NE(rows->GetChild<engine::GComponent>("Condition4")->GetChild("Tail")->Text().find("/13)"),
            std::string::npos);
  // The two buttons stand in for each other: only the inactive one shows while the target cannot
  // be redeemed.
  EXPECT_FALSE(detail->GetChild("ClickButton")->Visible());
  EXPECT_TRUE(detail->GetChild("UnClickButton")->Visible());
  // A target of no conditions and a reached balance can be redeemed; rows 1 to 4 hide.
  QoSdk::GetAchievementManager()->SetAchievement(QoAchievementManager::CASH_AMOUNT, 5000);
  view.ClickDH("g0");
  EXPECT_TRUE(detail->GetChild("ClickButton")->Visible());
  EXPECT_FALSE(rows->GetChild("Condition1")->Visible());
}

}  // namespace
}  // namespace tessary
