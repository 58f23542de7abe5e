// The table's small dialogs on the staged game folder, driven by scripted pointer and key
// input: each opens, answers through its callback and closes.
#include "view/CLE_MatchRewardDlg.h"
#include "view/CLE_Prompt.h"
#include "view/CLE_QrCodeDlg.h"
#include "view/CLE_SetupDlg.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/CLE_SndDlg.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cl/CL_RadioButton.h"
#include "core/CMatchInfo.h"
#include "tests/support/MatchRecordWriter.h"
#include "cl/CL_System.h"
#include "cl/CL_Timer.h"
#include "platform/OpenUrlInBrowser.h"
#include "tests/cl/ClTestSupport.h"
#include "tests/support/StagedTree.h"
#include "tests/widgets/WidgetTestBed.h"
#include "view/ITableSound.h"
#include "widgets/CLE_GameCards.h"
#include "widgets/CLE_HyperLink.h"
#include "widgets/CLE_ImageButton.h"

namespace {

// Records every sound call as one string, "name/gender/type" or "enable"/"disable", so a test can
// compare the whole sequence and order of calls with one vector.
struct SoundLog : ITableSound {
    void PlaySound(const std::string& name, int gender, int type) override
    {
        played.push_back(name + "/" + std::to_string(gender) + "/" + std::to_string(type));
    }
    void EnableSound(bool enable) override { played.push_back(enable ? "enable" : "disable"); }
    std::vector<std::string> played;
};

// Integer middle of the component's window box: a box with left 100 and width 51 gives x 125.
CL_Point CentreOf(const CL_GUIComponent& component)
{
    const CL_Rect box = component.get_window_geometry();
    return {box.left + box.get_width() / 2, box.top + box.get_height() / 2};
}

class OnTableDialogs : public testing::Test {
protected:
    // One staged game tree serves the whole suite; it is built before the first test and released
    // after the last.
    static void SetUpTestSuite() { tree_ = std::make_unique<testing_support::StagedTree>(); }
    static void TearDownTestSuite() { tree_.reset(); }

    // Each test points the game folder back at the staged tree, because a test may switch it
    // elsewhere (the prompt test without a picture does) and that choice would otherwise carry
    // into later tests.
    OnTableDialogs() { CL_System::set_game_folder(tree_->GameFolder()); }

    void Click(const CL_GUIComponent& component)
    {
        const CL_Point at = CentreOf(component);
        bed.Click(at.x, at.y);
    }
    // A point of a dialog, in its own coordinates, on the table.
    CL_Point OnTable(const CL_GUIComponent& dialog, CL_Point inside) const
    {
        // Adds the dialog's window top-left to a point given in dialog coordinates; a dialog whose
        // window box starts at (100, 50) maps (2, 2) to (102, 52).
        return dialog.get_window_geometry().get_top_left() + inside;
    }
    std::string GameFile(const std::string& name) const { return (tree_->GameFolder() / name).string(); }

    static std::unique_ptr<testing_support::StagedTree> tree_;
    // Timers only fire when a test advances this clock and then calls
    // CL_Timer::process_due_timers(), so countdowns move exactly as far as a test asks.
    cl_test::ManualClock clock;
    widgets_test::TableBed bed{1024, 738};
    SoundLog sound;
};

// Out-of-class definition of the static tree shared by the suite.
std::unique_ptr<testing_support::StagedTree> OnTableDialogs::tree_;

// Quick phrases --------------------------------------------------------------------------

class PhraseDialog : public OnTableDialogs {
protected:
    PhraseDialog()
    {
        // Places the dialog at (100, 50) on the table, keeping the size it gave itself.
        dialog->set_geometry(CL_Rect(CL_Point(100, 50), dialog->get_size()));
        dialog->SetSound(&sound);
        dialog->FuncPhraseSelected().set([this](int index) { chosen.push_back(index); });
        // EXPECT rather than ASSERT, since a fixture constructor cannot stop the test; a failed
        // load shows up again in the phrase count checks.
        EXPECT_TRUE(dialog->LoadPhrases(GameFile("sndstring.xml")));
        dialog->ShowDialog(true);
    }
    // Over the middle of a phrase's row.
    void HoverRow(int row)
    {
        // Row points sit on a phrase's baseline, so 40 pixels right and 5 up lands on the phrase's
        // text rather than on the gap below it.
        const CL_Point at = OnTable(*dialog, dialog->GetRowPoint(row) + CL_Point(40, -5));
        bed.Move(at.x, at.y);
    }

    // Made as a child of the bed's root; the deletion test checks that it leaves the root's child
    // list once deleted.
    CLE_SndDlg* dialog = new CLE_SndDlg(bed.root);
    std::vector<int> chosen;
};

TEST_F(PhraseDialog, TakesItsSizeAndPhrasesFromTheGameFolder)
{
    // The dialog is wider than a phrase row, so the band of rows fits inside it with room to
    // spare.
    EXPECT_GT(dialog->get_width(), CLE_SndDlg::RowWidth);
    ASSERT_EQ(dialog->GetPhraseCount(), 8u);
    EXPECT_EQ(dialog->GetPhrase(0), "大家好，很高兴见到各位！");
    // Indexes outside 0 to 7, past the end or negative, give an empty phrase.
    EXPECT_EQ(dialog->GetPhrase(8), "");
    EXPECT_EQ(dialog->GetPhrase(-1), "");
    EXPECT_TRUE(dialog->is_visible());
    // ShowDialog(true), called by the fixture, both shows the dialog and gives it keyboard focus,
    // which the Enter and Space cases below rely on.
    EXPECT_TRUE(dialog->has_focus());
}

// Each phrase, its characters as wide as the 20-pixel font is high, ends inside the dialog:
// the longest, "交个朋友吧，能告诉我联系方式吗？", is 16 characters, 320 pixels from x 15.
TEST_F(PhraseDialog, EveryPhraseEndsInsideTheDialog)
{
    const CL_Font font(bed.display.get_gc(), "宋体", CLE_SndDlg::FontHeight);
    for (int index = 0; index < static_cast<int>(dialog->GetPhraseCount()); ++index) {
        // A phrase ends at its row's x plus its measured width in the same font the dialog uses,
        // and must leave a 10-pixel margin before the right edge.
        const int end = dialog->GetRowPoint(index).x + font.get_text_size(bed.display.get_gc(), dialog->GetPhrase(index)).width;
        EXPECT_LE(end, dialog->get_width() - 10) << dialog->GetPhrase(index);
    }
    // Worked bound for the longest phrase: 15 + 320 + 10 = 345.
    EXPECT_GE(dialog->get_width(), 15 + 320 + 10);
}

// Each phrase, as the table draws it, sits between two of the background's rule lines, and
// no line runs through a phrase's strokes. The lines are the rows of the staged background
// that are lighter than the rows on either side, left of the phrases; a phrase's strokes are
// its rows holding near-white pixels.
TEST_F(PhraseDialog, EveryPhraseSitsBetweenTwoRuleLinesThatCrossNoStroke)
{
    const QImage back = QImage(QString::fromStdString(GameFile("Images/snddlg_back.png"))).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(back.isNull());
    const auto light = [](QRgb colour) { return qRed(colour) + qGreen(colour) + qBlue(colour); };
    const int count = static_cast<int>(dialog->GetPhraseCount());
    // The scan starts one font height above the first baseline, so the first phrase's strokes are
    // inside it, and ends 6 rows under the last baseline to take in strokes that drop below it.
    const int first = dialog->GetRowPoint(0).y - CLE_SndDlg::FontHeight;
    const int last = dialog->GetRowPoint(count - 1).y + 6;
    constexpr int LeftOfPhrases = 13;
    std::vector<int> lines;
    for (int y = first; y <= last; ++y) {
        const int here = light(back.pixel(LeftOfPhrases, y));
        // A rule line is a row whose red+green+blue sum beats both neighbours by more than 30:
        // rows of 300, 340 and 305 make the middle one a line.
        if (here > light(back.pixel(LeftOfPhrases, y - 1)) + 30 && here > light(back.pixel(LeftOfPhrases, y + 1)) + 30)
            lines.push_back(y);
    }
    // Only the call on the bed matters here; its pixel is thrown away before the back buffer is
    // read directly below.
    bed.Pixel(0, 0);
    const QImage& table = bed.display.get_back_buffer();
    const CL_Point corner = OnTable(*dialog, {0, 0});
    const auto strokeRow = [&](int y) {
        // Only the phrase band is searched, from the rows' x to 12 pixels short of the right edge,
        // so the dialog's border stays out of the search.
        for (int x = dialog->GetRowPoint(0).x; x < dialog->get_width() - 12; ++x) {
            const QRgb pixel = table.pixel(corner.x + x, corner.y + y);
            if (qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200)
                return true;
        }
        return false;
    };
    // The phrases' strokes, as runs of rows, from the top.
    std::vector<std::pair<int, int>> phrases;
    for (int y = first; y <= last; ++y) {
        if (!strokeRow(y))
            continue;
        // Adjacent stroke rows join one run: stroke rows 40, 41, 42 and then 60 give the runs (40,
        // 42) and (60, 60).
        if (!phrases.empty() && phrases.back().second == y - 1)
            phrases.back().second = y;
        else
            phrases.emplace_back(y, y);
    }
    // One run per phrase proves no two phrases' strokes touch; the line checks below rely on that
    // pairing.
    ASSERT_EQ(phrases.size(), static_cast<std::size_t>(count)) << "every phrase's strokes apart from the next's";
    for (const auto& run : phrases) {
        const int top = run.first;
        const int bottom = run.second;
        // Searching the lines from the bottom finds the nearest line above the run.
        const auto above = std::find_if(lines.rbegin(), lines.rend(), [top](int line) { return line < top; });
        const auto below = std::find_if(lines.begin(), lines.end(), [bottom](int line) { return line > bottom; });
        EXPECT_TRUE(above != lines.rend()) << "no line above the phrase at " << top;
        EXPECT_TRUE(below != lines.end()) << "no line below the phrase at " << top;
        EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [&](int line) { return line >= top && line <= bottom; }))
            << "a line runs through the phrase at rows " << top << " to " << bottom;
    }
}

TEST_F(PhraseDialog, TheRowUnderThePointerIsHoveredAndLeavingTheBandClearsIt)
{
    HoverRow(3);
    EXPECT_EQ(dialog->GetHoveredRow(), 3);
    // Rows end on their baseline: one pixel above the next baseline is still row 3.
    const CL_Point lastOfRow = OnTable(*dialog, dialog->GetRowPoint(4) + CL_Point(1, -1));
    bed.Move(lastOfRow.x, lastOfRow.y);
    // The move lands one pixel left-down of row 4's point, one row above its baseline, and the
    // dialog reports row 4 there.
    EXPECT_EQ(dialog->GetHoveredRow(), 4);
    const CL_Point rightOfBand = OnTable(*dialog, dialog->GetRowPoint(4) + CL_Point(CLE_SndDlg::RowWidth, -5));
    bed.Move(rightOfBand.x, rightOfBand.y);
    // A point RowWidth to the right of the row's start is off the band, and no row is hovered.
    EXPECT_EQ(dialog->GetHoveredRow(), CLE_SndDlg::NoRow);
}

struct ChoiceCase {
    const char* name;
    // Whether a row is hovered before the action; without it, Enter must do nothing.
    bool hover;
    std::function<void(widgets_test::TableBed&, CL_Point)> act;
    // Whether the action should choose row 1 and hide the dialog.
    bool chosen;
};

TEST_F(PhraseDialog, AClickEnterSpaceOrDoubleClickOnAHoveredRowChoosesAndCloses)
{
    const ChoiceCase cases[] = {
        {"left release", true, [](auto& bed, CL_Point at) { bed.Release(at.x, at.y); }, true},
        {"double click", true, [](auto& bed, CL_Point at) { bed.DoubleClick(at.x, at.y); }, true},
        {"enter", true, [](auto& bed, CL_Point) { bed.Key(CL_InputEvent::released, CL_KEY_ENTER); }, true},
        {"space", true, [](auto& bed, CL_Point) { bed.Key(CL_InputEvent::released, CL_KEY_SPACE); }, true},
        {"enter without a hovered row", false,
         [](auto& bed, CL_Point) { bed.Key(CL_InputEvent::released, CL_KEY_ENTER); }, false},
        {"right release", true, [](auto& bed, CL_Point at) { bed.Release(at.x, at.y, CL_MOUSE_RIGHT); }, false},
    };
    for (const ChoiceCase& c : cases) {
        chosen.clear();
        // Showing again is needed each round, since a choosing case has hidden the dialog.
        dialog->ShowDialog(true);
        const CL_Point away = OnTable(*dialog, {2, 2});
        // Moving to a corner of the dialog, away from every row, clears the hover left by the
        // previous case.
        bed.Move(away.x, away.y);
        if (c.hover)
            HoverRow(1);
        const CL_Point at = OnTable(*dialog, dialog->GetRowPoint(1) + CL_Point(40, -5));
        c.act(bed, at);
        EXPECT_EQ(chosen, c.chosen ? std::vector<int>{1} : std::vector<int>{}) << c.name;
        // The dialog stays open exactly when nothing was chosen.
        EXPECT_EQ(dialog->is_visible(), !c.chosen) << c.name;
    }
}

TEST_F(PhraseDialog, TheCloseButtonHidesItAndForgetsTheHoveredRow)
{
    HoverRow(2);
    Click(*dialog->GetCloseButton());
    EXPECT_FALSE(dialog->is_visible());
    EXPECT_FALSE(dialog->has_focus());
    // The hover does not survive closing, so a later Enter cannot choose the row left behind.
    EXPECT_EQ(dialog->GetHoveredRow(), CLE_SndDlg::NoRow);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(PhraseDialog, AChatLineThatIsAPhrasePlaysItsNumberedSound)
{
    EXPECT_TRUE(dialog->PlayPhraseSound(dialog->GetPhrase(1)));
    EXPECT_FALSE(dialog->PlayPhraseSound("你好"));
    EXPECT_FALSE(dialog->PlayPhraseSound(dialog->GetPhrase(1) + " "));
    // Only the exact text of phrase 1 plays, under the name "2", index plus one, with 0 for gender
    // and type; other text, or the phrase with a trailing space, plays nothing.
    EXPECT_EQ(sound.played, std::vector<std::string>{"2/0/0"});
}

// The log names each file that gave no phrases, with its reason.
TEST_F(PhraseDialog, AFileWithoutPhrasesLeavesTheDialogInert)
{
    const std::string broken = (bed.folder.Path() / "broken.xml").string();
    const std::string other = (bed.folder.Path() / "other.xml").string();
    const std::string cut = (bed.folder.Path() / "cut.xml").string();
    // A tag left open, a wrong root element, a cut-off declaration and, below, a file that does
    // not exist: each must fail to load.
    std::ofstream(broken) << "<SndStrings><String>unclosed";
    std::ofstream(other) << "<Phrases><String>hello</String></Phrases>";
    std::ofstream(cut) << "<?xml vers";
    for (const std::string& file : {broken, other, cut, (bed.folder.Path() / "missing.xml").string()}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(dialog->LoadPhrases(file)) << file;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(dialog->GetPhraseCount(), 0u);
        EXPECT_NE(log.find(file + ": "), std::string::npos) << log;
        // A path followed straight by the end of the line would be a log line without a reason.
        EXPECT_EQ(log.find(file + ": \n"), std::string::npos) << "an empty reason: " << log;
    }
    HoverRow(0);
    // With no phrases, hovering row 0 finds no row and Enter neither chooses nor closes.
    bed.Key(CL_InputEvent::released, CL_KEY_ENTER);
    EXPECT_EQ(dialog->GetHoveredRow(), CLE_SndDlg::NoRow);
    EXPECT_TRUE(dialog->is_visible());
}

TEST_F(PhraseDialog, TheOwnerMayDeleteItWhenAPhraseIsChosen)
{
    // The callback deletes the dialog from inside its own answer; afterwards the test only reads
    // chosen and the root's children, never the deleted pointer.
    dialog->FuncPhraseSelected().set([this](int index) {
        chosen.push_back(index);
        delete dialog;
    });
    HoverRow(0);
    bed.Key(CL_InputEvent::released, CL_KEY_ENTER);
    EXPECT_EQ(chosen, std::vector<int>{0});
    EXPECT_TRUE(bed.root->get_child_components().empty());
}

// Signal cards ---------------------------------------------------------------------------

class SignalCardDialog : public OnTableDialogs {
protected:
    SignalCardDialog()
    {
        dialog->set_geometry(CL_Rect(CL_Point(200, 150), dialog->get_size()));
        // Counts answers and copies the row's raised cards; GetShootCards fills at most 9, the
        // row's card count, and returns how many it wrote.
        dialog->FuncChosen().set([this](CLE_GameCards* row) {
            ++answers;
            CardByte cards[9] = {};
            const int count = row->GetShootCards(cards, 9);
            raised.assign(cards, cards + count);
        });
    }
    void ClickCard(int index)
    {
        CL_Point at;
        dialog->GetCardRow()->GetCardPos(static_cast<unsigned short>(index), at);
        // GetCardPos gives a card's place inside the row; adding the row's window top-left and an
        // offset of (5, 60) turns it into a table point the bed can click.
        const CL_Point onTable = dialog->GetCardRow()->get_window_geometry().get_top_left() + at + CL_Point(5, 60);
        bed.Click(onTable.x, onTable.y);
    }

    CLE_SignalCardDlg* dialog = new CLE_SignalCardDlg(bed.root);
    int answers = 0;
    std::vector<CardByte> raised;
};

TEST_F(SignalCardDialog, ShowsTheCurrentCardsRaisedAndAnswersWithTheRowOnOk)
{
    const CardByte current[] = {0x33, 0x3B};
    dialog->ShowCards(current, 2);
    EXPECT_TRUE(dialog->is_visible());
    EXPECT_EQ(dialog->GetCardRow()->GetCardCount(), 9);
    // The two current cards appear raised at places 1 and 7 of the nine.
    EXPECT_TRUE(dialog->GetCardRow()->IsCardShoot(1));
    EXPECT_TRUE(dialog->GetCardRow()->IsCardShoot(7));
    ClickCard(1);
    ClickCard(0);
    Click(*dialog->GetOkButton());
    EXPECT_EQ(answers, 1);
    // After clicking card 1 and then card 0, Ok hands over a row whose raised cards, in row order,
    // are these two.
    EXPECT_EQ(raised, (std::vector<CardByte>{0x32, 0x3B}));
    EXPECT_FALSE(dialog->is_visible());
}

TEST_F(SignalCardDialog, CancelOnlyCloses)
{
    // Shown with no current cards, so nothing starts raised.
    dialog->ShowCards(nullptr, 0);
    ClickCard(4);
    Click(*dialog->GetCancelButton());
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(dialog->is_visible());
    // Shown again, the row shows the cards given, not the dropped choice.
    dialog->ShowCards(nullptr, 0);
    EXPECT_EQ(dialog->GetCardRow()->GetShootCount(), 0);
}

TEST_F(SignalCardDialog, TheCardsSitAboveTheCentreAndTheLinkOpensTheRulePage)
{
    const CL_Rect row = dialog->GetCardRow()->get_geometry();
    EXPECT_EQ(row.left + row.get_width() / 2, dialog->get_width() / 2);
    // The card row is centred across the dialog and 5 pixels above its vertical centre.
    EXPECT_EQ(row.top + row.get_height() / 2, dialog->get_height() / 2 - 5);
    EXPECT_TRUE(platform::IsBrowserAddress(dialog->GetRuleLink()->GetAddress()));
    // The rule link must be an address the browser helper accepts and must end with the dialog's
    // rule page path.
    EXPECT_TRUE(dialog->GetRuleLink()->GetAddress().ends_with(CLE_SignalCardDlg::RulePagePath));
}

// Options --------------------------------------------------------------------------------

class OptionsDialog : public OnTableDialogs {
protected:
    OptionsDialog()
    {
        dialog->set_geometry(CL_Rect(CL_Point(300, 200), dialog->get_size()));
        dialog->SetSound(&sound);
        // The change report also goes into the sound log, so one vector shows whether the sound
        // was paused before the change was reported.
        dialog->FuncChanged().set([this] {
            ++changes;
            sound.played.push_back("changed");
        });
        // The values follow the order Sound, AllowLookon, AutoActivate, PlayAnimation, as the
        // radio checks in the first test confirm.
        dialog->ShowOptions({1, 1, 0, 1});
    }

    CLE_SetupDlg* dialog = new CLE_SetupDlg(bed.root);
    int changes = 0;
};

TEST_F(OptionsDialog, ShowsEachSettingOnItsOnOrOffButton)
{
    using S = CLE_SetupDlg;
    EXPECT_TRUE(dialog->is_visible());
    EXPECT_TRUE(dialog->GetRadio(S::Sound, true)->is_selected());
    EXPECT_TRUE(dialog->GetRadio(S::AllowLookon, true)->is_selected());
    EXPECT_TRUE(dialog->GetRadio(S::AutoActivate, false)->is_selected());
    EXPECT_FALSE(dialog->GetRadio(S::AutoActivate, true)->is_selected());
    EXPECT_TRUE(dialog->GetRadio(S::PlayAnimation, true)->is_selected());
    const CL_Rect off = dialog->GetRadio(S::PlayAnimation, false)->get_geometry();
    // The off button of the animation setting sits at (200, 87) inside the dialog and is 20 pixels
    // high.
    EXPECT_EQ(off.get_top_left(), CL_Point(200, 87));
    EXPECT_EQ(off.get_height(), 20);
    // The caption fits beside the mark: the radio is measured before its first paint.
    EXPECT_EQ(off.get_width(), dialog->GetRadio(S::PlayAnimation, false)->get_preferred_size().width);
    EXPECT_GT(off.get_width(), 20);
}

TEST_F(OptionsDialog, OkKeepsTheChangesPausesTheSoundFirstAndReportsOnce)
{
    Click(*dialog->GetRadio(CLE_SetupDlg::Sound, false));
    Click(*dialog->GetRadio(CLE_SetupDlg::AutoActivate, true));
    Click(*dialog->GetOkButton());
    // Sound turned off and AutoActivate turned on change {1, 1, 0, 1} into {0, 1, 1, 1}.
    EXPECT_EQ(dialog->GetSettings(), (CLE_SetupDlg::Settings{0, 1, 1, 1}));
    EXPECT_EQ(changes, 1);
    // The sound is switched off before the change is reported, and each happens once.
    EXPECT_EQ(sound.played, (std::vector<std::string>{"disable", "changed"}));
    EXPECT_FALSE(dialog->is_visible());
}

TEST_F(OptionsDialog, OkWithNothingChangedReportsNothingButCloses)
{
    Click(*dialog->GetRadio(CLE_SetupDlg::PlayAnimation, false));
    // Turning the setting off and back on ends where it began, so Ok finds no difference to
    // report.
    Click(*dialog->GetRadio(CLE_SetupDlg::PlayAnimation, true));
    Click(*dialog->GetOkButton());
    EXPECT_EQ(changes, 0);
    // No difference also means no call on the sound, not even an enable.
    EXPECT_TRUE(sound.played.empty());
    EXPECT_FALSE(dialog->is_visible());
}

TEST_F(OptionsDialog, CancelDropsTheChoices)
{
    Click(*dialog->GetRadio(CLE_SetupDlg::AllowLookon, false));
    Click(*dialog->GetCancelButton());
    // Cancel leaves the settings as they were shown.
    EXPECT_EQ(dialog->GetSettings(), (CLE_SetupDlg::Settings{1, 1, 0, 1}));
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(dialog->is_visible());
    // Shown again, the buttons show the settings, not the dropped choice.
    dialog->ShowOptions(dialog->GetSettings());
    EXPECT_TRUE(dialog->GetRadio(CLE_SetupDlg::AllowLookon, true)->is_selected());
}

// QR code and prompt ------------------------------------------------------------------------

TEST_F(OnTableDialogs, TheQrCodeCloseButtonHidesIt)
{
    auto* dialog = new CLE_QrCodeDlg(bed.root);
    // The QR dialog places its close button at (150, 2) in its own coordinates.
    EXPECT_EQ(dialog->GetCloseButton()->get_geometry().get_top_left(), CL_Point(150, 2));
    dialog->set_visible(true);
    Click(*dialog->GetCloseButton());
    EXPECT_FALSE(dialog->is_visible());
}

struct PromptCase {
    const char* name;
    std::int32_t seconds;
    // Seconds shown after each tick, -2 once hidden.
    std::vector<std::int32_t> afterTicks;
};

class PromptCountdown : public OnTableDialogs, public testing::WithParamInterface<PromptCase> {};

TEST_P(PromptCountdown, CountsDownOnceASecondFromWhenItShows)
{
    const PromptCase& c = GetParam();
    auto* prompt = new CLE_Prompt(bed.root);
    // Half a second after the prompt was made: the countdown runs from the showing.
    clock.advance(500);
    CL_Timer::process_due_timers();
    prompt->ShowPrompt("等待庄家扣底", c.seconds);
    EXPECT_TRUE(prompt->is_visible());
    std::vector<std::int32_t> shown;
    for (std::size_t tick = 0; tick < c.afterTicks.size(); ++tick) {
        const std::int32_t before = prompt->GetSeconds();
        // 999 ms must change nothing, and one more millisecond must complete exactly one tick.
        clock.advance(999);
        CL_Timer::process_due_timers();
        EXPECT_EQ(prompt->GetSeconds(), before) << "a second is not over yet";
        clock.advance(1);
        CL_Timer::process_due_timers();
        // Records -2 once hidden, since the seconds of a hidden prompt are not checked.
        shown.push_back(prompt->is_visible() ? prompt->GetSeconds() : -2);
    }
    EXPECT_EQ(shown, c.afterTicks);
    EXPECT_EQ(prompt->GetText(), "等待庄家扣底");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PromptCountdown,
    testing::Values(PromptCase{"ThreeShowsTwoOneThenHides", 3, {2, 1, -2, -2}},
                    PromptCase{"ZeroHidesOnTheNextTick", 0, {-2}},
                    PromptCase{"MinusOneStaysUntilHidden", -1, {-1, -1, -1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnTableDialogs, APromptShownAgainTakesTheNewTextAndSeconds)
{
    auto* prompt = new CLE_Prompt(bed.root);
    // The seconds are drawn in a 30 by 23 box in the prompt's bottom-right corner.
    EXPECT_EQ(prompt->GetSecondsBox(),
              CL_Rect(CL_Point(prompt->get_width() - 30, prompt->get_height() - 23), CL_Size(30, 23)));
    prompt->ShowPrompt("一", 2);
    clock.advance(1000);
    CL_Timer::process_due_timers();
    prompt->ShowPrompt("二", 5);
    EXPECT_EQ(prompt->GetText(), "二");
    // The second showing restarts the count at 5 and does not go on from the first one's remaining
    // second.
    EXPECT_EQ(prompt->GetSeconds(), 5);
}

TEST_F(OnTableDialogs, APromptWithoutItsPictureShowsNothing)
{
    testing_support::TempFolder empty;
    // An empty folder has no prompt picture; the fixture points later tests back at the staged
    // tree.
    CL_System::set_game_folder(empty.Path());
    auto* prompt = new CLE_Prompt(bed.root);
    prompt->ShowPrompt("text", 3);
    // Without its picture the prompt neither shows nor keeps the text.
    EXPECT_FALSE(prompt->is_visible());
    EXPECT_EQ(prompt->GetText(), "");
}

} // namespace

struct CertificateCase {
    const char* name;
    std::int32_t seconds;
    // Seconds left after each second, -2 once hidden.
    std::vector<std::int32_t> afterSeconds;
};

class CertificateCountdown : public OnTableDialogs, public testing::WithParamInterface<CertificateCase> {};

TEST_P(CertificateCountdown, CountsDownOnceASecondAndHidesAtZero)
{
    const CertificateCase& c = GetParam();
    auto* certificate = new CLE_MatchRewardDlg(bed.root);
    // The staged tree must hold the certificate's background, or its drawing would prove nothing.
    ASSERT_TRUE(certificate->HasBackground());
    certificate->SetReward("小明", 0, 3, "100 金币");
    certificate->ShowReward(c.seconds);
    EXPECT_TRUE(certificate->is_visible());
    std::vector<std::int32_t> shown;
    for (std::size_t second = 0; second < c.afterSeconds.size(); ++second) {
        // One TickMs step is one second of the certificate's count.
        clock.advance(CLE_MatchRewardDlg::TickMs);
        CL_Timer::process_due_timers();
        shown.push_back(certificate->is_visible() ? certificate->GetSecondsLeft() : -2);
    }
    EXPECT_EQ(shown, c.afterSeconds);
    // Every case ends with no timer running: the count has either run out or never started.
    EXPECT_FALSE(certificate->IsCounting());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CertificateCountdown,
    testing::Values(CertificateCase{"ThreeShowsTwoOneThenHides", 3, {2, 1, -2}},
                    CertificateCase{"ZeroStaysWithoutANumber", 0, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnTableDialogs, ACertificateShownAgainWithoutSecondsForgetsTheEarlierCountdown)
{
    auto* certificate = new CLE_MatchRewardDlg(bed.root);
    certificate->ShowReward(5);
    Click(*certificate->GetCloseButton());
    EXPECT_FALSE(certificate->is_visible());
    certificate->ShowReward(0);
    // Closing dropped the count of 5, so showing without seconds leaves 0.
    EXPECT_EQ(certificate->GetSecondsLeft(), 0);
    clock.advance(10 * CLE_MatchRewardDlg::TickMs);
    CL_Timer::process_due_timers();
    // Ten ticks later it is still visible, since no count is running to hide it.
    EXPECT_TRUE(certificate->is_visible());
}

struct CertificateStop {
    const char* name;
    // The close button, else the certificate shown again without seconds.
    bool closeButton;
};

class CertificateStops : public OnTableDialogs, public testing::WithParamInterface<CertificateStop> {};

// Closing the certificate, or showing it without seconds, ends a running count-down: no
// timer keeps waking, and no old number is drawn when it shows again.
TEST_P(CertificateStops, EndsARunningCountdown)
{
    auto* certificate = new CLE_MatchRewardDlg(bed.root);
    certificate->ShowReward(9);
    clock.advance(CLE_MatchRewardDlg::TickMs);
    CL_Timer::process_due_timers();
    // One tick takes 9 to 8, which proves the count was running before it is stopped.
    ASSERT_EQ(certificate->GetSecondsLeft(), 8);
    if (GetParam().closeButton)
        Click(*certificate->GetCloseButton());
    else
        certificate->ShowReward(0);
    EXPECT_FALSE(certificate->IsCounting());
    EXPECT_EQ(certificate->GetSecondsLeft(), 0);
    // Only the close button hides it; showing again without seconds keeps it on screen.
    EXPECT_EQ(certificate->is_visible(), !GetParam().closeButton);
}

INSTANTIATE_TEST_SUITE_P(Cases, CertificateStops,
                         testing::Values(CertificateStop{"CloseButton", true},
                                         CertificateStop{"ShownWithoutSeconds", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The certificate names the match the client takes part in, in red after "恭喜您在".
TEST_F(OnTableDialogs, TheCertificateNamesTheMatchOfTheMatchInformation)
{
    // Sets the client's match information to match 31 under the given name, which the certificate
    // reads for its line.
    GetMatchInfo().SetMatchConfig(match_writer::Config(31, "周末擂台赛", MatchConfig::ModeStaged));
    auto* certificate = new CLE_MatchRewardDlg(bed.root);
    certificate->SetReward("小明", 0, 3, "100 金币");
    certificate->ShowReward(0);
    const CL_Point nameAt = OnTable(*certificate, CL_Point(150, 160));
    int red = 0;
    for (int y = nameAt.y; y < nameAt.y + 16; ++y) {
        for (int x = nameAt.x; x < nameAt.x + 70; ++x) {
            const QRgb pixel = bed.Pixel(x, y);
            // A pixel counts as red when red is above 120 and green and blue are below 60, in a 70
            // by 16 area where the match name is drawn.
            red += qRed(pixel) > 120 && qGreen(pixel) < 60 && qBlue(pixel) < 60 ? 1 : 0;
        }
    }
    // The match information is destroyed before the check, so it does not carry into later tests.
    DestroyMatchInfo();
    EXPECT_GT(red, 0);
}

// "中获得第      名" is written at x 135 for characters 14 pixels wide and spaces of half
// that: "第" takes 177 to 191 and "名" 233 to 247, and the rank is centred in the gap between.
TEST_F(OnTableDialogs, TheCertificatesRankSitsInTheGapBetweenDiAndMing)
{
    auto* certificate = new CLE_MatchRewardDlg(bed.root);
    // At (0, 0) the certificate's coordinates are the table's, so the columns named in the comment
    // above are read straight from the bed.
    certificate->set_geometry(CL_Rect(CL_Point(0, 0), certificate->get_size()));
    certificate->SetReward("小明", 0, 8, "100 金币");
    certificate->ShowReward(0);
    // Columns with solid ink of the rank (170, 0, 0) and of the line (88, 0, 0) in the
    // line's rows; edges blended with the paper are left out.
    const auto solid = [](QRgb pixel, int red) {
        // A pixel within 20 of the given red, with green and blue both at 20 or below, counts as
        // solid ink; the paper and blended edges fall outside.
        return std::abs(qRed(pixel) - red) <= 20 && qGreen(pixel) <= 20 && qBlue(pixel) <= 20;
    };
    std::vector<int> rankColumns;
    std::vector<int> lineColumns;
    for (int x = 135; x < 300; ++x) {
        bool rank = false;
        bool line = false;
        // Rows 178 to 205 span the rank line's characters.
        for (int y = 178; y < 206; ++y) {
            rank = rank || solid(bed.Pixel(x, y), 170);
            line = line || solid(bed.Pixel(x, y), 88);
        }
        if (rank)
            rankColumns.push_back(x);
        if (line)
            lineColumns.push_back(x);
    }
    ASSERT_FALSE(rankColumns.empty());
    EXPECT_GT(rankColumns.front(), 191);
    // The rank's solid columns all lie in the gap: right of 191, where "第" ends, and left of 233,
    // where "名" begins.
    EXPECT_LT(rankColumns.back(), 233);
    const auto lineIn = [&lineColumns](int from, int to) {
        // Counts line-ink columns in the half-open range [from, to).
        return std::count_if(lineColumns.begin(), lineColumns.end(), [&](int x) { return x >= from && x < to; });
    };
    EXPECT_GT(lineIn(177, 191), 0) << "第";
    // Four characters of 14 pixels from x 135 end "第" at 191; six half-width spaces of 7 pixels
    // add 42, bringing "名" to 233.
    EXPECT_EQ(lineIn(191, 233), 0) << "the gap holds only the rank";
    EXPECT_GT(lineIn(233, 247), 0) << "名";
}

// Sharing hands on what the table shows of the certificate, nothing around it.
TEST_F(OnTableDialogs, TheShareButtonHandsOnTheCertificateAsDrawn)
{
    auto* certificate = new CLE_MatchRewardDlg(bed.root);
    // Centres the certificate at (500, 360) on the 1024 by 738 table.
    certificate->CenterAt(500, 360);
    certificate->SetReward("小明", 1, 0, "参赛纪念");
    certificate->ShowReward(0);
    std::vector<QImage> shared;
    certificate->FuncShare().set([&shared](const QImage& picture) { shared.push_back(picture); });
    const CL_Rect box = certificate->get_window_geometry();
    // A point of the certificate as the table shows it, read before sharing, to compare with the
    // shared picture.
    const QRgb corner = bed.Pixel(box.left + 40, box.top + 120);
    Click(*certificate->GetShareButton());
    ASSERT_EQ(shared.size(), 1u);
    // The picture has the certificate's own size and nothing of the table around it.
    EXPECT_EQ(shared[0].size(), QSize(box.get_width(), box.get_height()));
    // The alpha bits are forced to opaque before comparing, so the shared picture's colour is
    // matched against the table's pixel whatever alpha it carries.
    EXPECT_EQ(shared[0].pixel(40, 120) | 0xFF000000u, corner);
    // Sharing leaves the certificate on screen.
    EXPECT_TRUE(certificate->is_visible());
}
