// The match information band on the staged game folder: its progress panel in each state,
// in a team match and in the other modes, its sliding messages tick by tick, and its buttons.
#include "view/CLE_MatchInfoPrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cl/CL_System.h"
#include "core/CArchive.h"
#include "core/CSafeMemFile.h"
#include "core/CMatchInfo.h"
#include "core/MatchTeamMap.h"
#include "tests/support/FakeMatchUserItem.h"
#include "tests/support/MatchRecordWriter.h"
#include "tests/support/StagedTree.h"
#include "tests/widgets/WidgetTestBed.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_ImageButton.h"

namespace {

using Prompt = CLE_MatchInfoPrompt;

// A match user with id 7 and a match score of 37; the tests set its flags, counters and team.
class MatchUser : public testing_support::FakeMatchUserItem {
public:
    MatchUser() : FakeMatchUserItem(7, "小明") { matchScore.lScore = 37; }
};

// The same id is given to the user in TeamPanel and written by ReportTeam, so the reported team is
// the user's own.
constexpr std::uint32_t TeamId = 70001;
// The band as the table places it on a 1024 x 738 table.
const CL_Rect BandRect(0, 300, 1024, 605);
// The middle of the 1024-wide band; the panel tests measure x positions from it.
constexpr int Centre = 512;

// TeamValue and Label share one colour, so the tests separate those two by area rather than by
// colour.
const CL_Color TeamLabel(255, 255, 50);
const CL_Color TeamValue(190, 255, 237);
const CL_Color Label(190, 255, 237);
const CL_Color Value(255, 255, 0);

class MatchInfoPromptTest : public testing::Test {
protected:
    // One staged game folder serves the whole suite; each test's constructor points CL_System at
    // it again.
    static void SetUpTestSuite() { tree_ = std::make_unique<testing_support::StagedTree>(); }
    static void TearDownTestSuite() { tree_.reset(); }

    MatchInfoPromptTest()
    {
        CL_System::set_game_folder(tree_->GameFolder());
        prompt = new Prompt(bed.root);
        prompt->set_geometry(BandRect);
        // Every command the band's buttons send is collected, in order, for the button test.
        prompt->FuncCommand().set([this](std::uint32_t code) { commands.push_back(code); });
    }
    // The team map and the match info outlive each test, so a team or mode left behind would
    // change the next test's panel.
    ~MatchInfoPromptTest() override
    {
        GetMatchTeamMap().clear();
        DestroyMatchInfo();
    }

    static void MatchMode(std::uint32_t mode)
    {
        // A default config apart from the mode, replacing whatever config was set before.
        MatchConfig config;
        config.mode = mode;
        GetMatchInfo().SetMatchConfig(config);
    }
    // The server's report of the own team.
    static void ReportTeam(std::int32_t score, std::uint16_t rank)
    {
        using namespace match_writer;
        // One team item with field 0 as the score and field 1 as the rank, serialised in memory
        // and read back by ReadMatchTeams; the handler ignores each team it reads.
        const Bytes list = MaskedList({TeamItem(
            TeamId, MaskedRecord({{0, U32(static_cast<std::uint32_t>(score))}, {1, U16(rank)}}))});
        CSafeMemFile file(list.data(), list.size());
        CArchive archive(file, CArchive::load);
        ReadMatchTeams(archive, [](CMatchGameTeam&) {});
    }

    // Pixels of a window rectangle within 24 of a colour in every channel, after painting.
    int CountNear(const CL_Rect& area, const CL_Color& colour) { return Near(area, colour).count; }

    // The smallest rectangle holding every such pixel; empty when there is none.
    CL_Rect BoundsNear(const CL_Rect& area, const CL_Color& colour) { return Near(area, colour).bounds; }

    struct Found {
        int count = 0;
        CL_Rect bounds;
    };

    // Renders first, so repaints requested since the last frame are drawn before counting.
    Found Near(const CL_Rect& area, const CL_Color& colour)
    {
        bed.manager.render_windows();
        const QImage& frame = bed.display.get_back_buffer();
        Found found;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const QRgb pixel = frame.pixel(x, y);
                if (std::abs(qRed(pixel) - colour.get_red()) > 24 || std::abs(qGreen(pixel) - colour.get_green()) > 24 ||
                    std::abs(qBlue(pixel) - colour.get_blue()) > 24)
                    continue;
                // The first hit seeds a one-pixel rectangle and later hits widen it; the
                // post-increment tests the count before this hit.
                found.bounds = found.count++ == 0 ? CL_Rect(x, y, x + 1, y + 1)
                                                  : CL_Rect(std::min(found.bounds.left, x), std::min(found.bounds.top, y),
                                                            std::max(found.bounds.right, x + 1),
                                                            std::max(found.bounds.bottom, y + 1));
            }
        }
        return found;
    }

    // Each tick advances the band by 16 ms.
    void Slide(int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick)
            prompt->Update(16);
    }

    static std::unique_ptr<testing_support::StagedTree> tree_;
    // The bed matches the 1024 x 738 table that BandRect and the line rectangles assume.
    widgets_test::TableBed bed{1024, 738};
    Prompt* prompt = nullptr;
    MatchUser user;
    std::vector<std::uint32_t> commands;
};

std::unique_ptr<testing_support::StagedTree> MatchInfoPromptTest::tree_;

// Where the panel's lines are on the table (window coordinates).
const CL_Rect HandsDoneLine(0, 300, 1024, 345);
const CL_Rect WaitingLine(0, 470, 1024, 515);
const CL_Rect TeamRankLine(0, 540, 1024, 590);

TEST_F(MatchInfoPromptTest, StartsHiddenWithItsButtonsHiddenAndLetsThePointerThrough)
{
    EXPECT_FALSE(prompt->is_visible());
    EXPECT_FALSE(prompt->GetDetailsButton()->is_visible());
    EXPECT_FALSE(prompt->GetRankButton()->is_visible());
    EXPECT_EQ(prompt->GetDetailsButton()->GetText(), "比赛详情");
    EXPECT_EQ(prompt->GetRankButton()->GetText(), "排名查询");
    EXPECT_EQ(prompt->GetDetailsButton()->get_geometry().get_top_left(), CL_Point(575, 260));
    EXPECT_EQ(prompt->GetMessageColor(), CL_Color(211, 226, 233, 255));
    EXPECT_EQ(prompt->GetDirection(), Prompt::NoMessage);
    prompt->ShowRoundInfo(0, 0);
    // Even once shown, a point on the band resolves to the root, so clicks pass through the band.
    EXPECT_EQ(bed.root->get_msg_component_at(CL_Point(100, 400)), bed.root) << "the band takes no click of its own";
}

TEST_F(MatchInfoPromptTest, KeepsTheMatchInterfaceOfTheUserOnly)
{
    // A plain FakeUserItem lacks the match interface and is stored as null, and null clears a
    // stored user.
    prompt->SetMatchUser(&user);
    EXPECT_EQ(prompt->GetMatchUser(), static_cast<IMatchUserItem*>(&user));
    testing_support::FakeUserItem plain(8, "小红");
    prompt->SetMatchUser(&plain);
    EXPECT_EQ(prompt->GetMatchUser(), nullptr);
    prompt->SetMatchUser(&user);
    prompt->SetMatchUser(nullptr);
    EXPECT_EQ(prompt->GetMatchUser(), nullptr);
}

// Status flags and unfinished table count, with the state and the buttons they should give.
struct StateCase {
    const char* name;
    std::uint32_t flags;
    std::int32_t unfinished;
    Prompt::State state;
    bool details;
    bool rank;
};

class MatchStates : public MatchInfoPromptTest, public testing::WithParamInterface<StateCase> {};

TEST_P(MatchStates, TheStatusFlagsChooseTheStateAndItsButton)
{
    const StateCase& c = GetParam();
    user.flags = c.flags;
    prompt->SetMatchUser(&user);
    prompt->ShowRoundInfo(120, c.unfinished);
    EXPECT_TRUE(prompt->is_visible());
    EXPECT_TRUE(prompt->IsPanelShown());
    // The first ShowRoundInfo argument is kept as the own match value.
    EXPECT_EQ(prompt->GetOwnMatchValue(), 120);
    EXPECT_EQ(prompt->GetUnfinishedTables(), c.unfinished);
    EXPECT_EQ(prompt->GetState(), c.state);
    EXPECT_EQ(prompt->GetDetailsButton()->is_visible(), c.details);
    EXPECT_EQ(prompt->GetRankButton()->is_visible(), c.rank);
}

// The details button needs unfinished tables and a state of hands or rounds; the rank button shows
// only when finished.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchStates,
    testing::Values(StateCase{"HandsWithTablesPlaying", 1, 2, Prompt::StateHands, true, false},
                    StateCase{"HandsWithNoTablePlaying", 1, 0, Prompt::StateHands, false, false},
                    StateCase{"RoundsWinOverHands", 5, 3, Prompt::StateRounds, true, false},
                    StateCase{"FinishedWinsOverAll", 7, 3, Prompt::StateFinished, false, true},
                    StateCase{"NoFlagLeavesTheState", 0, 3, Prompt::StateNone, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchInfoPromptTest, WithoutAMatchUserTheStateStaysButThePanelShows)
{
    prompt->ShowRoundInfo(55, 4);
    EXPECT_TRUE(prompt->is_visible());
    // With no user to read flags from, the state stays none and both buttons stay hidden.
    EXPECT_EQ(prompt->GetState(), Prompt::StateNone);
    EXPECT_FALSE(prompt->GetDetailsButton()->is_visible());
}

TEST_F(MatchInfoPromptTest, TablesStillPlayingShowTheDetailsButtonUntilTheMatchIsFinished)
{
    user.flags = MATCH_USER_PLAYING;
    prompt->SetMatchUser(&user);
    prompt->ShowRoundInfo(0, 0);
    prompt->SetUnfinishedTables(3);
    EXPECT_TRUE(prompt->GetDetailsButton()->is_visible());
    prompt->SetUnfinishedTables(0);
    EXPECT_FALSE(prompt->GetDetailsButton()->is_visible());

    user.flags = MATCH_USER_OUT;
    // The prompt reads the user's flags only when asked, so a flag change needs UpdateMatchState
    // before it shows.
    prompt->UpdateMatchState();
    // Once finished, the count is still stored but no longer brings the details button back.
    prompt->SetUnfinishedTables(5);
    EXPECT_EQ(prompt->GetUnfinishedTables(), 5);
    EXPECT_FALSE(prompt->GetDetailsButton()->is_visible());
    EXPECT_TRUE(prompt->GetRankButton()->is_visible());
}

TEST_F(MatchInfoPromptTest, TheButtonsAnswerWithTheDetailsAndRankQueryMessages)
{
    prompt->SetMatchUser(&user);
    user.flags = MATCH_USER_PLAYING;
    prompt->ShowRoundInfo(0, 2);
    const CL_Rect details = prompt->GetDetailsButton()->get_window_geometry();
    // Unfinished tables make the details button visible, so the click lands on it.
    bed.Click(details.left + 5, details.top + 5);
    user.flags = MATCH_USER_OUT;
    prompt->UpdateMatchState();
    const CL_Rect rank = prompt->GetRankButton()->get_window_geometry();
    // After UpdateMatchState the rank button shows where the details button was.
    bed.Click(rank.left + 5, rank.top + 5);
    EXPECT_EQ(commands, (std::vector<std::uint32_t>{WM_MATCH_DETAILS, WM_RANK_QUERY}));
}

// The direction to slide in from and the message's first offset from the band.
struct SlideCase {
    const char* name;
    int direction;
    CL_Point start;
    // Ticks of 6 pixels until the message lies on the band.
    int ticks;
};

class MessageSlide : public MatchInfoPromptTest, public testing::WithParamInterface<SlideCase> {};

TEST_P(MessageSlide, StartsOneBandAwayAndSlidesSixPixelsATickOntoTheBand)
{
    const SlideCase& c = GetParam();
    prompt->ShowMessage("比赛开始", 10000, c.direction, 0, 5);
    EXPECT_TRUE(prompt->is_visible());
    EXPECT_FALSE(prompt->IsPanelShown());
    // The message rectangle is band-local and starts a full band away: 305 down or up, 1024 left
    // or right.
    EXPECT_EQ(prompt->GetMessageRect(), CL_Rect(c.start, CL_Size(1024, 305)));
    Slide(1);
    // Each axis moves 6 toward zero, or not at all when it already starts at zero.
    const CL_Point step(c.start.x == 0 ? 0 : (c.start.x < 0 ? 6 : -6), c.start.y == 0 ? 0 : (c.start.y < 0 ? 6 : -6));
    EXPECT_EQ(prompt->GetMessageRect().get_top_left(), c.start + step);
    // One tick short of the count, the message is still off its place; the last tick clamps it to
    // (0, 0): 305/6 needs 51 ticks and 1024/6 needs 171.
    Slide(c.ticks - 2);
    EXPECT_NE(prompt->GetMessageRect().get_top_left(), CL_Point(0, 0));
    Slide(1);
    EXPECT_EQ(prompt->GetMessageRect(), CL_Rect(0, 0, 1024, 305));
    EXPECT_EQ(prompt->GetTimeLeft(), 10000) << "the time runs once the message lies on the band";
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageSlide,
                         testing::Values(SlideCase{"FromTop", Prompt::FromTop, {0, -305}, 51},
                                         SlideCase{"FromLeft", Prompt::FromLeft, {-1024, 0}, 171},
                                         SlideCase{"FromBottom", Prompt::FromBottom, {0, 305}, 51},
                                         SlideCase{"FromRight", Prompt::FromRight, {1024, 0}, 171}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchInfoPromptTest, AMessageHidesAfterItsTime)
{
    prompt->ShowMessage("恭喜您成功晋级!", 10000, Prompt::FromBottom, 0, 5);
    // 51 ticks bring the message onto the band before its time starts.
    Slide(51);
    EXPECT_EQ(prompt->MsUntilNextStep(), 10000u);
    prompt->Update(4000);
    EXPECT_EQ(prompt->GetTimeLeft(), 6000);
    EXPECT_TRUE(prompt->is_visible());
    // 7000 ms is more than the 6000 left, so the message hides and its text and time are cleared.
    prompt->Update(7000);
    EXPECT_FALSE(prompt->is_visible());
    EXPECT_EQ(prompt->GetMessage(), "");
    EXPECT_EQ(prompt->GetTimeLeft(), 0);
}

TEST_F(MatchInfoPromptTest, ARepeatingMessageSlidesInAgainAfterItsTime)
{
    // The fourth argument, 1, makes the message repeat.
    prompt->ShowMessage("比赛暂停中", 1000, Prompt::FromTop, 1, 5);
    Slide(51);
    prompt->Update(1000);
    EXPECT_TRUE(prompt->is_visible());
    EXPECT_EQ(prompt->GetTimeLeft(), 1000);
    // When its time runs out, a repeating message goes back to its starting offset with its time
    // refilled.
    EXPECT_EQ(prompt->GetMessageRect(), CL_Rect(CL_Point(0, -305), CL_Size(1024, 305)));
    // While sliding, it wants the next tick at once.
    EXPECT_EQ(prompt->MsUntilNextStep(), 0u);
    Slide(51);
    EXPECT_EQ(prompt->GetMessageRect().get_top_left(), CL_Point(0, 0));
}

TEST_F(MatchInfoPromptTest, AMessageWithoutDurationStaysUntilReplacedOrHidden)
{
    prompt->ShowMessage("您没有赢得本轮比赛.\n望再接再厉!", 0, Prompt::FromBottom, 0, 5);
    Slide(51);
    EXPECT_EQ(prompt->MsUntilNextStep(), Prompt::NoStepDue);
    // A duration of 0 never counts down, however long the update.
    prompt->Update(600000);
    EXPECT_TRUE(prompt->is_visible());
    // Showing the panel replaces the message, and Hide clears both.
    prompt->ShowRoundInfo(10, 0);
    EXPECT_TRUE(prompt->IsPanelShown());
    EXPECT_EQ(prompt->GetTimeLeft(), 0);
    prompt->Hide();
    EXPECT_FALSE(prompt->is_visible());
    EXPECT_FALSE(prompt->IsPanelShown());
    EXPECT_EQ(prompt->GetMessage(), "");
}

// The message is drawn in its colour over a black shadow, and only where it has slid to.
TEST_F(MatchInfoPromptTest, TheMessageIsDrawnInItsColourWhereItHasSlidTo)
{
    const CL_Color blue(85, 195, 245);
    prompt->SetMessageColor(blue);
    prompt->ShowMessage("比赛开始", 10000, Prompt::FromBottom, 0, 5);
    // The band spans y 300 to 605, so its middle is near 452; both areas are window coordinates.
    const CL_Rect lowerHalf(0, 455, 1024, 605);
    const CL_Rect middle(Centre - 120, 430, Centre + 120, 480);
    // After 38 ticks the message is 305 − 228 = 77 pixels below its place.
    Slide(38);
    EXPECT_GT(CountNear(lowerHalf, blue), 0) << "mid-slide, in the lower half";
    EXPECT_EQ(CountNear(middle, blue), 0);
    Slide(13);
    EXPECT_GT(CountNear(middle, blue), 0) << "slid in, in the middle";
}

// The columns of a window rectangle holding pixels within 24 of a colour, after painting.
std::vector<int> InkColumns(widgets_test::TableBed& bed, const CL_Rect& area, const CL_Color& colour)
{
    bed.manager.render_windows();
    const QImage& frame = bed.display.get_back_buffer();
    std::vector<int> columns;
    for (int x = area.left; x < area.right; ++x) {
        for (int y = area.top; y < area.bottom; ++y) {
            const QRgb pixel = frame.pixel(x, y);
            if (std::abs(qRed(pixel) - colour.get_red()) <= 24 && std::abs(qGreen(pixel) - colour.get_green()) <= 24 &&
                std::abs(qBlue(pixel) - colour.get_blue()) <= 24) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

// The window is made big, or normal again, while a message shows: one that has slid in lies
// centred on the band as it now stands, one still sliding keeps the way it has to go.
TEST_F(MatchInfoPromptTest, AResizeLaysTheMessageOverTheBandAnew)
{
    const CL_Color blue(85, 195, 245);
    prompt->SetMessageColor(blue);
    prompt->ShowMessage("比赛开始", 0, Prompt::FromBottom, 0, 5);
    Slide(51);
    // Narrowing the band to 773 also narrows a message that has slid in, which stays at (0, 0).
    prompt->set_geometry(CL_Rect(0, 300, 773, 605));
    EXPECT_EQ(prompt->GetMessageRect(), CL_Rect(0, 0, 773, 305));
    const std::vector<int> ink = InkColumns(bed, CL_Rect(0, 300, 1024, 605), blue);
    ASSERT_FALSE(ink.empty());
    // Centred on the band's centre, 386, its colour drawn 2 pixels left of its place.
    EXPECT_NEAR((ink.front() + ink.back()) / 2, 384, 3) << ink.front() << " to " << ink.back();

    prompt->ShowMessage("比赛开始", 0, Prompt::FromRight, 0, 5);
    // From the right on the 773 band it starts at x 773; 10 ticks bring it to 713.
    Slide(10);
    // Widening keeps the slide's x of 713 but gives the rectangle the new width; 713/6 needs 119
    // more ticks.
    prompt->set_geometry(CL_Rect(0, 300, 1024, 605));
    EXPECT_EQ(prompt->GetMessageRect(), CL_Rect(CL_Point(713, 0), CL_Size(1024, 305)));
    Slide(119);
    EXPECT_EQ(prompt->GetMessageRect(), CL_Rect(0, 0, 1024, 305));
}

// The table gives the buttons their place; near an edge they stay whole inside the band.
TEST_F(MatchInfoPromptTest, PlacedButtonsAreCentredOnTheirPointInsideTheBand)
{
    // Each button is 96 x 30, centred: 600 − 48 = 552 and 200 − 15 = 185.
    prompt->PlaceButtons(CL_Point(600, 200));
    EXPECT_EQ(prompt->GetDetailsButton()->get_geometry(), CL_Rect(552, 185, 648, 215));
    EXPECT_EQ(prompt->GetRankButton()->get_geometry(), CL_Rect(552, 185, 648, 215));
    // Around (1020, 300) the button would pass the band's 1024 x 305, so it is pushed back to end
    // at its right and bottom edges.
    prompt->PlaceButtons(CL_Point(1020, 300));
    EXPECT_EQ(prompt->GetDetailsButton()->get_geometry(), CL_Rect(928, 275, 1024, 305));
}

// Team match -----------------------------------------------------------------------------

class TeamPanel : public MatchInfoPromptTest {
protected:
    TeamPanel()
    {
        // Team mode and the user's team id, set before each panel test shows anything.
        MatchMode(MatchConfig::ModeTeam);
        user.teamId = TeamId;
        prompt->SetMatchUser(&user);
    }
    void Show(std::uint32_t flags, std::int32_t unfinished = 0)
    {
        user.flags = flags;
        prompt->ShowRoundInfo(0, unfinished);
    }
};

// "第    局完成" starts at (c + 17, 15) of the band and the sum of the five counters sits
// centred in the 40 x 20 box at (c + 50, 15), in the words' gap.
TEST_F(TeamPanel, HandsPlayedAreCountedOnlyOnceThereAreAny)
{
    Show(MATCH_USER_PLAYING);
    EXPECT_EQ(CountNear(HandsDoneLine, TeamLabel), 0) << "no hand counted yet";
    const CL_Rect waiting = BoundsNear(WaitingLine, TeamLabel);
    EXPECT_NEAR((waiting.left + waiting.right) / 2, Centre, 2) << "the waiting line is centred";

    // Right of the centre: the title "战队精英赛" left of it shares the value colour.
    const CL_Rect rightHalf(Centre, 300, 1024, 345);
    // request_repaint is needed because the prompt does not notice changes to the user's counters.
    user.matchScore.lDrawCount = 1;
    prompt->request_repaint();
    // With a count of 1, the digit's width serves as the one-digit baseline.
    const CL_Rect one = BoundsNear(rightHalf, TeamValue);
    user.matchScore.lWinCount = 2;
    user.matchScore.lLostCount = 3;
    user.matchScore.lFleeCount = 4;
    // The five counters sum to 1 + 2 + 3 + 4 + 5 = 15.
    user.matchScore.lOtherCount = 5;
    prompt->request_repaint();
    const CL_Rect label = BoundsNear(HandsDoneLine, TeamLabel);
    EXPECT_GE(label.left, Centre + 17);
    EXPECT_LE(label.left, Centre + 19);
    EXPECT_GE(label.top, 315);
    const CL_Rect sum = BoundsNear(rightHalf, TeamValue);
    // Centre + 70 is the box's left at c + 50 plus half of its 40-pixel width.
    EXPECT_NEAR((sum.left + sum.right) / 2, Centre + 70, 2) << "centred in its box";
    EXPECT_GE(sum.top, 315) << "the box's top";
    EXPECT_LT(sum.top, 335) << "the box's bottom";
    EXPECT_GT(sum.get_width(), one.get_width() + 3) << "15 is two digits where 1 is one";
    EXPECT_EQ(CountNear(sum, TeamLabel), 0) << "the sum lies in the words' gap";
}

// Painting never makes a team, and a team the server never reported has no "第 0 名".
TEST_F(TeamPanel, PaintingAFinishedMatchMakesNoTeamAndLeavesTheRankOutWithoutOne)
{
    Show(MATCH_USER_OUT);
    EXPECT_EQ(CountNear(TeamRankLine, TeamLabel), 0);
    // Painting the finished panel looked the team up without adding one to the map.
    EXPECT_EQ(FindMatchGameTeam(TeamId), nullptr);
    EXPECT_TRUE(GetMatchTeamMap().empty());

    // Score 880 and rank 27; the repaint then draws the rank, two digits wide.
    ReportTeam(880, 27);
    prompt->request_repaint();
    const CL_Rect words = BoundsNear(TeamRankLine, TeamLabel);
    EXPECT_NEAR((words.left + words.right) / 2, Centre, 2) << "the rank line is centred";
    const CL_Rect rank = BoundsNear(TeamRankLine, TeamValue);
    EXPECT_GE(rank.left, Centre + 100) << "the rank starts at (c + 100, 250)";
    EXPECT_LE(rank.left, Centre + 102);
    EXPECT_GT(rank.get_width(), 8) << "two digits";
    EXPECT_EQ(CountNear(rank, TeamLabel), 0) << "the rank lies in the words' gap";
}

TEST_F(TeamPanel, WithoutAMatchUserOnlyTheBackdropIsDrawn)
{
    Show(MATCH_USER_PLAYING, 3);
    // Taking the user away after the panel showed leaves the next paint with only the backdrop.
    prompt->SetMatchUser(nullptr);
    prompt->request_repaint();
    const CL_Rect band(0, 300, 1024, 605);
    EXPECT_EQ(CountNear(band, TeamLabel), 0);
    EXPECT_EQ(CountNear(band, TeamValue), 0);
}

// Other modes ----------------------------------------------------------------------------

struct CutOffCase {
    const char* name;
    // The rule kind, 1 for elimination and 0 for timed ranking in the cases, and the two counts.
    std::uint32_t ruleKind;
    std::uint32_t promoted;
    std::uint32_t cutOff;
    bool shown;
};

class CutOffLine : public MatchInfoPromptTest, public testing::WithParamInterface<CutOffCase> {};

// "截至人数:" at (x0 + 200, 134) and the cut-off count at (x0 + 325, 134), x0 = c − 150; the
// promoted count's line has nothing right of its own count otherwise.
TEST_P(CutOffLine, ShowsOnlyWithEliminationAndADifferentCount)
{
    const CutOffCase& c = GetParam();
    MatchMode(MatchConfig::ModeStaged);
    MatchStatusBlock status;
    status.ruleKind = c.ruleKind;
    status.promotedCount = c.promoted;
    status.cutOffCount = c.cutOff;
    GetMatchInfo().SetMatchStatus(status);
    // x0 is 362 here; the words are searched from x0 + 160 and the count from x0 + 320 to the
    // band's edge.
    prompt->ShowRoundInfo(300, 0);
    constexpr int x0 = Centre - 150;
    const CL_Rect words(x0 + 160, 430, x0 + 320, 466);
    const CL_Rect count(x0 + 320, 430, 1024, 466);
    if (!c.shown) {
        // When the line is hidden, neither colour may appear anywhere right of x0 + 160 on that
        // line.
        EXPECT_EQ(CountNear(CL_Rect(x0 + 160, 430, 1024, 466), Label), 0);
        EXPECT_EQ(CountNear(CL_Rect(x0 + 160, 430, 1024, 466), Value), 0);
        return;
    }
    const CL_Rect label = BoundsNear(words, Label);
    EXPECT_GE(label.left, x0 + 200);
    EXPECT_LE(label.left, x0 + 202);
    EXPECT_GE(label.top, 434);
    const CL_Rect value = BoundsNear(count, Value);
    EXPECT_GE(value.left, x0 + 325);
    EXPECT_LE(value.left, x0 + 327);
    EXPECT_EQ(CountNear(words, Value), 0);
    EXPECT_GT(value.get_width(), 8) << "the cut-off count 20, two digits";
}

// The line shows only with elimination and a cut-off count that differs from the promoted count.
INSTANTIATE_TEST_SUITE_P(Cases, CutOffLine,
                         testing::Values(CutOffCase{"EliminationWithAnotherCount", 1, 12, 20, true},
                                         CutOffCase{"EliminationWithTheSameCount", 1, 12, 12, false},
                                         CutOffCase{"TimedRanking", 0, 12, 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
