// The views of the game's UI packages, built from the shipped bundles: every view class binds
// each of its fields, and each view has the children, controllers and transitions (of the
// kinds) that the game's code reads. Add a package's rows to kNeeds when its code reads more.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/gcomponent.h"
#include "ui/views/all_package_binders.h"
#include "ui/views/built_ui_packages.h"
#include "ui/PkgCommon/UI_ArrowComp.h"
#include "ui/PkgCommon/UI_Btn2_AD.h"
#include "ui/PkgCommon/UI_Btn2_ADRevive.h"
#include "ui/PkgCommon/UI_Btn2_ADx2.h"
#include "ui/PkgCommon/UI_Btn2_Coin.h"
#include "ui/PkgCommon/UI_Btn2_Collect.h"
#include "ui/PkgCommon/UI_Btn2_Facebook.h"
#include "ui/PkgCommon/UI_Btn2_Fixsize.h"
#include "ui/PkgCommon/UI_Btn2_Start.h"
#include "ui/PkgCommon/UI_BtnADCommon.h"
#include "ui/PkgCommon/UI_BtnClaim.h"
#include "ui/PkgCommon/UI_BtnClose.h"
#include "ui/PkgCommon/UI_BtnCount.h"
#include "ui/PkgCommon/UI_BtnFanxian.h"
#include "ui/PkgCommon/UI_BtnGotIt.h"
#include "ui/PkgCommon/UI_BtnHP.h"
#include "ui/PkgCommon/UI_BtnHelp.h"
#include "ui/PkgCommon/UI_BtnIcon_big.h"
#include "ui/PkgCommon/UI_BtnIcon_small.h"
#include "ui/PkgCommon/UI_BtnIcon_smallScale.h"
#include "ui/PkgCommon/UI_BtnPaypalNav.h"
#include "ui/PkgCommon/UI_BtnQoAD.h"
#include "ui/PkgCommon/UI_BtnShop.h"
#include "ui/PkgCommon/UI_BtnShopIcon.h"
#include "ui/PkgCommon/UI_BtnText.h"
#include "ui/PkgCommon/UI_Checkout.h"
#include "ui/PkgCommon/UI_CommonDailyItem.h"
#include "ui/PkgCommon/UI_DaliyItemStar.h"
#include "ui/PkgCommon/UI_GameLogo.h"
#include "ui/PkgCommon/UI_InstTip.h"
#include "ui/PkgCommon/UI_InstTipPanel.h"
#include "ui/PkgCommon/UI_InstTipWidget.h"
#include "ui/PkgCommon/UI_LimitGiftPanel.h"
#include "ui/PkgCommon/UI_MaskComp.h"
#include "ui/PkgCommon/UI_PanelBg.h"
#include "ui/PkgCommon/UI_PopGift.h"
#include "ui/PkgCommon/UI_PopInduceGiftBox.h"
#include "ui/PkgCommon/UI_ProgBar.h"
#include "ui/PkgCommon/UI_PushMsgTip.h"
#include "ui/PkgCommon/UI_QoEvent.h"
#include "ui/PkgCommon/UI_QoTixian.h"
#include "ui/PkgCommon/UI_RateStar.h"
#include "ui/PkgCommon/UI_Revive.h"
#include "ui/PkgCommon/UI_Rule.h"
#include "ui/PkgCommon/UI_RuleText.h"
#include "ui/PkgCommon/UI_TipWidget.h"
#include "ui/PkgCommon/UI_TitleComp.h"
#include "ui/PkgCommon/UI_TopPanel.h"
#include "ui/PkgCommon/UI_TutorialPanel.h"
#include "ui/PkgCommon/UI_WidgetBg.h"
#include "ui/PkgCommon/UI_WidgetCheckout.h"
#include "ui/PkgCommon/UI_WidgetEvaluate.h"
#include "ui/PkgCommon/UI_WidgetFanxianContent.h"
#include "ui/PkgCommon/UI_WidgetGainReward.h"
#include "ui/PkgCommon/UI_WidgetGainRewardContent.h"
#include "ui/PkgCommon/UI_WidgetInduceAd.h"
#include "ui/PkgCommon/UI_WidgetLimitGiftPanel.h"
#include "ui/PkgCommon/UI_WidgetMask.h"
#include "ui/PkgCommon/UI_WidgetPanelTop.h"
#include "ui/PkgCommon/UI_WidgetQoEventContent.h"
#include "ui/PkgCommon/UI_WidgetQoFreeEventContent.h"
#include "ui/PkgCommon/UI_WidgetQoRule.h"
#include "ui/PkgCommon/UI_WidgetRateContent.h"
#include "ui/PkgCommon/UI_WidgetReturn.h"
#include "ui/PkgCommon/UI_WidgetRevive.h"
#include "ui/PkgCommon/UI_WidgetRewardTip.h"
#include "ui/PkgCommon/UI_WidgetSpecicalGoldReward.h"
#include "ui/PkgCommon/UI_WidgetTipPanel.h"
#include "ui/PkgCommon/UI_WidgetTip_GotIt.h"
#include "ui/PkgCommon/UI_WidgetTutorial2Tip.h"
#include "ui/PkgCommon/UI_WidgetTutorial3Tip.h"
#include "ui/PkgCommon/UI_WidgetTutorial4Tip.h"
#include "ui/PkgCommon/UI_WidgetTutorial5Tip.h"
#include "ui/PkgCommon/UI_WidgetTutorial6Tip.h"
#include "ui/PkgCommon/UI_WidgetTutorialPropTip.h"
#include "ui/PkgCommon/UI_WidgetTutorialTip.h"
#include "ui/PkgCommon/UI_themeBgMIddle.h"
#include "ui/PkgCommon/UI_themeBgSmall.h"
#include "ui/PkgCommon/UI_theme_Btn1Bg.h"
#include "ui/PkgCommon/UI_theme_Btn2Bg.h"
#include "ui/PkgCommon/UI_theme_Btn3Bg.h"
#include "ui/PkgCommon/UI_theme_Btn4Bg.h"
#include "ui/PkgCommon/UI_theme_Btn5Bg.h"
#include "ui/PkgCommon/UI_theme_LabBlock.h"
#include "ui/PkgDaily/UI_BtnPlay.h"
#include "ui/PkgDaily/UI_Daily.h"
#include "ui/PkgDaily/UI_DailyDialog.h"
#include "ui/PkgDaily/UI_DailyItem.h"
#include "ui/PkgDaily/UI_DailyThemePreview.h"
#include "ui/PkgDaily/UI_DailyTop.h"
#include "ui/PkgDaily/UI_DialogBg.h"
#include "ui/PkgDaily/UI_LabRewardGold.h"
#include "ui/PkgDaily/UI_LabSliderStar.h"
#include "ui/PkgDaily/UI_WidgetSlider.h"
#include "ui/PkgDaily/UI_themeBtn.h"
#include "ui/PkgGame/UI_BtnAdFree.h"
#include "ui/PkgGame/UI_BtnBonus.h"
#include "ui/PkgGame/UI_BtnGold.h"
#include "ui/PkgGame/UI_BtnPaypal.h"
#include "ui/PkgGame/UI_Game.h"
#include "ui/PkgGame/UI_LabAwardNormal.h"
#include "ui/PkgGame/UI_LabAwardTheme.h"
#include "ui/PkgGame/UI_LabBonusWord.h"
#include "ui/PkgGame/UI_LabChar.h"
#include "ui/PkgGame/UI_LabParrotInfo.h"
#include "ui/PkgGame/UI_LabPointGold.h"
#include "ui/PkgGame/UI_LabTipChar.h"
#include "ui/PkgGame/UI_ProgWordCount.h"
#include "ui/PkgGame/UI_Sli_title_Green.h"
#include "ui/PkgGame/UI_T_LabWord.h"
#include "ui/PkgGame/UI_TxtContent.h"
#include "ui/PkgGame/UI_WidgetBonus.h"
#include "ui/PkgGame/UI_WidgetBonusContent.h"
#include "ui/PkgGame/UI_WidgetCustomTxt.h"
#include "ui/PkgGame/UI_WidgetDic.h"
#include "ui/PkgGame/UI_WidgetDictionary.h"
#include "ui/PkgGame/UI_WidgetEnter.h"
#include "ui/PkgGame/UI_WidgetFristWord.h"
#include "ui/PkgGame/UI_WidgetGetIt.h"
#include "ui/PkgGame/UI_WidgetGoldTip.h"
#include "ui/PkgGame/UI_WidgetParrot.h"
#include "ui/PkgGame/UI_WidgetPoints.h"
#include "ui/PkgGame/UI_WidgetPopGift.h"
#include "ui/PkgGame/UI_WidgetPraiseWord.h"
#include "ui/PkgGame/UI_WidgetResult.h"
#include "ui/PkgGame/UI_WidgetResultContent.h"
#include "ui/PkgGame/UI_WidgetResultDaily.h"
#include "ui/PkgGame/UI_WidgetShadowText.h"
#include "ui/PkgGame/UI_WidgetWordPoint.h"
#include "ui/PkgGame/UI_WidgetWorldHorList.h"
#include "ui/PkgGame/UI_WidgetWorldVerList.h"
#include "ui/PkgGift/UI_BoxContainer.h"
#include "ui/PkgGift/UI_Gift.h"
#include "ui/PkgGift/UI_GiftContent.h"
#include "ui/PkgGift/UI_GiftItem.h"
#include "ui/PkgGift/UI_RewardItem.h"
#include "ui/PkgLevelChoose/UI_ItemChapter.h"
#include "ui/PkgLevelChoose/UI_ItemLevel.h"
#include "ui/PkgLevelChoose/UI_Level.h"
#include "ui/PkgLevelChoose/UI_WidgetContent.h"
#include "ui/PkgLevelChoose/UI_WidgetTitle.h"
#include "ui/PkgLoading/UI_Loading.h"
#include "ui/PkgMain/UI_Btn2_Daily.h"
#include "ui/PkgMain/UI_BtnAd.h"
#include "ui/PkgMain/UI_Main.h"
#include "ui/PkgSetting/UI_BtnFbCon.h"
#include "ui/PkgSetting/UI_BtnSeleted.h"
#include "ui/PkgSetting/UI_BtnTheme.h"
#include "ui/PkgSetting/UI_LabSetting.h"
#include "ui/PkgSetting/UI_Setting.h"
#include "ui/PkgSetting/UI_WidgetContent.h"
#include "ui/PkgShop/UI_BtnAdCoins.h"
#include "ui/PkgShop/UI_BtnClose.h"
#include "ui/PkgShop/UI_BtnPrice.h"
#include "ui/PkgShop/UI_BtnProp.h"
#include "ui/PkgShop/UI_LabGold.h"
#include "ui/PkgShop/UI_LabGoldBig.h"
#include "ui/PkgShop/UI_Shop.h"
#include "ui/PkgShop/UI_WidgetAds.h"
#include "ui/PkgShop/UI_WidgetCommonGift.h"
#include "ui/PkgShop/UI_WidgetContent.h"
#include "ui/PkgShop/UI_WidgetLimitGift.h"
#include "ui/PkgShop/UI_WidgetShopAD.h"
#include "ui/PkgShop/UI_WidgetSub.h"
#include "ui/PkgTheme/UI_ItemTheme.h"
#include "ui/PkgTheme/UI_Theme.h"
#include "ui/PkgTheme/UI_WidgetContent.h"
#include "ui/PkgWords/UI_BarGift.h"
#include "ui/PkgWords/UI_BtnClose.h"
#include "ui/PkgWords/UI_BtnRow.h"
#include "ui/PkgWords/UI_DetailBg.h"
#include "ui/PkgWords/UI_ItemCountInfo.h"
#include "ui/PkgWords/UI_LabWord.h"
#include "ui/PkgWords/UI_WidgetContent.h"
#include "ui/PkgWords/UI_WidgetWords.h"
#include "ui/PkgWords/UI_Words.h"

namespace tessary::views_test {
namespace {

using engine::ObjectType;

// Makes one view and adds a text to problems for each field left unbound. View must offer a static
// CreateInstance and URL as well as UnboundFields and Dispose. The packages must be loaded and
// BindAllPackages run beforehand, or the item cannot be made as its class. Faults are collected
// rather than asserted, so a single run names every view that needs work.
template <class View>
void ExpectBinds(std::vector<std::string>& problems) {
  // Goes through the class's own factory, the way the shop and calendar frames in
  // screen_look_test.cpp make their screens, so the item has to come out as this very class.
  std::shared_ptr<View> view = View::CreateInstance();
  if (!view) {
    // The URL stands for the view in every text, because class names repeat between packages:
    // UI_WidgetContent exists in five of them.
    problems.push_back(std::string(View::URL) + ": not made as its view");
    // Without a view there are no fields to ask about, and going on would dereference null.
    return;
  }
  // Three unbound fields give three texts. UnboundFields names a field without its prefix, so
  // Title is reported as "<url>: m_Title", the way the member is spelled in the class.
  for (const std::string& field : view->UnboundFields()) problems.push_back(std::string(View::URL) + ": m_" + field);
  // Each view is disposed before the next one is made, so the long list below never holds more
  // than one top-level view at a time.
  view->Dispose();
}

// One call for each view class, grouped by package. A new view class needs its include above and a
// call here; nothing finds classes by itself, so one left out is simply not tested. Views without
// a row in kNeeds, such as UI_BtnClose or UI_GameLogo, are checked by name in this test alone.
TEST(UiViews, EveryViewOfTheGamesPackagesBindsEveryField) {
  // Comes first: the constructor adds the packages from which every CreateInstance below builds.
  BuiltUiPackages packages;
  // Has to run before the first view is made, since the binders decide which class an item is
  // created as.
  BindAllPackages();
  // Starts after loading and binding, so the records checked at the end come from making the
  // views. package_load_test.cpp opens its capture before loading instead, because there the load
  // itself is under test.
  engine::LogCapture log;
  // Shared by all the calls, so a fault in an early view does not hide those of later ones.
  std::vector<std::string> problems;
  // PkgCommon comes first and is the largest group. Its views are also children of views in other
  // packages, so a fault here can show up again further down under another URL.
  ExpectBinds<PkgCommon::UI_ArrowComp>(problems);
  // The eight Btn2_ views of this package all take their btnBg child from theme_Btn2Bg, but each
  // is a component of its own with its own child names. A rename in one leaves the others as they
  // were, so each has its own call.
  ExpectBinds<PkgCommon::UI_Btn2_AD>(problems);
  ExpectBinds<PkgCommon::UI_Btn2_ADRevive>(problems);
  ExpectBinds<PkgCommon::UI_Btn2_ADx2>(problems);
  ExpectBinds<PkgCommon::UI_Btn2_Coin>(problems);
  ExpectBinds<PkgCommon::UI_Btn2_Collect>(problems);
  ExpectBinds<PkgCommon::UI_Btn2_Facebook>(problems);
  ExpectBinds<PkgCommon::UI_Btn2_Fixsize>(problems);
  ExpectBinds<PkgCommon::UI_Btn2_Start>(problems);
  // Its BtnAdGold child is built from BtnIcon_big, and the Game screen holds this view as BtnAD.
  ExpectBinds<PkgCommon::UI_BtnADCommon>(problems);
  ExpectBinds<PkgCommon::UI_BtnClaim>(problems);
  // PkgShop and PkgWords have a UI_BtnClose as well; the namespace alone tells the three apart, so
  // keep it when copying a call.
  ExpectBinds<PkgCommon::UI_BtnClose>(problems);
  ExpectBinds<PkgCommon::UI_BtnCount>(problems);
  ExpectBinds<PkgCommon::UI_BtnFanxian>(problems);
  ExpectBinds<PkgCommon::UI_BtnGotIt>(problems);
  // Both this view and UI_BtnPaypalNav have gold, ImgLimitHas, GraphPar and EffShow, yet they are
  // separate components, so a change to one has to be carried over to the other by hand.
  ExpectBinds<PkgCommon::UI_BtnHP>(problems);
  ExpectBinds<PkgCommon::UI_BtnHelp>(problems);
  // The background child is btnBg here, from theme_Btn1Bg, but btnbg with a small b in the two
  // views that follow and in UI_BtnShopIcon, from theme_Btn4Bg. Keep each spelling as it is when
  // moving code between them.
  ExpectBinds<PkgCommon::UI_BtnIcon_big>(problems);
  ExpectBinds<PkgCommon::UI_BtnIcon_small>(problems);
  ExpectBinds<PkgCommon::UI_BtnIcon_smallScale>(problems);
  // The top bar's BtnPaypal child is this view, whereas the BtnPayPal child of the Game screen is
  // PkgGame::UI_BtnPaypal.
  ExpectBinds<PkgCommon::UI_BtnPaypalNav>(problems);
  ExpectBinds<PkgCommon::UI_BtnQoAD>(problems);
  ExpectBinds<PkgCommon::UI_BtnShop>(problems);
  ExpectBinds<PkgCommon::UI_BtnShopIcon>(problems);
  ExpectBinds<PkgCommon::UI_BtnText>(problems);
  // Screens and their contents are separate classes: the Content child of this one is a
  // UI_WidgetCheckout, which has the inputs and buttons and is called for further down.
  ExpectBinds<PkgCommon::UI_Checkout>(problems);
  // Used across packages: the calendar's play button holds it as DailyItem and the game's word
  // list as ItemDaily. A field changed here therefore touches PkgDaily and PkgGame too.
  ExpectBinds<PkgCommon::UI_CommonDailyItem>(problems);
  // The class and its package item share this spelling, and the WidgetStarMove child above is
  // built from that item. Changing the spelling on one side only would break the match.
  ExpectBinds<PkgCommon::UI_DaliyItemStar>(problems);
  ExpectBinds<PkgCommon::UI_GameLogo>(problems);
  // Not to be confused with the child named InstTip in the top panel, which is built from
  // WidgetTutorial6Tip. This view is the separate InstTip screen and needs only its Mask child.
  ExpectBinds<PkgCommon::UI_InstTip>(problems);
  // Holds a UI_InstTipWidget as its Content, and that class has the texts and buttons; the
  // transition _light_autoRot belongs to the panel.
  ExpectBinds<PkgCommon::UI_InstTipPanel>(problems);
  ExpectBinds<PkgCommon::UI_InstTipWidget>(problems);
  // Wraps a UI_WidgetLimitGiftPanel. The shop's cell for a limited offer is another class,
  // PkgShop::UI_WidgetLimitGift, with other field names.
  ExpectBinds<PkgCommon::UI_LimitGiftPanel>(problems);
  // The cut-out mask of Checkout, InstTip, TopPanel and TutorialPanel, made of an image and two
  // graphs. UI_WidgetMask is a different component, which has a controller named c1 and no such
  // parts listed.
  ExpectBinds<PkgCommon::UI_MaskComp>(problems);
  ExpectBinds<PkgCommon::UI_PanelBg>(problems);
  // Becomes the WidgetIcon child of the UI_PopInduceGiftBox that follows. The game's flying gift
  // is PkgGame::UI_WidgetPopGift, which has controllers and a transition of its own.
  ExpectBinds<PkgCommon::UI_PopGift>(problems);
  ExpectBinds<PkgCommon::UI_PopInduceGiftBox>(problems);
  ExpectBinds<PkgCommon::UI_ProgBar>(problems);
  ExpectBinds<PkgCommon::UI_PushMsgTip>(problems);
  // Has two contents side by side, Content and ContentFree, each of its own class. Both classes
  // are called for below, since their children are alike but not the same: only the first has
  // BtnNoThanks, only the second t0.
  ExpectBinds<PkgCommon::UI_QoEvent>(problems);
  ExpectBinds<PkgCommon::UI_QoTixian>(problems);
  ExpectBinds<PkgCommon::UI_RateStar>(problems);
  ExpectBinds<PkgCommon::UI_Revive>(problems);
  // Its BtnClose child is built from WidgetMask and not from a button item, so code that closes
  // this screen deals with a mask.
  ExpectBinds<PkgCommon::UI_Rule>(problems);
  ExpectBinds<PkgCommon::UI_RuleText>(problems);
  ExpectBinds<PkgCommon::UI_TipWidget>(problems);
  ExpectBinds<PkgCommon::UI_TitleComp>(problems);
  // Child names and class names do not run in step here. Tutorial1Tip is a WidgetTutorial3Tip,
  // DailyTutorial a WidgetTutorial4Tip, GainBonusTip a WidgetTutorial5Tip, and TutorialTip a
  // WidgetTutorialPropTip, while GameTip is the one built from WidgetTutorialTip. Look the pair up
  // in kNeeds before changing any of them.
  ExpectBinds<PkgCommon::UI_TopPanel>(problems);
  ExpectBinds<PkgCommon::UI_TutorialPanel>(problems);
  ExpectBinds<PkgCommon::UI_WidgetBg>(problems);
  ExpectBinds<PkgCommon::UI_WidgetCheckout>(problems);
  ExpectBinds<PkgCommon::UI_WidgetEvaluate>(problems);
  ExpectBinds<PkgCommon::UI_WidgetFanxianContent>(problems);
  // The calendar's dialog and the level result both hold this view, under the names
  // WidgetGainReward and widgetGainReward, which differ in their first letter.
  ExpectBinds<PkgCommon::UI_WidgetGainReward>(problems);
  ExpectBinds<PkgCommon::UI_WidgetGainRewardContent>(problems);
  ExpectBinds<PkgCommon::UI_WidgetInduceAd>(problems);
  ExpectBinds<PkgCommon::UI_WidgetLimitGiftPanel>(problems);
  ExpectBinds<PkgCommon::UI_WidgetMask>(problems);
  // The top bar that the home, shop and calendar frames put over their screens. Those tests fetch
  // its buttons by name with GetChild, so a button renamed in the package breaks them as well as
  // this call.
  ExpectBinds<PkgCommon::UI_WidgetPanelTop>(problems);
  ExpectBinds<PkgCommon::UI_WidgetQoEventContent>(problems);
  ExpectBinds<PkgCommon::UI_WidgetQoFreeEventContent>(problems);
  ExpectBinds<PkgCommon::UI_WidgetQoRule>(problems);
  ExpectBinds<PkgCommon::UI_WidgetRateContent>(problems);
  ExpectBinds<PkgCommon::UI_WidgetReturn>(problems);
  ExpectBinds<PkgCommon::UI_WidgetRevive>(problems);
  ExpectBinds<PkgCommon::UI_WidgetRewardTip>(problems);
  // The same spelling stands in kNamedItems and kUrls of package_address_test.cpp; a rename has to
  // reach the package item, this class and those tables together.
  ExpectBinds<PkgCommon::UI_WidgetSpecicalGoldReward>(problems);
  ExpectBinds<PkgCommon::UI_WidgetTipPanel>(problems);
  ExpectBinds<PkgCommon::UI_WidgetTip_GotIt>(problems);
  // The numbered tips begin at 2; the top panel's first tip uses number 3, so there is no class
  // numbered 1 to add here.
  ExpectBinds<PkgCommon::UI_WidgetTutorial2Tip>(problems);
  ExpectBinds<PkgCommon::UI_WidgetTutorial3Tip>(problems);
  ExpectBinds<PkgCommon::UI_WidgetTutorial4Tip>(problems);
  ExpectBinds<PkgCommon::UI_WidgetTutorial5Tip>(problems);
  ExpectBinds<PkgCommon::UI_WidgetTutorial6Tip>(problems);
  ExpectBinds<PkgCommon::UI_WidgetTutorialPropTip>(problems);
  ExpectBinds<PkgCommon::UI_WidgetTutorialTip>(problems);
  // The theme parts begin here. They show their pictures through loaders rather than fixed images,
  // which is what lets the skin change with the theme.
  ExpectBinds<PkgCommon::UI_themeBgMIddle>(problems);
  ExpectBinds<PkgCommon::UI_themeBgSmall>(problems);
  // The five button backgrounds share iconbgNormal and iconbgTouch, but only 1, 4 and 5 are
  // required to have EffScale, EffVisableTrue and EffVisableFalse. Code that plays those
  // transitions cannot be pointed at 2 or 3 without a change to the package.
  ExpectBinds<PkgCommon::UI_theme_Btn1Bg>(problems);
  ExpectBinds<PkgCommon::UI_theme_Btn2Bg>(problems);
  ExpectBinds<PkgCommon::UI_theme_Btn3Bg>(problems);
  ExpectBinds<PkgCommon::UI_theme_Btn4Bg>(problems);
  ExpectBinds<PkgCommon::UI_theme_Btn5Bg>(problems);
  // The letter block under the game's UI_LabChar, where it is the child named Lab.
  ExpectBinds<PkgCommon::UI_theme_LabBlock>(problems);
  // Its Text child is a controller and not a text field, which is why the calendar frame calls
  // SetSelectedIndex on m_Text. The coin amount is in GoldNum.
  ExpectBinds<PkgDaily::UI_BtnPlay>(problems);
  ExpectBinds<PkgDaily::UI_Daily>(problems);
  // The Content of UI_Daily. It reaches into most of the package: the slider, the play button and
  // the top each have a class of their own in this group.
  ExpectBinds<PkgDaily::UI_DailyDialog>(problems);
  // Also the cell of the dialog's ListDaily: the calendar frame takes each list child as this
  // class and fails on a null. Binding through the factory here checks the class apart from the
  // list.
  ExpectBinds<PkgDaily::UI_DailyItem>(problems);
  // kNeeds lists its Btn twice, once as a kind and once by source item, so the child has to be a
  // button and also come from Btn2_Fixsize.
  ExpectBinds<PkgDaily::UI_DailyThemePreview>(problems);
  ExpectBinds<PkgDaily::UI_DailyTop>(problems);
  ExpectBinds<PkgDaily::UI_DialogBg>(problems);
  ExpectBinds<PkgDaily::UI_LabRewardGold>(problems);
  ExpectBinds<PkgDaily::UI_LabSliderStar>(problems);
  // Three gold rewards and three stars are separate children built from two shared items, so a
  // field renamed in UI_LabRewardGold or UI_LabSliderStar changes all three of its uses.
  ExpectBinds<PkgDaily::UI_WidgetSlider>(problems);
  // The slider's IconTheme child is this view, and the view has a loader also named IconTheme,
  // hence the doubled slider.m_IconTheme->m_IconTheme in the calendar frame.
  ExpectBinds<PkgDaily::UI_themeBtn>(problems);
  // The game screen's views begin here. UI_WidgetGoldTip holds this one as its BtnAd.
  ExpectBinds<PkgGame::UI_BtnAdFree>(problems);
  ExpectBinds<PkgGame::UI_BtnBonus>(problems);
  // One class behind four children of the Game screen, BtnSearch, BtnParrot, BtnReset and BtnTip.
  // They can differ only by the state set on them, such as the Prop controller, so a change for
  // one prop has to keep the other three working.
  ExpectBinds<PkgGame::UI_BtnGold>(problems);
  ExpectBinds<PkgGame::UI_BtnPaypal>(problems);
  // The view with the most parts in this package. A part that fails to come out as its own class
  // can leave its field here unbound, so when this URL is reported together with a part's, look at
  // the part first.
  ExpectBinds<PkgGame::UI_Game>(problems);
  // The gain transition is _EffGainReward_syn here, with a leading underscore, and
  // EffGainReward_syn in the theme award that follows. The two names cannot be swapped, though the
  // views are otherwise required to have the same parts.
  ExpectBinds<PkgGame::UI_LabAwardNormal>(problems);
  ExpectBinds<PkgGame::UI_LabAwardTheme>(problems);
  // No row of kNeeds covers this view, so its fields are checked here only.
  ExpectBinds<PkgGame::UI_LabBonusWord>(problems);
  ExpectBinds<PkgGame::UI_LabChar>(problems);
  ExpectBinds<PkgGame::UI_LabParrotInfo>(problems);
  ExpectBinds<PkgGame::UI_LabPointGold>(problems);
  ExpectBinds<PkgGame::UI_LabTipChar>(problems);
  ExpectBinds<PkgGame::UI_ProgWordCount>(problems);
  // Serves both sliders of the level result, SliderGold and SliderTheme.
  ExpectBinds<PkgGame::UI_Sli_title_Green>(problems);
  // Used twice: as the letter in each UI_WidgetWordPoint and as LabWordPreview in the word list,
  // so its three transitions have to suit both places.
  ExpectBinds<PkgGame::UI_T_LabWord>(problems);
  // The class, its item and its one required child all have the same name; the child is the rich
  // text field inside.
  ExpectBinds<PkgGame::UI_TxtContent>(problems);
  // An outer view around UI_WidgetBonusContent, in the field WidgetContent. UI_WidgetDictionary
  // wraps UI_WidgetDic in the same way, so the lists and close buttons are found one level down.
  ExpectBinds<PkgGame::UI_WidgetBonus>(problems);
  ExpectBinds<PkgGame::UI_WidgetBonusContent>(problems);
  ExpectBinds<PkgGame::UI_WidgetCustomTxt>(problems);
  ExpectBinds<PkgGame::UI_WidgetDic>(problems);
  ExpectBinds<PkgGame::UI_WidgetDictionary>(problems);
  ExpectBinds<PkgGame::UI_WidgetEnter>(problems);
  // Spelled the same in the package item. The Game screen holds it under another name,
  // WidgetCorrectWordFrist_scale.
  ExpectBinds<PkgGame::UI_WidgetFristWord>(problems);
  ExpectBinds<PkgGame::UI_WidgetGetIt>(problems);
  ExpectBinds<PkgGame::UI_WidgetGoldTip>(problems);
  // The word list has two of these, WidgetClues and WidgetNormalParrot. In this view BtnParrot is
  // a graph and not a button, unlike the child of that name in the Game screen.
  ExpectBinds<PkgGame::UI_WidgetParrot>(problems);
  ExpectBinds<PkgGame::UI_WidgetPoints>(problems);
  ExpectBinds<PkgGame::UI_WidgetPopGift>(problems);
  ExpectBinds<PkgGame::UI_WidgetPraiseWord>(problems);
  // Holds the two endings of a round next to each other, UI_WidgetResultContent and
  // UI_WidgetResultDaily, the second under the field name WidgetReseultDaily. Copy that spelling
  // when reading the field.
  ExpectBinds<PkgGame::UI_WidgetResult>(problems);
  ExpectBinds<PkgGame::UI_WidgetResultContent>(problems);
  ExpectBinds<PkgGame::UI_WidgetResultDaily>(problems);
  ExpectBinds<PkgGame::UI_WidgetShadowText>(problems);
  // ImgPoint sounds like a picture but is a UI_WidgetPoints component, which has the image of that
  // name inside it.
  ExpectBinds<PkgGame::UI_WidgetWordPoint>(problems);
  // The row and the column list are separate classes. Only the column list has the theme title,
  // the picture and the parrots; the row is required to have nothing but ListHor.
  ExpectBinds<PkgGame::UI_WidgetWorldHorList>(problems);
  ExpectBinds<PkgGame::UI_WidgetWorldVerList>(problems);
  // Holds three UI_GiftItem children, Gift1 to Gift3, all built from the one class called for
  // below.
  ExpectBinds<PkgGift::UI_BoxContainer>(problems);
  ExpectBinds<PkgGift::UI_Gift>(problems);
  // BtnClaim has two rows in kNeeds, one for its kind and one for its source, so it must be a
  // button made from PkgCommon/BtnClaim. The other two collect buttons are held to their kind
  // only.
  ExpectBinds<PkgGift::UI_GiftContent>(problems);
  ExpectBinds<PkgGift::UI_GiftItem>(problems);
  ExpectBinds<PkgGift::UI_RewardItem>(problems);
  // Chapters hold levels: this view has a ListItem list, and so does the package's WidgetContent,
  // so the same field name means a different list depending on the view it is read from.
  ExpectBinds<PkgLevelChoose::UI_ItemChapter>(problems);
  ExpectBinds<PkgLevelChoose::UI_ItemLevel>(problems);
  ExpectBinds<PkgLevelChoose::UI_Level>(problems);
  // Five packages have a UI_WidgetContent: PkgLevelChoose, PkgSetting, PkgShop, PkgTheme and
  // PkgWords. Each has its own fields, so the namespace decides what is tested.
  ExpectBinds<PkgLevelChoose::UI_WidgetContent>(problems);
  ExpectBinds<PkgLevelChoose::UI_WidgetTitle>(problems);
  // The package's one view here. The loading frame reads its Prog_loading child as a GProgressBar,
  // which matches the progressBar kind asked for in kNeeds.
  ExpectBinds<PkgLoading::UI_Loading>(problems);
  // Named like the Btn2_ views of PkgCommon, but it belongs to PkgMain, and its btnBg is held only
  // to being a button, not to coming from theme_Btn2Bg.
  ExpectBinds<PkgMain::UI_Btn2_Daily>(problems);
  // The home screen's BtnAdGold child is this view, which in turn has a button named BtnAdGold
  // inside. The amount is in the outer view's txt_num.
  ExpectBinds<PkgMain::UI_BtnAd>(problems);
  ExpectBinds<PkgMain::UI_Main>(problems);
  ExpectBinds<PkgSetting::UI_BtnFbCon>(problems);
  // The one switch behind BtnMusic, BtnSound and BtnNoticfi in the settings content, with a text
  // for each of its two states.
  ExpectBinds<PkgSetting::UI_BtnSeleted>(problems);
  // Used as BtnRebuy in the settings content. It is unrelated to PkgDaily::UI_themeBtn, whose name
  // has the same words in the other order.
  ExpectBinds<PkgSetting::UI_BtnTheme>(problems);
  ExpectBinds<PkgSetting::UI_LabSetting>(problems);
  ExpectBinds<PkgSetting::UI_Setting>(problems);
  ExpectBinds<PkgSetting::UI_WidgetContent>(problems);
  // Of the small parts at the head of this group only UI_BtnProp has a row in kNeeds; for the
  // others this test is the one that notices a lost field.
  ExpectBinds<PkgShop::UI_BtnAdCoins>(problems);
  ExpectBinds<PkgShop::UI_BtnClose>(problems);
  ExpectBinds<PkgShop::UI_BtnPrice>(problems);
  ExpectBinds<PkgShop::UI_BtnProp>(problems);
  ExpectBinds<PkgShop::UI_LabGold>(problems);
  ExpectBinds<PkgShop::UI_LabGoldBig>(problems);
  // Its list is reached through m_WidgetContent, and the shop frame checks both pointers before it
  // fills the cells, so a field unbound here stops that test early.
  ExpectBinds<PkgShop::UI_Shop>(problems);
  ExpectBinds<PkgShop::UI_WidgetAds>(problems);
  // The pack picture is chosen with the PackageIcon controller in this cell, while
  // UI_WidgetLimitGift uses CIcon and the loader. The shop frame follows the same split:
  // SetSelectedIndex for packs, SetUrl for the offer.
  ExpectBinds<PkgShop::UI_WidgetCommonGift>(problems);
  ExpectBinds<PkgShop::UI_WidgetContent>(problems);
  ExpectBinds<PkgShop::UI_WidgetLimitGift>(problems);
  // The shop's WidgetAD child, a popup with its own close button, and not the UI_WidgetAds cell
  // that sells the removal of ads.
  ExpectBinds<PkgShop::UI_WidgetShopAD>(problems);
  ExpectBinds<PkgShop::UI_WidgetSub>(problems);
  // The cell of the theme list. TxtCondition and TxtThemeName are separate texts, and CShow
  // selects the state of the cell.
  ExpectBinds<PkgTheme::UI_ItemTheme>(problems);
  ExpectBinds<PkgTheme::UI_Theme>(problems);
  ExpectBinds<PkgTheme::UI_WidgetContent>(problems);
  // UI_BarGift, UI_BtnClose, UI_BtnRow, UI_DetailBg and UI_LabWord have no row in kNeeds, so their
  // fields are checked only by the calls here.
  ExpectBinds<PkgWords::UI_BarGift>(problems);
  ExpectBinds<PkgWords::UI_BtnClose>(problems);
  ExpectBinds<PkgWords::UI_BtnRow>(problems);
  ExpectBinds<PkgWords::UI_DetailBg>(problems);
  ExpectBinds<PkgWords::UI_ItemCountInfo>(problems);
  ExpectBinds<PkgWords::UI_LabWord>(problems);
  ExpectBinds<PkgWords::UI_WidgetContent>(problems);
  // The Words screen holds this view as WidgetDetail; its other child, WidgetContent, is the
  // overview with the word counts.
  ExpectBinds<PkgWords::UI_WidgetWords>(problems);
  ExpectBinds<PkgWords::UI_Words>(problems);
  // Prints every collected text when it fails, so the whole list can be worked through after one
  // run.
  EXPECT_THAT(problems, testing::IsEmpty());
  // A second source of faults: an error logged while the views were made, with "UI view" in its
  // text, fails the test even if no view reported an unbound field. Other errors do not count
  // here.
  EXPECT_FALSE(log.Contains(engine::LogChannel::Error, "UI view"));
}

// What a child must be: "controller", "transition", a kind of the package format ("text"
// also takes rich text, which is a text field) or "Pkg/Item": built from that item.
struct Need {
  // A view into a string literal of the table below, so nothing is owned; a name put together at
  // run time would dangle. The same name may stand in several needs of one row, and each of them
  // must hold.
  std::string_view name;
  // Check compares it exactly, capitals included: "progressBar" fits and "progressbar" does not. A
  // misspelled kind is not caught as such; it shows up as a fault of the child, such as "a text,
  // not a txt".
  std::string_view what;
};
// All that is asked of one component. With no needs, a row would still check that its package is
// built and the component can be made.
struct ViewNeeds {
  // Two fields instead of one path, because the test asks for the package by itself first and so
  // can tell an unbuilt package from an absent component.
  std::string_view package, item;
  // Checked one by one in this order, and a failing need does not stop the ones after it.
  std::vector<Need> needs;
};

// Written out separately from the view classes, so it catches a child that exists but is of
// another kind or comes from another item. Prefer "Pkg/Item" when the code reads fields inside the
// child, as a bare kind lets any button or component pass; give both, as for BtnClaim of
// GiftContent, when each matters.
const std::vector<ViewNeeds> kNeeds = {
    {"PkgCommon", "ArrowComp", {{"Arrow", "image"}, {"t0", "transition"}}},
    {"PkgCommon", "Btn2_AD", {{"btnBg", "PkgCommon/theme_Btn2Bg"}}},
    {"PkgCommon", "Btn2_ADRevive", {{"btnBg", "PkgCommon/theme_Btn2Bg"}}},
    {"PkgCommon", "Btn2_ADx2", {{"CState", "controller"}, {"btnBg", "PkgCommon/theme_Btn2Bg"}}},
    {"PkgCommon", "Btn2_Coin", {{"btnBg", "PkgCommon/theme_Btn2Bg"}}},
    {"PkgCommon", "Btn2_Collect", {{"btnBg", "PkgCommon/theme_Btn2Bg"}, {"GpParticle", "graph"}}},
    {"PkgCommon", "Btn2_Facebook", {{"btnBg", "PkgCommon/theme_Btn2Bg"}, {"GpParticle", "graph"}}},
    {"PkgCommon", "Btn2_Fixsize", {{"btnBg", "PkgCommon/theme_Btn2Bg"}, {"GpParticle", "graph"}}},
    {"PkgCommon", "Btn2_Start", {{"btnBg", "PkgCommon/theme_Btn2Bg"}, {"GpParticle", "graph"}, {"heart", "text"}}},
    {"PkgCommon", "BtnADCommon", {{"BtnAdGold", "PkgCommon/BtnIcon_big"}, {"txt_num", "text"}, {"ADGroup", "group"}}},
    {"PkgCommon", "BtnClaim", {{"CState", "controller"}, {"Txt1", "richtext"}, {"Txt2", "richtext"}, {"EffShow", "transition"}}},
    {"PkgCommon", "BtnFanxian", {{"CShow", "controller"}, {"btnBg", "PkgCommon/theme_Btn2Bg"}}},
    {"PkgCommon", "BtnGotIt", {{"txt", "text"}}},
    {"PkgCommon", "BtnHP", {{"gold", "image"}, {"ImgLimitHas", "image"}, {"GraphPar", "graph"}, {"HP", "text"}, {"EffShow", "transition"}}},
    {"PkgCommon", "BtnIcon_big", {{"btnBg", "PkgCommon/theme_Btn1Bg"}}},
    {"PkgCommon", "BtnIcon_small", {{"CState", "controller"}, {"btnbg", "PkgCommon/theme_Btn4Bg"}, {"EffToFalse", "transition"}}},
    {"PkgCommon", "BtnIcon_smallScale", {{"btnbg", "PkgCommon/theme_Btn4Bg"}, {"EffToFalse", "transition"}}},
    {"PkgCommon", "BtnPaypalNav", {{"gold", "image"}, {"ImgLimitHas", "image"}, {"GraphPar", "graph"}, {"paypal_button", "image"}, {"EffShow", "transition"}}},
    {"PkgCommon", "BtnQoAD", {{"CShow", "controller"}, {"btnBg", "PkgCommon/theme_Btn2Bg"}, {"Icon", "loader"}}},
    {"PkgCommon", "BtnShop", {{"gold", "image"}, {"BtnIcon", "PkgCommon/BtnShopIcon"}, {"ImgLimitHas", "image"}, {"EffShow", "transition"}}},
    {"PkgCommon", "BtnShopIcon", {{"btnbg", "PkgCommon/theme_Btn4Bg"}, {"EffToFalse", "transition"}}},
    {"PkgCommon", "Checkout", {{"Content", "PkgCommon/WidgetCheckout"}, {"Mask", "PkgCommon/MaskComp"}, {"MaskGroup", "group"}, {"t0", "transition"}}},
    {"PkgCommon", "CommonDailyItem", {{"CState", "controller"}, {"CBg", "controller"}, {"CToday", "controller"}, {"Title", "text"}, {"bg_current", "loader"}, {"StarGray", "loader"}, {"eff_star", "image"}, {"lightstarBig", "image"}, {"GpStar", "graph"}, {"GroupFade", "group"}, {"WidgetStarMove", "PkgCommon/DaliyItemStar"}, {"EffResultShowSuc", "transition"}}},
    {"PkgCommon", "DaliyItemStar", {{"ImgStar", "image"}, {"GPStar", "graph"}}},
    {"PkgCommon", "InstTip", {{"Mask", "PkgCommon/MaskComp"}}},
    {"PkgCommon", "InstTipPanel", {{"Content", "PkgCommon/InstTipWidget"}, {"_light_autoRot", "transition"}}},
    {"PkgCommon", "InstTipWidget", {{"themeBgMIddle", "PkgCommon/themeBgMIddle"}, {"TxtTitle", "text"}, {"BtnClose", "button"}, {"InfoTip", "text"}, {"TimeTip", "text"}, {"BtnTip", "PkgCommon/Btn2_Collect"}, {"GroupContent", "group"}}},
    {"PkgCommon", "LimitGiftPanel", {{"bg", "loader"}, {"Content", "PkgCommon/WidgetLimitGiftPanel"}}},
    {"PkgCommon", "MaskComp", {{"Mask", "image"}, {"Graph1", "graph"}, {"Graph2", "graph"}}},
    {"PkgCommon", "PopGift", {{"CIcon", "controller"}, {"IconProp", "loader"}, {"auto_rot", "transition"}}},
    {"PkgCommon", "PopInduceGiftBox", {{"Gp_Par", "graph"}, {"WidgetIcon", "PkgCommon/PopGift"}, {"boxBot", "loader"}, {"boxTop", "loader"}, {"GroupBox", "group"}, {"OpenBox", "transition"}, {"scale", "transition"}}},
    {"PkgCommon", "PushMsgTip", {{"Gl_themeBg", "loader"}, {"TxtTip", "text"}}},
    {"PkgCommon", "QoEvent", {{"Collect", "controller"}, {"widgetMask", "PkgCommon/WidgetMask"}, {"Content", "PkgCommon/WidgetQoEventContent"}, {"ContentFree", "PkgCommon/WidgetQoFreeEventContent"}, {"GroupGainReward", "group"}}},
    {"PkgCommon", "QoTixian", {{"widgetMask", "PkgCommon/WidgetMask"}, {"Content", "PkgCommon/WidgetFanxianContent"}, {"GroupGainReward", "group"}}},
    {"PkgCommon", "Revive", {{"Content", "PkgCommon/WidgetRevive"}}},
    {"PkgCommon", "Rule", {{"BtnClose", "PkgCommon/WidgetMask"}, {"Content", "PkgCommon/WidgetQoRule"}}},
    {"PkgCommon", "RuleText", {{"Text", "richtext"}}},
    {"PkgCommon", "TipWidget", {{"Txt_info", "text"}}},
    {"PkgCommon", "TitleComp", {{"title", "text"}}},
    {"PkgCommon", "TopPanel", {{"Tutorial", "controller"}, {"Mask", "PkgCommon/MaskComp"}, {"TipMsg", "PkgCommon/WidgetTipPanel"}, {"Tutorial1Tip", "PkgCommon/WidgetTutorial3Tip"}, {"Tutorial2Tip", "PkgCommon/WidgetTutorial2Tip"}, {"TutorialArrow", "image"}, {"Hand", "image"}, {"DailyTutorial", "PkgCommon/WidgetTutorial4Tip"}, {"GameTip", "PkgCommon/WidgetTutorialTip"}, {"GainBonusTip", "PkgCommon/WidgetTutorial5Tip"}, {"InstTip", "PkgCommon/WidgetTutorial6Tip"}, {"Arrow", "image"}, {"TutorialTip", "PkgCommon/WidgetTutorialPropTip"}, {"WidgetInduceAd", "PkgCommon/WidgetInduceAd"}, {"TIP", "PkgCommon/TipWidget"}, {"PushMsg", "PkgCommon/PushMsgTip"}, {"WidgetRewardTip", "PkgCommon/WidgetRewardTip"}}},
    {"PkgCommon", "TutorialPanel", {{"Mask", "PkgCommon/MaskComp"}, {"Hand", "image"}}},
    {"PkgCommon", "WidgetBg", {{"Mask", "image"}, {"Lod_Bg", "loader"}, {"Lod_Bg2", "loader"}}},
    {"PkgCommon", "WidgetCheckout", {{"CShow", "controller"}, {"txt_title", "text"}, {"Tip", "text"}, {"BtnClose", "button"}, {"BtnConfirm", "PkgCommon/Btn2_Fixsize"}, {"BtnHelp", "button"}, {"AccountInput", "input"}, {"EmailInput", "input"}}},
    {"PkgCommon", "WidgetEvaluate", {{"Content", "PkgCommon/WidgetRateContent"}, {"EffScale", "transition"}}},
    {"PkgCommon", "WidgetFanxianContent", {{"CShow", "controller"}, {"txt_title", "text"}, {"BtnClose", "button"}, {"bgLoader", "loader"}, {"Money", "text"}, {"Content", "group"}, {"BtnPaypal", "PkgCommon/BtnFanxian"}, {"BtnAmazon", "PkgCommon/BtnFanxian"}, {"BtnHelp", "button"}, {"TxtTip1", "richtext"}}},
    {"PkgCommon", "WidgetGainReward", {{"widgetMask", "PkgCommon/WidgetMask"}, {"Content", "PkgCommon/WidgetGainRewardContent"}, {"GroupGainReward", "group"}}},
    {"PkgCommon", "WidgetGainRewardContent", {{"CShow", "controller"}, {"BG", "image"}, {"txt_title", "text"}, {"BtnCollection", "PkgCommon/Btn2_Collect"}, {"BtnCollectionAd", "PkgCommon/Btn2_ADx2"}, {"BtnClaim", "PkgCommon/BtnClaim"}, {"TxtTip", "richtext"}}},
    {"PkgCommon", "WidgetInduceAd", {{"CState", "controller"}, {"CIcon", "controller"}, {"TxtTip", "richtext"}, {"BtnClose", "button"}, {"txt_title", "text"}, {"IconReward", "loader"}, {"BtnAd", "PkgCommon/Btn2_ADx2"}, {"BtnClaim", "PkgCommon/BtnClaim"}, {"TxtBaseNum", "text"}, {"GroupHengFu", "group"}, {"BtnCollection", "PkgCommon/Btn2_Collect"}}},
    {"PkgCommon", "WidgetLimitGiftPanel", {{"CIcon", "controller"}, {"bg", "loader"}, {"TxtTitle", "text"}, {"Icon", "loader"}, {"Icon1", "loader"}, {"Discount", "image"}, {"TxtDiscount", "text"}, {"DiscountGroup", "group"}, {"LabGold", "button"}, {"LabProp1", "button"}, {"LabProp3", "button"}, {"LabProp2", "button"}, {"TxtTime", "text"}, {"BtnCollect", "PkgCommon/Btn2_Fixsize"}, {"BtnClose", "button"}, {"PropList", "list"}, {"GroupContent", "group"}, {"_light_autoRot", "transition"}}},
    {"PkgCommon", "WidgetMask", {{"c1", "controller"}}},
    {"PkgCommon", "WidgetPanelTop", {{"BtnSet", "PkgCommon/BtnIcon_small"}, {"BtnReturn", "PkgCommon/BtnIcon_small"}, {"BtnLevelC", "PkgCommon/BtnIcon_small"}, {"BtnFBLogin", "PkgCommon/Btn2_Facebook"}, {"GroupTLeft", "group"}, {"BtnPaypal", "PkgCommon/BtnPaypalNav"}, {"BtnHP", "PkgCommon/BtnHP"}, {"BtnShop", "PkgCommon/BtnShop"}, {"GroupTRight", "group"}}},
    {"PkgCommon", "WidgetQoEventContent", {{"CShow", "controller"}, {"bgLoader", "loader"}, {"Money", "text"}, {"BtnAD", "PkgCommon/BtnQoAD"}, {"BtnNoThanks", "button"}, {"Title", "text"}}},
    {"PkgCommon", "WidgetQoFreeEventContent", {{"CShow", "controller"}, {"bgLoader", "loader"}, {"Money", "text"}, {"BtnAD", "PkgCommon/BtnQoAD"}, {"Title", "text"}, {"t0", "transition"}}},
    {"PkgCommon", "WidgetQoRule", {{"txt_title", "text"}, {"BtnClose", "button"}, {"Rule", "PkgCommon/RuleText"}}},
    {"PkgCommon", "WidgetRateContent", {{"t", "text"}, {"ListStar", "list"}, {"BtnClose", "button"}, {"BtnOK", "PkgCommon/Btn2_Collect"}, {"GroupContent", "group"}}},
    {"PkgCommon", "WidgetReturn", {{"BtnReturn", "PkgCommon/BtnIcon_small"}}},
    {"PkgCommon", "WidgetRevive", {{"Title", "text"}, {"BtnAD", "PkgCommon/Btn2_ADRevive"}, {"BtnClose", "button"}, {"BtnCoin", "PkgCommon/Btn2_Coin"}}},
    {"PkgCommon", "WidgetRewardTip", {{"TxtNum", "text"}, {"EffShow", "transition"}}},
    {"PkgCommon", "WidgetSpecicalGoldReward", {{"bg", "loader"}, {"IconCoin", "image"}, {"BtnClose", "button"}, {"TxtTitle", "text"}, {"BtnCollect", "PkgCommon/Btn2_Fixsize"}, {"TxthNumTip", "text"}, {"TxthGoldNum", "text"}, {"GroupContent", "group"}, {"_light_autoRot", "transition"}}},
    {"PkgCommon", "WidgetTipPanel", {{"WidgetTip_GotIt", "PkgCommon/WidgetTip_GotIt"}, {"EffShow", "transition"}, {"EffHide", "transition"}}},
    {"PkgCommon", "WidgetTip_GotIt", {{"TxtTip", "text"}, {"BtnGotIt", "PkgCommon/BtnGotIt"}, {"GroupContent", "group"}, {"EffScaleShow", "transition"}}},
    {"PkgCommon", "WidgetTutorial2Tip", {{"TxtTip", "text"}, {"Hand", "image"}}},
    {"PkgCommon", "WidgetTutorial3Tip", {{"Hand", "image"}, {"TxtTip", "text"}}},
    {"PkgCommon", "WidgetTutorial4Tip", {{"Arrow", "image"}, {"TxtTip", "text"}}},
    {"PkgCommon", "WidgetTutorial5Tip", {{"Arrow", "image"}, {"TxtTip", "richtext"}, {"OK", "PkgCommon/Btn2_Collect"}}},
    {"PkgCommon", "WidgetTutorial6Tip", {{"TxtTip", "richtext"}, {"OK", "PkgCommon/BtnGotIt"}}},
    {"PkgCommon", "WidgetTutorialPropTip", {{"PropIcon", "controller"}, {"BtnGotIt", "PkgCommon/BtnGotIt"}, {"Arrow", "PkgCommon/ArrowComp"}, {"TxtTip", "text"}}},
    {"PkgCommon", "WidgetTutorialTip", {{"TxtTip", "text"}, {"Arrow", "PkgCommon/ArrowComp"}}},
    {"PkgCommon", "themeBgMIddle", {{"ThemeBg_", "loader"}}},
    {"PkgCommon", "themeBgSmall", {{"Bg", "loader"}}},
    {"PkgCommon", "theme_Btn1Bg", {{"iconbgNormal", "loader"}, {"iconbgTouch", "loader"}, {"EffScale", "transition"}, {"EffVisableTrue", "transition"}, {"EffVisableFalse", "transition"}}},
    {"PkgCommon", "theme_Btn2Bg", {{"iconbgNormal", "loader"}, {"iconbgTouch", "loader"}}},
    {"PkgCommon", "theme_Btn3Bg", {{"iconbgNormal", "loader"}, {"iconbgTouch", "loader"}}},
    {"PkgCommon", "theme_Btn4Bg", {{"iconbgNormal", "loader"}, {"iconbgTouch", "loader"}, {"EffScale", "transition"}, {"EffVisableTrue", "transition"}, {"EffVisableFalse", "transition"}}},
    {"PkgCommon", "theme_Btn5Bg", {{"iconbgNormal", "loader"}, {"iconbgTouch", "loader"}, {"EffScale", "transition"}, {"EffVisableTrue", "transition"}, {"EffVisableFalse", "transition"}}},
    {"PkgCommon", "theme_LabBlock", {{"GLBg", "loader"}}},
    {"PkgDaily", "BtnPlay", {{"Text", "controller"}, {"btnBg", "button"}, {"DailyItem", "PkgCommon/CommonDailyItem"}, {"GoldNum", "text"}, {"GoldGroup", "group"}}},
    {"PkgDaily", "Daily", {{"ThemePreview", "PkgDaily/DailyThemePreview"}, {"Content", "PkgDaily/DailyDialog"}}},
    {"PkgDaily", "DailyDialog", {{"_title", "text"}, {"GroupTitle", "group"}, {"bg", "component"}, {"ListDaily", "list"}, {"Slider", "PkgDaily/WidgetSlider"}, {"BtnPlay", "PkgDaily/BtnPlay"}, {"DailyTop", "PkgDaily/DailyTop"}, {"GroupContent", "group"}, {"WidgetGainReward", "PkgCommon/WidgetGainReward"}}},
    {"PkgDaily", "DailyItem", {{"Selected", "controller"}, {"Played", "controller"}, {"BgState", "controller"}, {"TextStatus", "controller"}, {"bg_current", "loader"}, {"DayNum", "text"}}},
    {"PkgDaily", "DailyThemePreview", {{"Text", "text"}, {"Btn", "button"}, {"Btn", "PkgCommon/Btn2_Fixsize"}}},
    {"PkgDaily", "DailyTop", {{"DayIndex", "text"}, {"YearMonth", "text"}}},
    {"PkgDaily", "LabRewardGold", {{"EffGain", "transition"}}},
    {"PkgDaily", "LabSliderStar", {{"CState", "controller"}, {"Star", "loader"}}},
    {"PkgDaily", "themeBtn", {{"IconTheme", "loader"}, {"GroupTheme", "group"}, {"EffShow", "transition"}}},
    {"PkgDaily", "WidgetSlider", {{"CTheme", "controller"}, {"LabRewardGold1", "PkgDaily/LabRewardGold"}, {"LabRewardGold2", "PkgDaily/LabRewardGold"}, {"LabRewardGold3", "PkgDaily/LabRewardGold"}, {"img_sliderBg", "image"}, {"Star", "PkgDaily/LabSliderStar"}, {"Star2", "PkgDaily/LabSliderStar"}, {"Star3", "PkgDaily/LabSliderStar"}, {"IconTheme", "PkgDaily/themeBtn"}, {"Title", "text"}, {"EffScale", "transition"}}},
    {"PkgGame", "BtnAdFree", {{"txt", "text"}}},
    {"PkgGame", "BtnBonus", {{"BtnWordLib", "button"}, {"Gp_Full", "graph"}, {"SliderImg", "image"}, {"EffReward", "transition"}, {"EffBounsRepeat", "transition"}, {"EffFade", "transition"}, {"EffClick", "transition"}}},
    {"PkgGame", "BtnGold", {{"Prop", "controller"}, {"Selected", "controller"}, {"iconSelected", "loader"}, {"ParGot", "graph"}, {"PropGroup", "group"}, {"BottomGroup", "group"}, {"Number", "text"}, {"CoinGroup", "group"}, {"GroupAd", "group"}, {"bg", "PkgCommon/theme_Btn1Bg"}}},
    {"PkgGame", "BtnPaypal", {{"GraphPar", "graph"}, {"txt_num", "text"}}},
    {"PkgGame", "Game", {{"CState", "controller"}, {"CGameMode", "controller"}, {"WidgetVer", "PkgGame/WidgetWorldVerList"}, {"GpBoom", "graph"}, {"Gp_SaHua", "graph"}, {"WidgetCustom_Txt", "PkgGame/WidgetCustomTxt"}, {"GroupResult", "group"}, {"WidgetPopGift", "PkgGame/WidgetPopGift"}, {"TxtM_Level", "text"}, {"GroupLevel", "group"}, {"GroupBottom", "group"}, {"PropBg3", "image"}, {"PropBg2", "image"}, {"GroupBRight", "group"}, {"BtnSearch", "PkgGame/BtnGold"}, {"BtnParrot", "PkgGame/BtnGold"}, {"BtnReset", "PkgGame/BtnGold"}, {"BtnTip", "PkgGame/BtnGold"}, {"BtnWordLib", "PkgGame/BtnBonus"}, {"BtnPayPal", "PkgGame/BtnPaypal"}, {"GroupBLeft", "group"}, {"WidgetNewProp", "PkgGame/WidgetGetIt"}, {"WidgetPraiseTip", "PkgGame/WidgetPraiseWord"}, {"WidgetGoldTip", "PkgGame/WidgetGoldTip"}, {"WidgetBonus", "PkgGame/WidgetBonus"}, {"WidgetCorrectWordFrist_scale", "PkgGame/WidgetFristWord"}, {"TutorialMask", "button"}, {"GroupBattle", "group"}, {"EffEnterTip", "transition"}, {"EffBackMain", "transition"}, {"EffWordShow", "transition"}, {"BtnAD", "PkgCommon/BtnADCommon"}, {"WidgetEnter", "PkgGame/WidgetEnter"}}},
    {"PkgGame", "LabAwardNormal", {{"GroupLight", "group"}, {"GroupTitle", "group"}, {"auto_eff_rota", "transition"}, {"_EffGainReward_syn", "transition"}}},
    {"PkgGame", "LabAwardTheme", {{"GroupLight", "group"}, {"GroupTitle", "group"}, {"auto_eff_rota", "transition"}, {"EffGainReward_syn", "transition"}}},
    {"PkgGame", "LabChar", {{"ImgShadow", "image"}, {"Eff", "transition"}, {"Lab", "PkgCommon/theme_LabBlock"}}},
    {"PkgGame", "LabParrotInfo", {{"BtnRefresh", "button"}}},
    {"PkgGame", "LabPointGold", {{"gold", "image"}}},
    {"PkgGame", "LabTipChar", {{"TxtChar", "text"}, {"Gp_Parti", "graph"}}},
    {"PkgGame", "ProgWordCount", {{"TxtMax", "text"}}},
    {"PkgGame", "Sli_title_Green", {{"txtcomplete", "text"}, {"EffFull", "transition"}}},
    {"PkgGame", "T_LabWord", {{"EffScale", "transition"}, {"EffHMove", "transition"}, {"EFFShake", "transition"}}},
    {"PkgGame", "TxtContent", {{"TxtContent", "richtext"}}},
    {"PkgGame", "WidgetBonus", {{"WidgetContent", "PkgGame/WidgetBonusContent"}}},
    {"PkgGame", "WidgetBonusContent", {{"CState", "controller"}, {"txt_title", "text"}, {"BtnClose", "button"}, {"ListWord", "list"}, {"GroupList", "group"}, {"ProgCount", "PkgGame/ProgWordCount"}, {"txt_tip_slider", "text"}, {"GroupHasSlider", "group"}, {"txt_tip", "text"}, {"GroupWord", "group"}}},
    {"PkgGame", "WidgetCustomTxt", {{"ListZi", "list"}, {"EffFade", "transition"}}},
    {"PkgGame", "WidgetDic", {{"bg", "component"}, {"txt_title", "text"}, {"BtnClose", "button"}, {"ScrollPanel", "list"}, {"GroupList", "group"}, {"GroupWord", "group"}}},
    {"PkgGame", "WidgetDictionary", {{"WidgetContent", "PkgGame/WidgetDic"}}},
    {"PkgGame", "WidgetEnter", {{"CState", "controller"}, {"GroupTitle", "group"}, {"Txt_Month", "text"}, {"ItemDaily", "label"}, {"GroupDaily", "group"}, {"title", "text"}}},
    {"PkgGame", "WidgetFristWord", {{"Txt_Word", "text"}, {"Txt_CoinNum", "text"}, {"EffScale", "transition"}}},
    {"PkgGame", "WidgetGetIt", {{"bg", "loader"}, {"ImgArrow", "image"}, {"WidgetTip_GotIt", "PkgCommon/WidgetTip_GotIt"}, {"GroupContent", "group"}, {"EffHide", "transition"}, {"effArrow", "transition"}}},
    {"PkgGame", "WidgetGoldTip", {{"bg", "loader"}, {"txt_dec", "text"}, {"BtnAd", "PkgGame/BtnAdFree"}, {"txt_or", "text"}, {"BtnShop", "button"}, {"BtnClose", "button"}, {"GroupContent", "group"}, {"EffScale", "transition"}}},
    {"PkgGame", "WidgetParrot", {{"GpYingwu", "graph"}, {"BtnParrot", "graph"}, {"LabParrotInfo", "PkgGame/LabParrotInfo"}, {"EffEnter", "transition"}, {"EffLabShow", "transition"}, {"EffLabShowFade", "transition"}}},
    {"PkgGame", "WidgetPoints", {{"ImgPoint", "image"}, {"Circle", "image"}}},
    {"PkgGame", "WidgetPopGift", {{"CFlyIcon", "controller"}, {"CAdIcon", "controller"}, {"GpPartTrail", "graph"}, {"Icon", "loader"}, {"txt_free", "text"}, {"IconProp", "loader"}, {"eff_auto_fly", "transition"}}},
    {"PkgGame", "WidgetPraiseWord", {{"CShow", "controller"}, {"gl_good", "loader"}, {"EffScale", "transition"}}},
    {"PkgGame", "WidgetResult", {{"CState", "controller"}, {"WidgetContent", "PkgGame/WidgetResultContent"}, {"WidgetReseultDaily", "PkgGame/WidgetResultDaily"}}},
    {"PkgGame", "WidgetResultContent", {{"CSliderShow", "controller"}, {"txt_chapterReward", "text"}, {"LabGold", "PkgGame/LabAwardNormal"}, {"txt_goldReward", "text"}, {"GroupSlider_tweener", "group"}, {"GroupContent", "group"}, {"LabTheme", "PkgGame/LabAwardTheme"}, {"SliderGold", "PkgGame/Sli_title_Green"}, {"SliderTheme", "PkgGame/Sli_title_Green"}, {"EffGoldGain", "transition"}, {"EffThemeGain", "transition"}, {"EffBtnLevel", "transition"}, {"BtnLevel", "PkgCommon/Btn2_Start"}, {"widgetGainReward", "PkgCommon/WidgetGainReward"}}},
    {"PkgGame", "WidgetResultDaily", {{"CSliderShow", "controller"}, {"ItemDaily", "label"}, {"TxtM_TipShadow", "text"}, {"TxtM_Tip", "text"}, {"GroupTip", "group"}, {"GroupContent", "group"}}},
    {"PkgGame", "WidgetShadowText", {{"TxtM_LevelShadow", "text"}, {"TxtM_Level", "text"}, {"GroupLevel", "group"}}},
    {"PkgGame", "WidgetWordPoint", {{"ImgPoint", "PkgGame/WidgetPoints"}, {"LabWord", "PkgGame/T_LabWord"}}},
    {"PkgGame", "WidgetWorldHorList", {{"ListHor", "list"}}},
    {"PkgGame", "WidgetWorldVerList", {{"CState", "controller"}, {"CNoramlState", "controller"}, {"ItemDaily", "PkgCommon/CommonDailyItem"}, {"Txt_Theme", "text"}, {"GroupTitle", "group"}, {"Icon_Picture", "loader"}, {"GroupPicture", "group"}, {"WidgetClues", "PkgGame/WidgetParrot"}, {"ImgVerBg", "image"}, {"ListVer", "list"}, {"LabWordPreview", "PkgGame/T_LabWord"}, {"GroupWord", "group"}, {"WidgetNormalParrot", "PkgGame/WidgetParrot"}, {"EffMove", "transition"}, {"EffScale", "transition"}, {"EffPictureMove", "transition"}, {"EffCludes", "transition"}}},
    {"PkgGift", "BoxContainer", {{"Gift2", "PkgGift/GiftItem"}, {"Gift1", "PkgGift/GiftItem"}, {"Gift3", "PkgGift/GiftItem"}}},
    {"PkgGift", "Gift", {{"Content", "PkgGift/GiftContent"}}},
    {"PkgGift", "GiftContent", {{"RewardState", "controller"}, {"Bkg", "image"}, {"Title", "text"}, {"RewardIcon", "PkgGift/RewardItem"}, {"Container", "PkgGift/BoxContainer"}, {"Congratulations", "text"}, {"Tip", "text"}, {"BtnCollect_once", "button"}, {"BtnCollectAd", "button"}, {"BtnClaim", "button"}, {"PropNum", "text"}, {"PropIcon", "loader"}, {"PropGroup", "group"}, {"Show", "transition"}, {"BtnClaim", "PkgCommon/BtnClaim"}}},
    {"PkgGift", "GiftItem", {{"Box", "controller"}, {"bottom", "loader"}, {"top", "loader"}, {"OpenBox", "transition"}, {"scale", "transition"}}},
    {"PkgGift", "RewardItem", {{"c1", "controller"}, {"RewardIcon", "loader"}, {"LightRotate", "transition"}}},
    {"PkgLevelChoose", "ItemChapter", {{"CComplete", "controller"}, {"itembg1", "image"}, {"img_icon", "image"}, {"Txt_chapterName", "text"}, {"Txt_LevelInfo", "text"}, {"ListItem", "list"}, {"BtnChapterClickRange", "button"}}},
    {"PkgLevelChoose", "ItemLevel", {{"CBg", "controller"}, {"CLock", "controller"}, {"Txt_Id", "text"}, {"Txt_LevelInfo", "text"}, {"EffFade", "transition"}}},
    {"PkgLevelChoose", "Level", {{"WidgetContent", "PkgLevelChoose/WidgetContent"}}},
    {"PkgLevelChoose", "WidgetContent", {{"WidgetTitle", "PkgLevelChoose/WidgetTitle"}, {"ListItem", "list"}, {"GroupContent_fit", "group"}}},
    {"PkgLevelChoose", "WidgetTitle", {{"txt_title", "text"}, {"GroupTitle", "group"}}},
    {"PkgLoading", "Loading", {{"WidgetLogo", "component"}, {"Prog_loading", "progressBar"}}},
    {"PkgMain", "Btn2_Daily", {{"DailyStatus", "controller"}, {"btnBg", "button"}, {"DailyTitle", "text"}, {"GpParticle", "graph"}, {"Daily", "label"}}},
    {"PkgMain", "BtnAd", {{"BtnAdGold", "button"}, {"txt_num", "text"}}},
    {"PkgMain", "Main", {{"widgetLogo", "component"}, {"GroupLogo", "group"}, {"BtnDaily", "PkgMain/Btn2_Daily"}, {"DailyNew", "image"}, {"GroupMiddle", "group"}, {"BtnWordLib", "button"}, {"BtnAdGold", "PkgMain/BtnAd"}, {"GroupBLeft", "group"}, {"BtnTheme", "button"}, {"GroupBRight", "group"}, {"GroupBottom", "group"}, {"BtnPayal", "button"}, {"EffExitMain", "transition"}, {"EffBackMain", "transition"}, {"BtnStart", "PkgCommon/Btn2_Start"}}},
    {"PkgSetting", "BtnFbCon", {{"txt", "text"}}},
    {"PkgSetting", "BtnSeleted", {{"txt_on", "text"}, {"txt_off", "text"}}},
    {"PkgSetting", "BtnTheme", {{"btnBg", "button"}}},
    {"PkgSetting", "Setting", {{"WidgetContent", "PkgSetting/WidgetContent"}}},
    {"PkgSetting", "WidgetContent", {{"CState", "controller"}, {"txt_title", "text"}, {"labMusic", "label"}, {"BtnMusic", "PkgSetting/BtnSeleted"}, {"labSound", "label"}, {"BtnSound", "PkgSetting/BtnSeleted"}, {"labNotif", "label"}, {"BtnNoticfi", "PkgSetting/BtnSeleted"}, {"GroupTop", "group"}, {"BtnRebuy", "PkgSetting/BtnTheme"}, {"GroupBottom", "group"}}},
    {"PkgShop", "BtnProp", {{"CTxtColor", "controller"}}},
    {"PkgShop", "Shop", {{"WidgetContent", "PkgShop/WidgetContent"}, {"WidgetInduceAd", "PkgCommon/WidgetInduceAd"}, {"WidgetAD", "PkgShop/WidgetShopAD"}}},
    {"PkgShop", "WidgetAds", {{"BtnADS", "button"}}},
    {"PkgShop", "WidgetCommonGift", {{"PackageIcon", "controller"}, {"CPropNum", "controller"}, {"PackageTitle", "text"}, {"LabGoldInfo", "label"}, {"PackageLoader", "loader"}, {"BtnLimit", "button"}, {"img_henfu", "image"}, {"Txt_OtherInfo", "text"}, {"GroupSellInfo", "group"}, {"ListProp", "list"}}},
    {"PkgShop", "WidgetContent", {{"ShopList", "list"}, {"title", "text"}, {"GroupContent_fit", "group"}}},
    {"PkgShop", "WidgetLimitGift", {{"CPropNum", "controller"}, {"CIcon", "controller"}, {"PackageTitle", "text"}, {"LabGoldInfo", "label"}, {"PackageLoader", "loader"}, {"BtnLimit", "button"}, {"Txt_OtherInfo", "text"}, {"GroupSellInfo", "group"}, {"TxtLimitTime", "text"}, {"ListProp", "list"}}},
    {"PkgShop", "WidgetShopAD", {{"BtnClose", "button"}, {"BtnAD", "button"}}},
    {"PkgShop", "WidgetSub", {{"CState", "controller"}, {"LabGoldInfo", "label"}, {"BtnBuff", "button"}, {"Discount", "text"}}},
    {"PkgTheme", "ItemTheme", {{"CShow", "controller"}, {"Icon", "loader"}, {"TxtCondition", "text"}, {"TxtThemeName", "text"}}},
    {"PkgTheme", "Theme", {{"WidgetContent", "PkgTheme/WidgetContent"}}},
    {"PkgTheme", "WidgetContent", {{"List", "list"}, {"title", "text"}, {"GroupContent_fit", "group"}}},
    {"PkgWords", "ItemCountInfo", {{"btnBg", "button"}, {"TxtDec", "text"}, {"TxtCount", "text"}}},
    {"PkgWords", "WidgetContent", {{"CState", "controller"}, {"txt_title", "text"}, {"GroupTop", "group"}, {"ListWordsCount", "list"}, {"SliderGift", "progressBar"}, {"GroupBot", "group"}, {"GroupContent", "group"}}},
    {"PkgWords", "WidgetWords", {{"WidgetBg", "component"}, {"ListWord", "list"}, {"TxtDec", "text"}, {"TxtCount", "text"}, {"BtnClose", "button"}, {"GroupContent", "group"}}},
    {"PkgWords", "Words", {{"CState", "controller"}, {"WidgetContent", "PkgWords/WidgetContent"}, {"WidgetDetail", "PkgWords/WidgetWords"}, {"WidgetReturn", "PkgCommon/WidgetReturn"}, {"GroupTop", "group"}, {"auto_eff_rot", "transition"}}},
};

// Turns an object type into the word that kNeeds uses for it. Check compares the two words as
// text, so a word changed here has to be changed in every row that uses it.
std::string KindName(ObjectType type) {
  switch (type) {
    // Stands for plain components only: a child whose type is Button or Label does not satisfy
    // "component", although its class may derive from one.
    case ObjectType::Component: return "component";
    case ObjectType::Button: return "button";
    // ItemDaily in several game views is asked for as a label. A button in its place would fail
    // even though both show a title.
    case ObjectType::Label: return "label";
    case ObjectType::ProgressBar: return "progressBar";
    case ObjectType::List: return "list";
    case ObjectType::Image: return "image";
    case ObjectType::Loader: return "loader";
    // Text and rich text keep separate words so that a row can insist on rich text. Check relaxes
    // this in one direction: "text" accepts both, "richtext" accepts only the second.
    case ObjectType::Text: return "text";
    case ObjectType::RichText: return "richtext";
    // An input field does not pass as "text"; AccountInput and EmailInput of the checkout are
    // therefore listed as "input".
    case ObjectType::Input: return "input";
    case ObjectType::Graph: return "graph";
    // Groups count as children and are found by name like the rest, which is why so many rows list
    // them.
    case ObjectType::Group: return "group";
  }
  // Reached by a type without a case above. No row asks for "?", so such a child is reported as "a
  // ?, not a ..." and never passes by accident.
  return "?";
}

// Empty when the child is what the need asks.
std::string Check(engine::GComponent& view, const Need& need) {
  // The table holds views, and the lookups below are called with this string copy.
  const std::string name(need.name);
  // Controllers and transitions are fetched through their own lookups, so these two words are
  // handled before GetChild; asked for as a child, such a name would be reported as absent.
  if (need.what == "controller") return view.GetController(name) ? "" : "no controller";
  if (need.what == "transition") return view.GetTransition(name) ? "" : "no transition";
  // Looks in this view only by the name given, so a part inside a nested component needs a row for
  // that component.
  engine::GObject* child = view.GetChild(name);
  // Has to come before both branches below, as each of them reads the child.
  if (!child) return "no child";
  // A slash marks a source item, since no kind contains one. "PkgCommon/theme_Btn2Bg" has it at
  // position 9, which splits it into "PkgCommon" and, from position 10, "theme_Btn2Bg".
  if (size_t slash = need.what.find('/'); slash != std::string_view::npos) {
    std::string url = engine::UIPackage::GetItemURL(need.what.substr(0, slash), need.what.substr(slash + 1));
    // The test for an empty URL matters: if the table names an item that has no URL, a child that
    // was not built from a package could have an empty URL too, and the two would compare equal.
    // The conditional covers the whole and-expression, so either failure gives the message with
    // both URLs.
    return !url.empty() && child->ResourceURL() == url ? "" : "built from " + child->ResourceURL() + ", not " + url;
  }
  // Only bare kinds get this far. The type is turned into a word first because the message needs
  // it as well.
  std::string kind = KindName(child->Type());
  // For a "text" need, "richtext" passes; for a "richtext" need, "text" falls through to the
  // message below.
  if (kind == need.what || (need.what == "text" && kind == "richtext")) return "";
  return "a " + kind + ", not a " + std::string(need.what);
}

// Goes by name and not through the typed fields: each component is made from its package and item
// names, then every need of its row is looked up on it. It complements the test above, which
// proves that fields bind but does not say which item a child came from.
TEST(UiViews, EveryViewHasTheNamesTheCodeReads) {
  // Loaded anew for this test, which also gives it the list of package names that Has searches.
  BuiltUiPackages packages;
  // Binding first makes each item as its view class, so children are checked on the same objects
  // the game works with.
  BindAllPackages();
  std::vector<std::string> problems;
  for (const ViewNeeds& row : kNeeds) {
    // Begins every text of this row, as in "PkgGame/Game BtnAD: no child".
    std::string where = std::string(row.package) + "/" + std::string(row.item);
    // Has knows the packages that were really added from the bundles. Asking it first gives a text
    // that points at the build, where the failed creation below would point at the component.
    if (!packages.Has(std::string(row.package))) {
      problems.push_back(where + ": the package is not built");
      // The other needs of the row would all fail for the same reason, so one text is enough.
      continue;
    }
    // Owns the object for this turn of the loop. The view pointer below only borrows it, so obj
    // must stay alive until the last need is checked.
    std::shared_ptr<engine::GObject> obj = engine::UIPackage::CreateObject(row.package, row.item);
    // Null either when nothing was made or when the object is not a component. Both end in the
    // same text, because in neither case are there children to look up.
    auto* view = obj ? obj->As<engine::GComponent>() : nullptr;
    if (!view) {
      problems.push_back(where + ": no such component");
      // Check takes the view by reference, so a null must not get past this point.
      continue;
    }
    // Every need is checked even after a fault, so a component that was reworked is reported in
    // full.
    for (const Need& need : row.needs) {
      std::string fault = Check(*view, need);
      // An empty text from Check means that the need is met; anything else is the reason, put
      // after the place and the child's name.
      if (!fault.empty()) problems.push_back(where + " " + std::string(need.name) + ": " + fault);
    }
    // Only after the last need, since Check reads the children of this object.
    obj->Dispose();
  }
  // Fails with the whole list, over all packages, rather than at the first component that lacks
  // something.
  EXPECT_THAT(problems, testing::IsEmpty());
}

}  // namespace
}  // namespace tessary::views_test
