// The table at every window size from the least its layouts are drawn for up to a full-HD
// screen, in every phase of a hand that shows buttons, for the play and the replay layouts:
// nothing the table shows lies on anything else or leaves the table, and every visible button
// takes a click at its centre. The view stands where the frame puts it in the window.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CGameFrameDlg.h"
#include "core/CGameLogic.h"
#include "game/CGameClientDlg.h"
#include "tests/tableview/TableViewBed.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_MatchInfoPrompt.h"
#include "view/TableFiles.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageFlag.h"
#include "widgets/CLE_Timer.h"
#include "widgets/CLE_TimerEx.h"

using namespace tableview_test;
using Button = CGameClientView::Button;
using SeatFlag = CGameClientView::SeatFlag;
using SeatPoint = CGameClientView::SeatPoint;

namespace {

constexpr std::uint16_t Seats = CGameClientView::SeatCount;
constexpr std::uint16_t Own = CGameClientView::OwnSeat;

// The least window the frame allows, 1024 x 680 (a 1280 x 720 screen less a task bar): the
// layouts are drawn for it.
constexpr QSize LeastWindow(CGameClientDlg::LeastWindowWidth, CGameClientDlg::LeastWindowHeight);
constexpr int TaskBar = 40;

// The window sizes: the least the frame allows, then every 32 pixels in each direction up to a
// full-HD screen; the size the window opens at; and the common screens, maximised whole and on
// a desktop with a task bar.
std::vector<QSize> WindowSizes()
{
    std::vector<QSize> sizes;
    const auto steps = [](int least, int most) {
        std::vector<int> values;
        for (int value = least; value < most; value += 32)
            values.push_back(value);
        values.push_back(most);
        return values;
    };
    for (int width : steps(LeastWindow.width(), 1920))
        for (int height : steps(LeastWindow.height(), 1080))
            sizes.emplace_back(width, height);
    sizes.emplace_back(CGameClientDlg::WindowWidth, CGameClientDlg::WindowHeight);
    for (const QSize screen : {QSize(1280, 720), QSize(1280, 800), QSize(1366, 768), QSize(1440, 900),
                               QSize(1600, 900), QSize(1920, 1080)}) {
        sizes.push_back(screen);
        if (screen.height() - TaskBar >= LeastWindow.height())
            sizes.push_back(screen - QSize(0, TaskBar));
    }
    return sizes;
}

// Widths of the seats' lines as the table draws them in its 12-pixel font: a name of eight
// Chinese characters and a digit (a replay's names have no digit), and a score line.
constexpr CL_Size NameLine(104, 16);
constexpr CL_Size ReplayNameLine(96, 16);
constexpr CL_Size ScoreLine(84, 16);
// The table draws the own name 52 pixels right of its point, the own score line 120 further;
// the others' score lines 20 lower; a replay's results 100 right (across) or 20 lower.
constexpr int OwnNameShift = 52;
constexpr int OwnScoreShift = 120;
constexpr int LineDrop = 20;
constexpr int ResultShift = 100;
// The gap the game dialog leaves between the colours of the own hand.
constexpr int OwnColourGap = 10;

struct Part {
    std::string name;
    CL_Rect box;
    // Parts this one may lie on: marks on their own avatar, the settlement dialog on cards.
    std::vector<std::string> mayCover;
};

bool Covers(const Part& a, const Part& b)
{
    const auto allowed = [](const Part& x, const Part& y) {
        return std::any_of(x.mayCover.begin(), x.mayCover.end(),
                           [&y](const std::string& prefix) { return y.name.starts_with(prefix); });
    };
    return a.box.is_overlapped(b.box) && !allowed(a, b) && !allowed(b, a);
}

// The part of a picture that is not clear.
QRect Opaque(const QImage& picture)
{
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

std::string Describe(const Part& part)
{
    std::ostringstream text;
    text << part.name << " (" << part.box.left << "," << part.box.top << ")-(" << part.box.right << ","
         << part.box.bottom << ")";
    return text.str();
}

// A hand of the given size with all five logic colours, sorted as the game dialog sorts it.
std::vector<CardByte> Hand(std::size_t count, const CGameLogic& logic)
{
    static constexpr std::array<CardByte, 33> Cards{
        0x11, 0x13, 0x14, 0x18, 0x1A, 0x1C, 0x21, 0x22, 0x23, 0x25, 0x29, 0x2B, 0x2D, 0x31, 0x32, 0x33, 0x36,
        0x38, 0x39, 0x3A, 0x3C, 0x41, 0x43, 0x44, 0x45, 0x48, 0x4A, 0x4D, 0x17, 0x27, 0x37, 0x5E, 0x5F};
    std::vector<CardByte> hand(Cards.begin(), Cards.begin() + static_cast<std::ptrdiff_t>(count));
    logic.SortCards(hand.data(), hand.size());
    return hand;
}

std::vector<CardByte> Row(std::size_t count, CardByte first)
{
    std::vector<CardByte> row;
    for (std::size_t index = 0; index < count; ++index)
        row.push_back(static_cast<CardByte>((first & 0xF0) | (((first & 0x0F) + index) % 13 + 1)));
    return row;
}

using Show = std::function<void(CGameClientView&, const CGameLogic&)>;

// One moment of a phase: what changes from the phase's table (the seat whose clock runs, the
// seat that holds the bottom), with its name.
struct Moment {
    std::string name;
    Show show;
};

// What one phase shows, set up through the view's operations as the game dialog does, and its
// moments, each checked at every size.
struct Phase {
    const char* name;
    bool replay;
    Show show;
    std::vector<Moment> moments;
};

void PrintTo(const Phase& phase, std::ostream* os)
{
    *os << phase.name;
}

void ShowButton(CGameClientView& view, Button button, bool enabled = true)
{
    view.GetButton(button)->set_visible(true);
    view.GetButton(button)->set_enabled(enabled);
}

void ShowCards(CLE_GameCards& row, const std::vector<CardByte>& cards)
{
    row.SetCardData(cards.data(), static_cast<unsigned short>(cards.size()));
    row.set_visible(true);
}

void ShowPlayedRows(CGameClientView& view, std::size_t count)
{
    for (std::uint16_t seat = 0; seat < Seats; ++seat)
        ShowCards(*view.GetOutCards(seat), Row(count, static_cast<CardByte>(0x10 * (seat + 1) + 1)));
}

void ShowSettlement(CGameClientView& view)
{
    ASSERT_TRUE(view.CreateEndDlg());
    auto* dialog = static_cast<CLE_EndDlg*>(view.GetEndDlg());
    dialog->Reset();
    for (const char* name : {"八个汉字的昵称", "电脑甲", "电脑乙", "电脑丙"})
        dialog->AddRow(name, "-120", "85");
    dialog->SetBottomInfo(25, 2, 1);
    dialog->set_visible(true);
    ShowCards(*view.GetConcealCards(), Row(8, 0x31));
}

void Bids(CGameClientView& view)
{
    view.SetUserCallScore(0, 0);
    view.SetUserCallScore(1, 100);
    view.SetUserCallScore(3, 110);
    view.SetUserCallScore(Own, 120);
}

void Scores(CGameClientView& view)
{
    for (std::uint16_t seat = 0; seat < Seats; ++seat)
        view.SetUserCatchScore(seat, static_cast<std::uint16_t>(85 + seat));
    view.SetTrumpColor(2);
    view.SetCallScore(Own, 110);
}

// The seat clock at each of the seats.
std::vector<Moment> ClockAt(std::initializer_list<std::uint16_t> seats)
{
    std::vector<Moment> moments;
    for (std::uint16_t seat : seats)
        moments.push_back({"clock at seat " + std::to_string(seat),
                           [seat](CGameClientView& view, const CGameLogic&) { view.SetUserClock(seat, 20, 0); }});
    return moments;
}

// A replay between the banker's taking the bottom and the bury: each seat in turn holds 33
// cards and the banker's mark, the others 25.
std::vector<Moment> BankerHands()
{
    std::vector<Moment> moments;
    for (std::uint16_t banker = 0; banker < Seats; ++banker)
        moments.push_back({"banker at seat " + std::to_string(banker), [banker](CGameClientView& view, const CGameLogic& logic) {
                               for (std::uint16_t seat = 0; seat < Seats; ++seat)
                                   ShowCards(*view.GetHandCards(seat), Hand(seat == banker ? 33 : 25, logic));
                               view.SetBankerUser(banker);
                           }});
    return moments;
}

const std::vector<Phase>& Phases()
{
    static const std::vector<Phase> phases{
        {"Start", false, [](CGameClientView& view, const CGameLogic&) { ShowButton(view, Button::Start); },
         ClockAt({Own})},
        {"Bidding", false,
         [](CGameClientView& view, const CGameLogic& logic) {
             ShowCards(*view.GetHandCards(Own), Hand(25, logic));
             ShowButton(view, Button::Trustee);
             view.ShowCallScoreButtons(0, CGameClientView::NoScore);
             Bids(view);
         },
         ClockAt({0, 1, Own, 3})},
        {"Trump", false,
         [](CGameClientView& view, const CGameLogic& logic) {
             ShowCards(*view.GetHandCards(Own), Hand(33, logic));
             ShowButton(view, Button::Trustee);
             view.SetBankerUser(Own);
             view.SetCallScore(Own, 110);
             view.ShowCallColorButtons(1);
         },
         ClockAt({Own})},
        {"Burying", false,
         [](CGameClientView& view, const CGameLogic& logic) {
             ShowCards(*view.GetHandCards(Own), Hand(33, logic));
             ShowButton(view, Button::Trustee);
             view.SetBankerUser(Own);
             Scores(view);
             ShowButton(view, Button::SendConceal);
         },
         ClockAt({Own})},
        {"Playing", false,
         [](CGameClientView& view, const CGameLogic& logic) {
             ShowCards(*view.GetHandCards(Own), Hand(25, logic));
             view.SetUserTrustee(Own, 1, 0);
             view.SetBankerUser(3);
             Scores(view);
             ShowPlayedRows(view, 12);
             ShowCards(*view.GetConcealCards(), Row(8, 0x31));
             ShowButton(view, Button::OutCard);
             ShowButton(view, Button::Prompt);
             view.GetButton(Button::ShowConceal)->set_enabled(true);
             view.GetButton(Button::LastTurn)->set_enabled(true);
         },
         ClockAt({0, 1, Own, 3})},
        {"Settlement", false,
         [](CGameClientView& view, const CGameLogic&) {
             view.SetBankerUser(1);
             Scores(view);
             ShowPlayedRows(view, 4);
             ShowSettlement(view);
             ShowButton(view, Button::Start);
         },
         ClockAt({Own})},
        // In a match room between hands, the own hand played out: the match clock counting
        // down beside the continue button, over the last trick and the bottom; the match band
        // with its button. The match clock shows only then (the player stood up after a hand;
        // a hand's start hides it), the band's panel once the own table finished.
        {"Match", false,
         [](CGameClientView& view, const CGameLogic&) {
             view.SetBankerUser(1);
             Scores(view);
             ShowPlayedRows(view, 12);
             ShowCards(*view.GetConcealCards(), Row(8, 0x31));
             view.ShowChangeTableButton(1);
             view.GetMatchClock()->set_visible(true);
             CLE_MatchInfoPrompt& band = *view.GetMatchInfoPrompt();
             band.ShowRoundInfo(1250, 9);
             band.SetUnfinishedTables(9);
         },
         ClockAt({Own})},
        {"ReplayDeal", true,
         [](CGameClientView& view, const CGameLogic& logic) {
             for (std::uint16_t seat = 0; seat < Seats; ++seat)
                 ShowCards(*view.GetHandCards(seat), Hand(25, logic));
             Bids(view);
         },
         {{"the deal", [](CGameClientView&, const CGameLogic&) {}}}},
        {"ReplayBury", true, [](CGameClientView& view, const CGameLogic&) { Scores(view); }, BankerHands()},
        {"ReplayPlay", true,
         [](CGameClientView& view, const CGameLogic& logic) {
             for (std::uint16_t seat = 0; seat < Seats; ++seat)
                 ShowCards(*view.GetHandCards(seat), Hand(25, logic));
             view.SetBankerUser(3);
             Scores(view);
             ShowPlayedRows(view, 12);
             ShowCards(*view.GetConcealCards(), Row(8, 0x31));
         },
         {{"a trick", [](CGameClientView&, const CGameLogic&) {}}}},
        {"ReplaySettlement", true,
         [](CGameClientView& view, const CGameLogic&) {
             view.SetBankerUser(0);
             Scores(view);
             ShowSettlement(view);
         },
         {{"the settlement", [](CGameClientView&, const CGameLogic&) {}}}},
    };
    return phases;
}

// The table as the frame holds it: the frame's bands come from its pictures, the side panel
// takes the right of the window except in a replay.
class Frame {
public:
    explicit Frame(TableViewBed& bed)
    {
        const auto picture = [&bed](const char* name) { return bed.Picture(std::string("Images/Frame/") + name); };
        bands_.top = picture("frame_tm.bmp").height();
        bands_.bottom = picture("frame_bm.bmp").height();
        bands_.left = picture("frame_l.bmp").width();
        bands_.right = picture("frame_r.bmp").width();
        border_ = bed.Picture(table_files::FrameLeft).width();
    }
    QRect ViewPlace(QSize window, bool replay) const
    {
        const int column = replay ? window.width() : window.width() - CGameClientDlg::SidePanelWidth;
        return CGameFrameDlg::PanesOf(window, bands_, column).view;
    }
    // Inside the table's own frame.
    int Border() const { return border_; }

private:
    CGameFrameDlg::FrameBands bands_;
    int border_ = 0;
};

class Sweep {
public:
    // Everything must stay inside the table's own frame, `border` wide.
    Sweep(TableViewBed& bed, const Phase& phase, int border)
        : bed_(bed), view_(bed.view), phase_(phase), border_(border)
    {
    }

    // Everything the table shows now; failures go into the list.
    void Check(const std::string& where, std::vector<std::string>& failures)
    {
        parts_.clear();
        AddButtons();
        AddMarks();
        AddCards();
        AddSeats();
        AddDialog();
        AddMatchWidgets();
        const CL_Size size = bed_.Root().get_size();
        const CL_Rect inside(border_, border_, size.width - border_, size.height - border_);
        for (std::size_t a = 0; a < parts_.size(); ++a) {
            const CL_Rect& box = parts_[a].box;
            if (box.left < inside.left || box.top < inside.top || box.right > inside.right || box.bottom > inside.bottom)
                failures.push_back(where + ": " + Describe(parts_[a]) + " leaves the table " + std::to_string(size.width) +
                                   "x" + std::to_string(size.height));
            for (std::size_t b = a + 1; b < parts_.size(); ++b) {
                if (Covers(parts_[a], parts_[b]))
                    failures.push_back(where + ": " + Describe(parts_[a]) + " lies on " + Describe(parts_[b]));
            }
        }
        for (const auto& [name, button] : buttons_) {
            const CL_Point centre =
                button->component_to_window_coords(CL_Point(button->get_width() / 2, button->get_height() / 2));
            const CL_GUIComponent* hit = bed_.Root().get_msg_component_at(centre);
            if (hit != button)
                failures.push_back(where + ": a click at the centre of " + name + " (" + std::to_string(centre.x) + "," +
                                   std::to_string(centre.y) + ") reaches " +
                                   (hit != nullptr ? hit->get_id_name() + " " + hit->get_type_name() : "nothing"));
        }
    }

private:
    void Add(std::string name, const CL_Rect& box, std::vector<std::string> mayCover = {})
    {
        parts_.push_back({std::move(name), box, std::move(mayCover)});
    }

    void AddButton(const std::string& name, CL_GUIComponent* button)
    {
        if (button == nullptr || !button->is_visible())
            return;
        Add(name, button->get_geometry());
        buttons_.emplace_back(name, button);
    }

    void AddButtons()
    {
        buttons_.clear();
        for (int index = 0; index < static_cast<int>(Button::Count); ++index) {
            CLE_ImageButton* button = view_.GetButton(static_cast<Button>(index));
            AddButton(table_files::SingleButtons[static_cast<std::size_t>(index)].layoutName, button);
        }
        for (int index = 0; index < CGameClientView::CallScoreButtonCount; ++index)
            AddButton("CallScoreBtn " + std::to_string(table_files::CallScoreButtons[static_cast<std::size_t>(index)].value),
                      view_.GetCallScoreButton(index));
        for (int index = 0; index < CGameClientView::CallColorButtonCount; ++index)
            AddButton("CallColorBtn " + std::to_string(index), view_.GetCallColorButton(index));
        for (int index = 0; index < CGameClientView::ReplayButtonCount; ++index)
            AddButton(table_files::ReplayButtons[static_cast<std::size_t>(index)].layoutName, view_.GetReplayButton(index));
    }

    void AddMarks()
    {
        const auto face = [](std::uint16_t seat) { return "avatar " + std::to_string(seat); };
        if (const CLE_Timer* clock = view_.GetSeatClock(); clock->is_visible())
            Add("seat clock", clock->get_geometry());
        if (const CLE_ImageFlag* banker = view_.GetBankerFlag(); banker->is_visible())
            Add("banker mark", banker->get_geometry(), {face(view_.GetBankerUser())});
        // The call-trump mark's picture is mostly clear: its caption is what shows.
        if (const CLE_ImageFlag* trump = view_.GetCallTrumpFlag(); trump->is_visible()) {
            const QRect caption = Opaque(bed_.Picture(table_files::CallTrumpMark));
            const CL_Point corner = trump->get_geometry().get_top_left() + CL_Point(caption.left(), caption.top());
            Add("call-trump mark", CL_Rect(corner, CL_Size(caption.width(), caption.height())));
        }
        for (std::uint16_t seat = 0; seat < Seats; ++seat) {
            const std::string n = std::to_string(seat);
            for (const auto& [flag, name] : {std::pair{SeatFlag::Ready, "ready mark "}, std::pair{SeatFlag::Escape, "escape mark "},
                                             std::pair{SeatFlag::Offline, "offline mark "},
                                             std::pair{SeatFlag::CallScorePass, "pass mark "}}) {
                const CLE_ImageFlag* mark = view_.GetSeatFlag(flag, seat);
                if (mark->is_visible())
                    Add(name + n, mark->get_geometry(), {face(seat)});
            }
        }
    }

    void AddCards()
    {
        for (std::uint16_t seat = 0; seat < Seats; ++seat) {
            const CLE_GameCard_SS* hand = view_.GetHandCards(seat);
            // Only the own hand's cards are ever raised: the others' band above their cards
            // stays empty.
            if (seat != Own)
                AddPlayedRow("hand " + std::to_string(seat), *hand);
            else if (hand->is_visible() && hand->GetCardCount() > 0)
                Add("hand " + std::to_string(seat), hand->get_geometry());
            AddPlayedRow("played row " + std::to_string(seat), *view_.GetOutCards(seat));
        }
        AddPlayedRow("bottom row", *view_.GetConcealCards());
    }

    // Cards that are never raised: the band above them stays empty.
    void AddPlayedRow(const std::string& name, const CLE_GameCards& row)
    {
        if (!row.is_visible() || row.GetCardCount() == 0)
            return;
        CL_Rect cards = row.get_geometry();
        cards.top += row.GetShootAltitude();
        Add(name, cards);
    }

    CL_Point Pixels(SeatPoint family, std::uint16_t seat) const
    {
        const CL_Pointf point = view_.GetSeatPoint(family, seat);
        return {static_cast<int>(point.x), static_cast<int>(point.y)};
    }

    void AddSeats()
    {
        const QImage panel = bed_.Picture(table_files::CatchScoreBack);
        const QImage digits = bed_.Picture(table_files::CallScoreDigits);
        const int digitWidth = digits.width() / 12;
        for (std::uint16_t seat = 0; seat < Seats; ++seat) {
            const std::string n = std::to_string(seat);
            const CL_Point name = Pixels(SeatPoint::UserName, seat);
            if (phase_.replay) {
                const CL_Point result = name + (seat % 2 == 0 ? CL_Point(ResultShift, 0) : CL_Point(0, LineDrop));
                Add("name " + n, CL_Rect(name, ReplayNameLine));
                Add("result " + n, CL_Rect(result, ScoreLine));
            } else {
                const CL_Rect face = view_.GetSeatFaceRect(seat);
                Add("avatar " + n, face);
                const CL_Point shown = seat == Own ? name + CL_Point(OwnNameShift, 0) : name;
                const CL_Point score = seat == Own ? shown + CL_Point(OwnScoreShift, 0) : shown + CL_Point(0, LineDrop);
                Add("name " + n, CL_Rect(shown, NameLine));
                Add("score " + n, CL_Rect(score, ScoreLine));
            }
            Add("caught points " + n, CL_Rect(Pixels(SeatPoint::UserCatchScore, seat), CL_Size(panel.width(), panel.height())));
            const std::uint16_t call = view_.GetUserCallScore(seat);
            if (call != 0 && call != CGameClientView::NoScore) {
                const CL_Point at = Pixels(SeatPoint::UserCallScore, seat);
                const int width = 3 * digitWidth;
                Add("bid " + n, CL_Rect(CL_Point(at.x - width / 2, at.y), CL_Size(width, digits.height())));
            }
        }
    }

    // The settlement dialog stands over the cards of the last trick and the bottom, never over
    // a seat's lines or a button; its own button takes clicks.
    void AddDialog()
    {
        CL_GUIComponent* dialog = view_.GetEndDlg();
        if (dialog == nullptr || !dialog->is_visible())
            return;
        Add("settlement dialog", dialog->get_geometry(), {"played row", "bottom row", "hand"});
        for (CL_GUIComponent* child : dialog->get_child_components())
            if (child->is_visible())
                buttons_.emplace_back("settlement dialog's button", child);
    }

    // The match band lies across the table, open to the pointer but for its buttons; the match
    // clock stands apart.
    void AddMatchWidgets()
    {
        if (const CLE_TimerEx* clock = view_.GetMatchClock(); clock->is_visible())
            Add("match clock", clock->get_geometry());
        const CLE_MatchInfoPrompt* band = view_.GetMatchInfoPrompt();
        if (!band->is_visible())
            return;
        for (CLE_ImageButton* button : {band->GetDetailsButton(), band->GetRankButton()}) {
            if (button->is_visible()) {
                Add("match band's button", button->get_window_geometry());
                buttons_.emplace_back("match band's button", button);
            }
        }
    }

    TableViewBed& bed_;
    CGameClientView& view_;
    const Phase& phase_;
    const int border_;
    std::vector<Part> parts_;
    std::vector<std::pair<std::string, CL_GUIComponent*>> buttons_;
};

class TableSizes : public ::testing::TestWithParam<Phase> {};

TEST_P(TableSizes, KeepEverythingApartInsideTheTableAndEveryButtonClickable)
{
    const Phase& phase = GetParam();
    ReviewMode review(phase.replay);
    TableViewBed bed;
    ASSERT_TRUE(bed.built);
    CGameClientView& view = bed.view;
    CGameLogic logic;
    logic.SetPackCount(2);
    logic.SetTrumpColor(0x30);
    for (std::uint16_t seat = 0; seat < Seats; ++seat)
        view.GetHandCards(seat)->SetGameLogic(&logic);
    view.GetHandCards(Own)->SetColorGap(OwnColourGap);
    std::vector<FakeUser> users{FakeUser(1, "八个汉字的昵称"), FakeUser(2, "八个汉字的昵称"), FakeUser(3, "八个汉字的昵称"),
                                FakeUser(4, "八个汉字的昵称")};
    for (std::uint16_t seat = 0; seat < Seats; ++seat) {
        if (phase.replay) {
            view.SetReplayPlayer(seat, "八个汉字的昵称", -120);
        } else {
            view.SetUserItem(seat, &users[seat]);
        }
    }
    view.SetReplayLoaded(phase.replay ? 1 : 0);
    phase.show(view, logic);

    const Frame frame(bed);
    Sweep sweep(bed, phase, frame.Border());
    std::vector<std::string> failures;
    std::size_t sizes = 0;
    for (const QSize window : WindowSizes()) {
        ++sizes;
        bed.ResizeFrame(window, frame.ViewPlace(window, phase.replay));
        const std::string where = std::to_string(window.width()) + "x" + std::to_string(window.height());
        for (const Moment& moment : phase.moments) {
            moment.show(view, logic);
            sweep.Check(where + ", " + moment.name, failures);
        }
    }
    EXPECT_EQ(sizes, 419u);
    constexpr std::size_t Shown = 40;
    for (std::size_t index = 0; index < std::min(failures.size(), Shown); ++index)
        ADD_FAILURE() << failures[index];
    EXPECT_TRUE(failures.empty()) << failures.size() << " faults in " << phase.name;
}

INSTANTIATE_TEST_SUITE_P(Phases, TableSizes, ::testing::ValuesIn(Phases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
