// The table's animations and on-table dialogs inside the built view: made where and when
// the table needs them, placed on the layout's points, ticked by the frame tick, and
// answering the game dialog with the view's window messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include "cl/CL_RadioButton.h"
#include "core/CMatchInfo.h"
#include "core/MatchTeamMap.h"
#include "interfaces/IMatchUserStatus.h"
#include "tests/support/FakeMatchUserItem.h"
#include "tests/tableview/TableViewBed.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_MatchInfoPrompt.h"
#include "view/CLE_MatchRewardDlg.h"
#include "view/CLE_Prompt.h"
#include "view/CLE_QrCodeDlg.h"
#include "view/CLE_SetupDlg.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/CLE_SndDlg.h"
#include "view/GiftAnimations.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_PathMoveSprite.h"

using namespace tableview_test;
using Screen = CGameClientView::Screen;
using SeatPoint = CGameClientView::SeatPoint;
using Kind = GiftAnimations::Kind;

namespace {

// Rounds a seat's face point to whole pixels with lround, so it can be compared with the integer
// centres of widgets placed there.
CL_Point FacePoint(const CGameClientView& view, std::uint16_t seat)
{
    const CL_Pointf face = view.GetSeatPoint(SeatPoint::UserFace, seat);
    return {static_cast<int>(std::lround(face.x)), static_cast<int>(std::lround(face.y))};
}

// A dialog's button, wherever it lies on the table.
CL_Point OnTable(const CL_GUIComponent& component)
{
    // Window geometry is in the window's coordinates rather than the parent's, so the centre is a
    // point bed.Click can hit even for a button nested inside a dialog.
    const CL_Rect box = component.get_window_geometry();
    // Integer halves truncate: a box 75 wide at left 100 gives x 137.
    return {box.left + box.get_width() / 2, box.top + box.get_height() / 2};
}

// Ticks the view as the frame tick does, every 10 ms.
void Tick(TableViewBed& bed, int milliseconds)
{
    // Steps are whole 10 ms ticks, and a remainder still costs a full tick: 5 ms runs one step,
    // and 1270 ms runs 127.
    for (int elapsed = 0; elapsed < milliseconds; elapsed += 10) {
        // The bed's clock moves before Update, so during Update it already shows the ticked time.
        bed.clock.advance(10);
        bed.view.Update(10);
    }
}

// Each test gets a freshly built view, outside replay mode.
class TableAnimations : public testing::Test {
protected:
    // Members are built in declaration order, so review must stay before bed for the mode to be in
    // place when the bed builds the view.
    ReviewMode review{false};
    TableViewBed bed;
    // A reference into bed, valid because bed is declared and built before it.
    CGameClientView& view = bed.view;
};

TEST_F(TableAnimations, TheTableMakesItsSeatAndPlayAnimationsAndDialogsHidden)
{
    for (Screen screen : {Screen::TrusteeAnimation0, Screen::TrusteeAnimation3, Screen::WaitAnimation,
                          Screen::TractorAnimation}) {
        // Each animation already holds its sprite but is hidden until played.
        const CLE_AniFrame* animation = view.GetAnimation(screen);
        ASSERT_NE(animation, nullptr);
        EXPECT_TRUE(animation->HasSprite());
        EXPECT_FALSE(animation->is_visible());
    }
    for (Screen screen : {Screen::Prompt, Screen::QrCodeDlg, Screen::VoiceDlg}) {
        ASSERT_NE(view.GetScreen(screen), nullptr);
        EXPECT_FALSE(view.GetScreen(screen)->is_visible());
    }
    // The quick phrase dialog starts with eight phrases.
    EXPECT_EQ(view.GetPhraseDialog()->GetPhraseCount(), 8u);
    // Outside replay mode the options and signal cards wait for their first use.
    EXPECT_EQ(view.GetSetupDlg(), nullptr);
    EXPECT_EQ(view.GetSignalCardDlg(), nullptr);
    // Gift animations are made by the first gift played; later tests fetch them only after a Play
    // call.
    EXPECT_EQ(view.GetGiftAnimations(), nullptr);
}

TEST(TableAnimationsInReplay, TheFourHiddenDialogsExistFromTheStart)
{
    // Declared before the bed, so the view is built in replay mode.
    ReviewMode review(true);
    TableViewBed bed;
    for (Screen screen : {Screen::SetupDlg, Screen::SignalCardDlg, Screen::HistoryScoreDlg, Screen::EndDlg}) {
        CL_GUIComponent* dialog = bed.view.GetScreen(screen);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->is_visible());
    }
    // CreateEndDlg on a dialog that already exists still reports success.
    EXPECT_TRUE(bed.view.CreateEndDlg());
    // The certificate is not among the dialogs made up front, and GetScreen does not make it.
    EXPECT_EQ(bed.view.GetScreen(Screen::MatchRewardDlg), nullptr);
}

// One on-demand dialog: the screen slot it fills and the function that makes it.
struct CreatorCase {
    const char* name;
    Screen screen;
    // A plain function, not a member pointer: GCC 12's UBSan build miscompiles the call
    // through a member pointer into a call on a wrong object.
    bool (*create)(CGameClientView&);
    // How far above the table's centre the new dialog sits.
    int raise;
};

// Mixes the parameter interface into the fixture, so each case gets its own freshly built view.
class DialogCreators : public TableAnimations, public testing::WithParamInterface<CreatorCase> {};

TEST_P(DialogCreators, MakeTheirDialogOnceHiddenAndCentredAndLeaveItAloneAfter)
{
    const CreatorCase& c = GetParam();
    // Outside replay mode the slot starts empty.
    EXPECT_EQ(view.GetScreen(c.screen), nullptr);
    ASSERT_TRUE(c.create(view));
    CL_GUIComponent* dialog = view.GetScreen(c.screen);
    ASSERT_NE(dialog, nullptr);
    // The new dialog is centred on the root, raised by raise: a root of 800 x 600 with a raise of
    // 60 gives a centre of (400, 240).
    EXPECT_EQ(Centre(*dialog), CL_Point(bed.Root().get_width() / 2, bed.Root().get_height() / 2 - c.raise));
    EXPECT_FALSE(dialog->is_visible());
    // Moving the dialog to (5, 5) lets the second create call show that it neither replaces nor
    // repositions an existing dialog.
    dialog->set_geometry(CL_Rect(CL_Point(5, 5), dialog->get_size()));
    EXPECT_TRUE(c.create(view));
    EXPECT_EQ(view.GetScreen(c.screen), dialog);
    EXPECT_EQ(dialog->get_geometry().get_top_left(), CL_Point(5, 5));
    EXPECT_FALSE(dialog->is_visible());
}

// The options and signal cards sit on the centre, the history 60 above it and the settlement 100
// above it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogCreators,
    testing::Values(
        CreatorCase{"Options", Screen::SetupDlg, [](CGameClientView& v) { return v.CreateSetupDlg(); }, 0},
        CreatorCase{"SignalCards", Screen::SignalCardDlg, [](CGameClientView& v) { return v.CreateSignalCardDlg(); }, 0},
        CreatorCase{"History", Screen::HistoryScoreDlg, [](CGameClientView& v) { return v.CreateHistoryScoreDlg(); }, 60},
        CreatorCase{"Settlement", Screen::EndDlg, [](CGameClientView& v) { return v.CreateEndDlg(); }, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// The history's raise lasts until the next layout centres it like the options.
TEST_F(TableAnimations, TheNextLayoutPutsTheHistoryOnTheCentreAndTheSettlementAbove)
{
    ASSERT_TRUE(view.CreateHistoryScoreDlg());
    ASSERT_TRUE(view.CreateEndDlg());
    // The resize runs the view's layout over the dialogs that already exist.
    bed.ResizeMainWindow(1100, 760);
    const CL_Point centre(bed.Root().get_width() / 2, bed.Root().get_height() / 2);
    // After the layout the history has lost its 60 pixel raise, while the settlement keeps its
    // 100.
    EXPECT_EQ(Centre(*view.GetScreen(Screen::HistoryScoreDlg)), centre);
    EXPECT_EQ(Centre(*view.GetScreen(Screen::EndDlg)), centre - CL_Point(0, 100));
}

TEST_F(TableAnimations, TheSettlementsCloseReachesTheGameDialog)
{
    ASSERT_TRUE(view.CreateEndDlg());
    // GetEndDlg returns a base type; the cast proves the dialog is a CLE_EndDlg before OnOk is
    // called on it.
    auto* settlement = dynamic_cast<CLE_EndDlg*>(view.GetEndDlg());
    ASSERT_NE(settlement, nullptr);
    settlement->set_visible(true);
    settlement->OnOk();
    EXPECT_FALSE(settlement->is_visible());
    // Closing hides the dialog and posts WM_END_DLG_CLOSED with zero parameters; Take returns the
    // posted messages and empties the log.
    EXPECT_EQ(bed.log.Take(), (std::vector<WindowMessage>{{WM_END_DLG_CLOSED, 0, 0}}));
}

// The certificate is made once, centred and not hidden: its caller fills and shows it.
TEST_F(TableAnimations, TheCertificateIsMadeOnceCentredOnTheTable)
{
    // The first call makes the certificate, with its background in place.
    CLE_MatchRewardDlg* certificate = view.GetMatchRewardDlg();
    ASSERT_NE(certificate, nullptr);
    EXPECT_TRUE(certificate->HasBackground());
    EXPECT_EQ(Centre(*certificate), CL_Point(bed.Root().get_width() / 2, bed.Root().get_height() / 2));
    certificate->set_geometry(CL_Rect(CL_Point(5, 5), certificate->get_size()));
    // Later calls return the same dialog and leave it where it was moved.
    EXPECT_EQ(view.GetMatchRewardDlg(), certificate);
    EXPECT_EQ(certificate->get_geometry().get_top_left(), CL_Point(5, 5));
}

// Sharing puts the certificate on the clipboard and saves it where the player names a new
// file in the save dialog.
TEST_F(TableAnimations, TheCertificatesShareSavesANewBitmapFile)
{
    CLE_MatchRewardDlg* certificate = view.GetMatchRewardDlg();
    certificate->SetReward("小明", 1, 0, "参赛纪念");
    certificate->ShowReward(0);
    bed.Frame();
    testing_support::TempFolder folder;
    const std::filesystem::path chosen = folder.Path() / "奖状";
    // SaveAsBitmap blocks in the file dialog's modal loop; the zero-delay timer runs inside that
    // loop, finds the active modal dialog, names the file and accepts it, so the test does not
    // hang.
    QTimer::singleShot(0, [&chosen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // An assertion in the lambda returns from the lambda only; the test goes on and fails at
        // the file check below.
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(QString::fromStdString(chosen.string()));
        static_cast<QDialog*>(dialog)->accept();
    });
    certificate->SaveAsBitmap();
    // The chosen name has no extension, and the saved file gets .bmp added to it.
    const std::filesystem::path saved = folder.Path() / "奖状.bmp";
    ASSERT_TRUE(std::filesystem::is_regular_file(saved));
    const QImage picture(QString::fromStdString(saved.string()));
    // The saved picture and the clipboard image both have the certificate's own size.
    EXPECT_EQ(picture.size(), QSize(certificate->get_width(), certificate->get_height()));
    EXPECT_EQ(QApplication::clipboard()->image().size(), picture.size());
}

TEST_F(TableAnimations, TheTractorPlaysBesideTheSeatsCardsAndHidesAtItsEnd)
{
    struct Case {
        std::uint16_t seat;
        CL_Point offset;
    };
    // Offsets from each seat's rounded played-card point: all 40 below, with seat 1 60 to the
    // right and seat 3 60 to the left.
    for (const Case c : {Case{0, {0, 40}}, Case{1, {60, 40}}, Case{2, {0, 40}}, Case{3, {-60, 40}}}) {
        // There is one tractor animation; each call moves it to the new seat and it stays visible.
        ASSERT_TRUE(view.PlayTractorAnimation(c.seat));
        CLE_AniFrame* tractor = view.GetAnimation(Screen::TractorAnimation);
        const CL_Pointf played = view.GetSeatPoint(SeatPoint::OutCard, c.seat);
        const CL_Point expected = CL_Point(static_cast<int>(std::lround(played.x)),
                                           static_cast<int>(std::lround(played.y))) + c.offset;
        EXPECT_EQ(Centre(*tractor), expected) << c.seat;
        EXPECT_TRUE(tractor->is_visible());
    }
    // Sixteen frames of 80 ms.
    Tick(bed, 1270);
    EXPECT_TRUE(view.GetAnimation(Screen::TractorAnimation)->is_visible());
    Tick(bed, 10);
    EXPECT_FALSE(view.GetAnimation(Screen::TractorAnimation)->is_visible());
    // Seat 4 is beyond the four seats, so nothing is played and the call fails.
    EXPECT_FALSE(view.PlayTractorAnimation(4));
}

TEST_F(TableAnimations, WithAnimationsOffNeitherTractorNorScoresStart)
{
    // The animation switch is a shared singleton; the checks below are EXPECTs so the reset at the
    // end always runs, and the switch is on again for later tests.
    CTableModeFlags::Instance().SetPlayAnimation(0);
    EXPECT_FALSE(view.PlayTractorAnimation(1));
    EXPECT_FALSE(view.ShowFloatScore(1, 20));
    // A refused score adds no transient item.
    EXPECT_EQ(view.GetTransientCount(), 0u);
    CTableModeFlags::Instance().SetPlayAnimation(1);
}

TEST_F(TableAnimations, AFloatingScoreRisesFromTheSeatAndIsDeletedWhenFaded)
{
    // Each floating score is one transient item, and negative scores are accepted.
    ASSERT_TRUE(view.ShowFloatScore(3, -15));
    ASSERT_TRUE(view.ShowFloatScore(0, 5));
    EXPECT_EQ(view.GetTransientCount(), 2u);
    // Both scores started on the same tick, so both last past 450 ms and both are deleted by 460
    // ms.
    Tick(bed, 450);
    EXPECT_EQ(view.GetTransientCount(), 2u);
    Tick(bed, 10);
    EXPECT_EQ(view.GetTransientCount(), 0u);
}

TEST_F(TableAnimations, StopAllAnimationsHidesEveryAnimationAndDropsTheScores)
{
    // Plays something of each kind, the trustee animation included, before stopping them all at
    // once.
    view.PlayTractorAnimation(0);
    view.ShowFloatScore(2, 10);
    view.PlayGainedRewardAnimation();
    view.PlayFlowerAnimation(1, 3);
    view.PlayThrowEggAnimation(2, 0);
    view.SetUserTrustee(1, 1, 0);
    view.StopAllAnimations();
    EXPECT_EQ(view.GetTransientCount(), 0u);
    EXPECT_FALSE(view.GetAnimation(Screen::TractorAnimation)->is_visible());
    EXPECT_FALSE(view.GetAnimation(Screen::TrusteeAnimation1)->is_visible());
    // Every gift kind played above is hidden as well, not only the view's own animations.
    for (Kind kind : {Kind::Reward, Kind::Flower, Kind::FlyingEgg})
        EXPECT_FALSE(view.GetGiftAnimations()->Get(kind)->is_visible());
}

// A seat's trustee animation (four frames of 260 ms) switched on again starts from its
// first frame, not where it was when it was switched off.
TEST_F(TableAnimations, ATrusteeAnimationSwitchedOnAgainStartsFromItsFirstFrame)
{
    const CLE_AniFrame* trustee = view.GetAnimation(Screen::TrusteeAnimation1);
    ASSERT_NE(trustee, nullptr);
    // Trusteeship switched on for seat 1 shows its animation at once.
    view.SetUserTrustee(1, 1, 0);
    EXPECT_TRUE(trustee->is_visible());
    // 600 ms is past the first 260 ms frame, so the sprite has moved on before it is switched off.
    Tick(bed, 600);
    ASSERT_GT(trustee->GetSprite().get_current_frame(), 0);
    view.SetUserTrustee(1, 0, 0);
    EXPECT_FALSE(trustee->is_visible());
    // Time that passes while hidden must not carry over into the restart.
    Tick(bed, 400);
    view.SetUserTrustee(1, 1, 0);
    EXPECT_TRUE(trustee->is_visible());
    EXPECT_EQ(trustee->GetSprite().get_current_frame(), 0);
    // The frame changes only when a full 260 ms has passed: still 0 after 250 ms, 1 after 260 ms.
    Tick(bed, 250);
    EXPECT_EQ(trustee->GetSprite().get_current_frame(), 0);
    Tick(bed, 10);
    EXPECT_EQ(trustee->GetSprite().get_current_frame(), 1);
}

// Gifts --------------------------------------------------------------------------------

TEST_F(TableAnimations, FireworksBurstAtThreeFixedPlacesWhoeverGaveThem)
{
    // The first call makes all three bursts at their fixed centres whatever seats are passed; they
    // stay hidden and take no input.
    EXPECT_TRUE(view.PlayFireworks(1, 3, 0, 1));
    GiftAnimations* gifts = view.GetGiftAnimations();
    const std::pair<Kind, CL_Point> bursts[] = {
        {Kind::Firework1, {300, 300}}, {Kind::Firework2, {400, 250}}, {Kind::Firework3, {550, 400}}};
    for (const auto& [kind, centre] : bursts) {
        ASSERT_NE(gifts->Get(kind), nullptr);
        EXPECT_EQ(Centre(*gifts->Get(kind)), centre);
        EXPECT_FALSE(gifts->Get(kind)->is_visible());
        EXPECT_FALSE(gifts->Get(kind)->get_accept_input_msg());
    }
    // With a third argument of 2, only the second burst shows and the first stays hidden.
    EXPECT_TRUE(view.PlayFireworks(0, 0, 2, 0));
    EXPECT_FALSE(gifts->Get(Kind::Firework1)->is_visible());
    EXPECT_TRUE(gifts->Get(Kind::Firework2)->is_visible());
    // With 7 the call still succeeds, but the third burst does not show.
    EXPECT_TRUE(view.PlayFireworks(0, 0, 7, 0));
    EXPECT_FALSE(gifts->Get(Kind::Firework3)->is_visible());
}

TEST_F(TableAnimations, FlowersAndLoveAppearAtTheReceiversFace)
{
    // Seats 0 and 2 as senders give the same places: only the receiver's face counts, and love
    // sits 10 pixels right of it.
    for (std::uint16_t sender : {0, 2}) {
        ASSERT_TRUE(view.PlayFlowerAnimation(sender, 1));
        ASSERT_TRUE(view.PlayLoveAnimation(sender, 3));
        EXPECT_EQ(Centre(*view.GetGiftAnimations()->Get(Kind::Flower)), FacePoint(view, 1));
        EXPECT_EQ(Centre(*view.GetGiftAnimations()->Get(Kind::Love)), FacePoint(view, 3) + CL_Point(10, 0));
    }
    EXPECT_TRUE(view.GetGiftAnimations()->Get(Kind::Love)->is_visible());
}

TEST_F(TableAnimations, AnEggAtTheOwnSeatLandsOnTheOwnFaceWithoutFlying)
{
    // With these seats the egg shows straight on seat 2's face; neither the flying egg nor its
    // splash appears.
    ASSERT_TRUE(view.PlayThrowEggAnimation(0, 2));
    GiftAnimations* gifts = view.GetGiftAnimations();
    EXPECT_TRUE(gifts->Get(Kind::EggOnOwnFace)->is_visible());
    EXPECT_EQ(Centre(*gifts->Get(Kind::EggOnOwnFace)), FacePoint(view, 2));
    EXPECT_FALSE(gifts->Get(Kind::FlyingEgg)->is_visible());
    EXPECT_FALSE(gifts->Get(Kind::EggSplash)->is_visible());
}

TEST_F(TableAnimations, AnEggFliesFromFaceToFaceThenSplashesBelowTheReceiversFace)
{
    ASSERT_TRUE(view.PlayThrowEggAnimation(2, 0));
    GiftAnimations* gifts = view.GetGiftAnimations();
    CLE_AniFrame* egg = gifts->Get(Kind::FlyingEgg);
    EXPECT_TRUE(egg->is_visible());
    const CL_Point from = FacePoint(view, 2);
    // The target top-left puts the egg's bottom centre on the receiver's face: half its width to
    // the left, its full height above.
    const CL_Point to = FacePoint(view, 0) - CL_Point(egg->get_width() / 2, egg->get_height());
    const int steps = gifts->GetEggMover()->GetSteps();
    // Steps are the straight distance divided by 50, truncated: a distance of 260 pixels gives 5
    // steps.
    EXPECT_EQ(steps, static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / 50.0));
    // The first tick starts the flight; the splash waits for its end.
    view.Update(10);
    EXPECT_FALSE(gifts->Get(Kind::EggSplash)->is_visible());
    for (int tick = 1; tick < steps; ++tick)
        view.Update(10);
    // After steps ticks the egg sits exactly on its target.
    EXPECT_EQ(egg->get_geometry().get_top_left(), to);
    // One hold at the end, then the splash.
    view.Update(10);
    EXPECT_TRUE(egg->is_visible());
    // The tick after the hold hides the egg and shows the splash 20 pixels below the receiver's
    // face.
    view.Update(10);
    EXPECT_FALSE(egg->is_visible());
    EXPECT_TRUE(gifts->Get(Kind::EggSplash)->is_visible());
    EXPECT_EQ(Centre(*gifts->Get(Kind::EggSplash)), FacePoint(view, 0) + CL_Point(0, 20));
}

TEST_F(TableAnimations, TheRewardPlaysAtItsFixedPlaceAndLetsClicksThrough)
{
    ASSERT_TRUE(view.PlayGainedRewardAnimation());
    CLE_AniFrame* reward = view.GetGiftAnimations()->Get(Kind::Reward);
    // The reward is centred at (400, 350) on this table.
    EXPECT_EQ(Centre(*reward), CL_Point(400, 350));
    EXPECT_TRUE(reward->is_visible());
    // The hit test does not return the reward, so clicks at its centre reach whatever lies beneath
    // it.
    EXPECT_NE(bed.Root().get_msg_component_at(CL_Point(400, 350)), reward);
}

// Dialogs answering the game dialog -----------------------------------------------------

TEST_F(TableAnimations, ThePhraseButtonOpensTheQuickPhrasesAndAChoiceIsPosted)
{
    // The voice button opens the quick phrase dialog.
    bed.Click(Centre(*view.GetButton(CGameClientView::Button::Voice)));
    CLE_SndDlg* phrases = view.GetPhraseDialog();
    ASSERT_TRUE(phrases->is_visible());
    // GetRowPoint is relative to the dialog; the extra (30, -6) lands inside row 2, and the
    // pointer moves there before it is released.
    const CL_Point row = phrases->get_geometry().get_top_left() + phrases->GetRowPoint(2) + CL_Point(30, -6);
    bed.Pointer(CL_InputEvent::pointer_moved, row);
    bed.Pointer(CL_InputEvent::released, row);
    EXPECT_FALSE(phrases->is_visible());
    // The chosen row's index travels as the first message parameter.
    EXPECT_EQ(bed.log.Take(), (std::vector<WindowMessage>{{WM_PHRASE_CHOSEN, 2, 0}}));
}

TEST_F(TableAnimations, TheOptionsPostAChangeOnlyWhenSomethingChanged)
{
    ASSERT_TRUE(view.CreateSetupDlg());
    CLE_SetupDlg* options = view.GetSetupDlg();
    // Options shown and accepted unchanged post nothing.
    options->ShowOptions({1, 1, 1, 1});
    bed.Click(OnTable(*options->GetOkButton()));
    EXPECT_TRUE(bed.log.Take().empty());
    options->ShowOptions({1, 1, 1, 1});
    // Turning sound off and accepting posts WM_SETUP_CHANGED and plays the disable sound.
    bed.Click(OnTable(*options->GetRadio(CLE_SetupDlg::Sound, false)));
    bed.Click(OnTable(*options->GetOkButton()));
    EXPECT_EQ(bed.log.Take(), (std::vector<WindowMessage>{{WM_SETUP_CHANGED, 0, 0}}));
    EXPECT_EQ(bed.sounds.names, std::vector<std::string>{"disable"});
}

TEST_F(TableAnimations, TheSignalCardsArePostedWithTheDialogsRow)
{
    ASSERT_TRUE(view.CreateSignalCardDlg());
    CLE_SignalCardDlg* signal = view.GetSignalCardDlg();
    // Shown with no cards at all, the dialog still posts when OK is pressed.
    signal->ShowCards(nullptr, 0);
    bed.Click(OnTable(*signal->GetOkButton()));
    EXPECT_EQ(bed.log.Take(), (std::vector<WindowMessage>{
                                  {WM_SIGNAL_CARD_CHOSEN, reinterpret_cast<std::uintptr_t>(signal->GetCardRow()), 0}}));
    EXPECT_FALSE(signal->is_visible());
}

TEST_F(TableAnimations, TheQrCodeButtonTogglesItsPopUp)
{
    CL_GUIComponent* qrCode = view.GetScreen(Screen::QrCodeDlg);
    // The same button opens the pop-up on the first click and closes it on the second.
    bed.Click(Centre(*view.GetButton(CGameClientView::Button::QrCode)));
    EXPECT_TRUE(qrCode->is_visible());
    bed.Click(Centre(*view.GetButton(CGameClientView::Button::QrCode)));
    EXPECT_FALSE(qrCode->is_visible());
}

} // namespace

// The match information band ------------------------------------------------------------

// The band stands by the table's middle, from 51 above its centre to 254 below it.
TEST_F(TableAnimations, TheMatchBandLiesOverTheCardRowsAcrossTheTableAndLetsTheHandBeClicked)
{
    // The band exists from the start, fills its own screen slot, is visible and has this message
    // colour.
    CLE_MatchInfoPrompt* band = view.GetMatchInfoPrompt();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(view.GetScreen(Screen::MatchInfoPrompt), band);
    EXPECT_TRUE(band->is_visible());
    EXPECT_EQ(band->GetMessageColor(), CL_Color(85, 195, 245, 255));
    // The resize is laid out through the event loop, so events are processed before the geometry
    // is read.
    view.Resize(QRect(0, 0, 770, 678));
    QCoreApplication::processEvents();
    // The view's centre is 339 high: 339 - 51 = 288 and 339 + 254 = 593, across the full 770
    // width.
    EXPECT_EQ(band->get_geometry(), CL_Rect(0, 288, 770, 593));
    const auto& children = bed.Root().get_child_components();
    const auto at = [&children](const CL_GUIComponent* component) {
        return std::find(children.begin(), children.end(), component) - children.begin();
    };
    // In the root's child list the band comes after the concealed cards and before the Start
    // button, so it lies between them in the stacking.
    EXPECT_GT(at(band), at(view.GetConcealCards()));
    EXPECT_LT(at(band), at(view.GetButton(CGameClientView::Button::Start)));

    // The own hand under the band still takes its clicks.
    CLE_GameCard_SS* hand = view.GetHandCards(CGameClientView::OwnSeat);
    const CardByte cards[] = {0x11, 0x12, 0x13};
    hand->SetCardData(cards, 3);
    band->ShowRoundInfo(0, 0);
    const CL_Rect box = hand->get_geometry();
    // A precondition: unless the hand's corner lies inside the band, the hit test below would
    // prove nothing.
    ASSERT_TRUE(band->get_geometry().contains(CL_Point(box.left + 5, box.top + 5))) << box.top << " " << box.bottom;
    // The hit test still finds the hand there, not the band.
    EXPECT_EQ(bed.Root().get_msg_component_at(CL_Point(box.left + 5, box.top + 5)), hand);

    view.Resize(QRect(0, 0, 1678, 1038));
    QCoreApplication::processEvents();
    // At 1038 high the centre is 519: 519 - 51 = 468 and 519 + 254 = 773.
    EXPECT_EQ(band->get_geometry(), CL_Rect(0, 468, 1678, 773));
}

// The match band's buttons in the views of a 1024 x 720 window and of the least window of the
// big layout, 1440 x 838 (left of the side panel and inside the frame): clear of the own hand
// holding the most cards a hand holds, all raised, and of the ink of the band's lines, in every
// state that shows a button and under the match's opening message (no text under a button or
// within 2 pixels of it). The band and its buttons keep their places to the table's centre, so
// larger views show the same.
TEST_F(TableAnimations, TheMatchBandsButtonsCoverNeitherItsLinesNorTheOwnHandAtBothSizes)
{
    // The main window's size and the size of the view laid out inside it.
    struct Size {
        int windowWidth;
        int windowHeight;
        int viewWidth;
        int viewHeight;
    };
    // One state of the band: match mode, the own user's flags, the count passed to ShowRoundInfo
    // and an optional opening message.
    struct Panel {
        const char* name;
        std::uint32_t mode;
        std::uint32_t flags;
        std::int32_t unfinished;
        const char* message;
    };
    const Panel panels[] = {
        {"team, hands", MatchConfig::ModeTeam, MATCH_USER_PLAYING, 9, nullptr},
        {"team, rounds", MatchConfig::ModeTeam, MATCH_USER_WAITING, 9, nullptr},
        {"team, finished", MatchConfig::ModeTeam, MATCH_USER_OUT, 0, nullptr},
        {"staged, hands", MatchConfig::ModeStaged, MATCH_USER_PLAYING, 9, nullptr},
        {"staged, finished", MatchConfig::ModeStaged, MATCH_USER_OUT, 0, nullptr},
        {"opening message", MatchConfig::ModeStaged, MATCH_USER_PLAYING, 9,
         "比赛开始\n当前阶段: 淘汰赛\n赛制: 打立出局\n淘汰积分: 1200"},
    };
    // The panel's and the message's text colours.
    const CL_Color inks[] = {{255, 255, 50}, {190, 255, 237}, {255, 255, 0}, {85, 195, 245}};
    // The own user and its team are registered in the global match state; both are cleared again
    // at the end.
    testing_support::FakeMatchUserItem own(7, "小明");
    own.teamId = 70001;
    own.matchScore.lWinCount = 6;
    GetOrCreateMatchGameTeam(own.teamId);
    // The match status and rank fill the global match information the band reads its text from.
    MatchStatusBlock status;
    status.ruleKind = 1;
    status.ruleDuration = 1800;
    status.promotedCount = 24;
    status.cutOffCount = 36;
    GetMatchInfo().SetMatchStatus(status);
    GetMatchInfo().SetOwnRank(15);

    CLE_MatchInfoPrompt* band = view.GetMatchInfoPrompt();
    CLE_GameCard_SS* hand = view.GetHandCards(CGameClientView::OwnSeat);
    std::vector<CardByte> cards;
    // Thirty-three distinct bytes in runs of 13: indexes 0 to 12 give 0x11 to 0x1D, 13 to 25 give
    // 0x21 to 0x2D, and 26 to 32 give 0x31 to 0x37.
    for (int index = 0; index < 33; ++index)
        cards.push_back(static_cast<CardByte>(0x10 * (1 + index / 13) + 1 + index % 13));
    for (const Size size : {Size{1024, 720, 770, 678}, Size{1440, 838, 1186, 796}}) {
        bed.ResizeMainWindow(size.windowWidth, size.windowHeight);
        view.Resize(QRect(0, 0, size.viewWidth, size.viewHeight));
        QCoreApplication::processEvents();
        ASSERT_EQ(bed.Root().get_width(), size.viewWidth);
        hand->SetCardData(cards.data(), static_cast<unsigned short>(cards.size()));
        // Raising every card makes the hand's box reach as high as it can.
        hand->ShootAllCard(true);
        const CL_Rect cardsBox = hand->get_window_geometry();
        // Guards that the cards were laid out; an empty hand would overlap nothing.
        ASSERT_GT(cardsBox.get_width(), 600) << size.viewWidth;
        for (CLE_ImageButton* button : {band->GetDetailsButton(), band->GetRankButton()}) {
            const CL_Rect box = button->get_window_geometry();
            EXPECT_FALSE(box.is_overlapped(cardsBox)) << size.viewWidth << ": the button ends at " << box.bottom
                                                      << ", the hand starts at " << cardsBox.top;
        }
        // The hand is emptied so its cards cannot count as ink in the scans below.
        hand->SetCardData(nullptr, 0);

        for (const Panel& panel : panels) {
            MatchConfig config;
            config.mode = panel.mode;
            GetMatchInfo().SetMatchConfig(config);
            own.flags = panel.flags;
            band->SetMatchUser(&own);
            band->ShowRoundInfo(1250, panel.unfinished);
            if (panel.message != nullptr) {
                // The 600 ms of ticks let the message finish sliding in before the frame is read.
                band->ShowMessage(panel.message, 0, CLE_MatchInfoPrompt::FromBottom, 0, 5);
                Tick(bed, 600);
            }
            int shown = 0;
            for (CLE_ImageButton* button : {band->GetDetailsButton(), band->GetRankButton()}) {
                if (!button->is_visible())
                    continue;
                ++shown;
                const CL_Rect box = button->get_window_geometry();
                EXPECT_TRUE(band->get_window_geometry().contains(box.get_top_left()) &&
                            band->get_window_geometry().contains(CL_Point(box.right - 1, box.bottom - 1)))
                    << size.viewWidth << ", " << panel.name << ": the button lies inside the band";
                // The button out of the way, the ink under and around it.
                button->set_visible(false, false);
                // The frame is drawn with the button hidden, so only what lies under it is
                // scanned.
                const QImage& frame = bed.Frame();
                int ink = 0;
                // Scans the button's box grown by 2 pixels on each side; a pixel counts when every
                // channel is within 24 of an ink, so (240, 240, 60) matches (255, 255, 50).
                for (int y = box.top - 2; y < box.bottom + 2; ++y) {
                    for (int x = box.left - 2; x < box.right + 2; ++x) {
                        const QRgb pixel = frame.pixel(x, y);
                        for (const CL_Color& colour : inks)
                            ink += std::abs(qRed(pixel) - colour.get_red()) <= 24 &&
                                   std::abs(qGreen(pixel) - colour.get_green()) <= 24 &&
                                   std::abs(qBlue(pixel) - colour.get_blue()) <= 24;
                    }
                }
                button->set_visible(true, false);
                EXPECT_EQ(ink, 0) << size.viewWidth << ", " << panel.name;
            }
            // Every panel shows at least one of the two buttons, so no state passes without a
            // check.
            EXPECT_GT(shown, 0) << panel.name;
        }
        // The band is hidden before the next size is laid out.
        band->Hide();
    }
    // Resets the match state shared with other tests.
    band->SetMatchUser(nullptr);
    GetMatchTeamMap().clear();
    DestroyMatchInfo();
}

TEST_F(TableAnimations, TheFrameTickSlidesTheMatchMessageAndWakesForItsEnd)
{
    CLE_MatchInfoPrompt* band = view.GetMatchInfoPrompt();
    // Shows a 10000 ms message that slides in from the bottom.
    band->ShowMessage("比赛开始", 10000, CLE_MatchInfoPrompt::FromBottom, 0, 5);
    // While the message slides, the tick asks to be woken at once.
    EXPECT_EQ(view.TickSleepMs(), 0u);
    Tick(bed, 510);
    // After 510 ms the slide is over and the message sits at its home place.
    EXPECT_EQ(band->GetMessageRect().get_top_left(), CL_Point(0, 0));
    bed.Frame();
    // Once still, the tick sleeps until the message's time runs out.
    EXPECT_EQ(view.TickSleepMs(), 10000u);
    Tick(bed, 10000);
    EXPECT_FALSE(band->is_visible());
    bed.Frame();
    // With the band hidden there is nothing to wake for, so the sleep is longer than any message
    // time.
    EXPECT_GT(view.TickSleepMs(), 10000u) << "nothing left to wake for";
}

TEST_F(TableAnimations, TheMatchBandsButtonsPostTheirMessagesToTheGameDialog)
{
    CLE_MatchInfoPrompt* band = view.GetMatchInfoPrompt();
    // The handlers post WM_MATCH_DETAILS and WM_RANK_QUERY in the order they are called, with zero
    // parameters.
    band->OnMatchDetails();
    band->OnRankQuery();
    EXPECT_EQ(bed.log.Take(), (std::vector<WindowMessage>{{WM_MATCH_DETAILS, 0, 0}, {WM_RANK_QUERY, 0, 0}}));
}

// The band's shade lies over the cards played under it, as over the felt.
TEST_F(TableAnimations, TheMatchBandShadesThePlayedCardsUnderIt)
{
    // Seat 3's played cards are shown before the band, so the pixel read first is unshaded.
    CLE_GameCards* played = view.GetOutCards(3);
    const CardByte cards[] = {0x48, 0x48, 0x45, 0x45};
    played->SetCardData(cards, 4);
    played->set_visible(true);
    bed.Frame();
    const CL_Rect box = played->get_window_geometry();
    // A point 10 pixels in from the right and 20 up from the bottom, inside the cards.
    const CL_Point inside(box.left + box.get_width() - 10, box.bottom - 20);
    const QRgb before = bed.Pixel(inside.x, inside.y);
    view.GetMatchInfoPrompt()->ShowRoundInfo(0, 0);
    // A precondition: the point must lie under the band for the shade check to mean anything.
    ASSERT_TRUE(view.GetMatchInfoPrompt()->get_window_geometry().contains(inside)) << box.top << " " << box.bottom;
    const QRgb after = bed.Pixel(inside.x, inside.y);
    // The band's shade lowers the red channel at that point.
    EXPECT_LT(qRed(after), qRed(before)) << std::hex << before << " " << after;
    // Redrawing only the row keeps the shaded value, so the row is not painted over the band.
    played->request_repaint();
    EXPECT_EQ(bed.Pixel(inside.x, inside.y), after) << "the row drawn again alone";
    played->request_repaint();
    EXPECT_EQ(bed.Pixel(inside.x, inside.y), after) << "the row drawn from its picture";
}
