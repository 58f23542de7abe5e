/*
 * Drives the dialog at chair 1 through the banker's own actions: naming trump, burying, playing,
 * selecting, timing out, starting and the trustee buttons. The tests feed server messages through
 * the HandTest fixture, then call the dialog's handlers the way the view would. Each test checks
 * what reached the kernel through SentBodies and how the buttons look. The helpers build on each
 * other in order: DealAndTakeTheBottom, then ToBurying adds the trump colour, then ToPlay adds the
 * buried cards, so a later phase is reached only through the messages of the earlier ones.
 */
#include "tests/gamedialog/HandFixture.h"

#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageButton.h"

namespace {

using Button = CGameClientView::Button;

// Chair 1's hand: 25 cards with two pairs, 0x21 and 0x3A, and the bottom it takes as banker.
const CardList OwnDeal = {0x21, 0x21, 0x3A, 0x3A, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x18, 0x19, 0x1B,
                          0x23, 0x24, 0x25, 0x26, 0x28, 0x29, 0x33, 0x34, 0x35, 0x36, 0x38, 0x39};
const CardList Bottom = {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x48, 0x49};

class HandActionTest : public HandTest {
protected:
    // Buttons are read from the view, so the tests see the same widgets the dialog enables and
    // hides.
    CLE_ImageButton* ButtonOf(Button button) { return dialog->GetView().GetButton(button); }
    CLE_GameCard_SS* OwnRow() { return dialog->GetView().GetHandCards(CGameClientDlg::OwnViewSeat); }

    void Raise(const CardList& cards)
    {
        // Every card is lowered first, so the raised set is exactly the list given and not added
        // to an earlier selection.
        OwnRow()->ShootAllCard(false);
        // The list size is narrowed to unsigned short for ShootCards; the lists here hold at most
        // eight cards.
        OwnRow()->ShootCards(cards.data(), static_cast<unsigned short>(cards.size()));
    }

    // Chair 1 is dealt its hand and becomes the banker.
    void DealAndTakeTheBottom()
    {
        // Starts from a free-table scene, so the start message arrives at a table in status 0.
        Scene(0);
        Receive(ServerGameStart{.firstBidder = OwnChair});
        ServerSendCard deal{.cardCount = 25};
        std::copy(OwnDeal.begin(), OwnDeal.end(), deal.cards.begin());
        Receive(deal);
        // No next chair, so the bidding stops at this bid of 100 by chair 1.
        Receive(ServerCallScore{.callChair = OwnChair, .score = 100, .nextChair = None});
        // Chair 1 takes the eight bottom cards on top of its 25, so it holds 33 when burying
        // starts.
        Receive(ServerBankerBottom{.banker = OwnChair, .bottomCards = Bottom});
    }

    void ToBurying()
    {
        DealAndTakeTheBottom();
        // Naming the trump colour moves the dialog on to burying, which the burying tests assert
        // as StatusSendConceal.
        Receive(ServerTrumpColor{.trumpColor = 0x30});
    }

    void ToPlay()
    {
        ToBurying();
        // The play message carries back the eight buried cards.
        Receive(ServerGamePlay{.buriedCards = Bottom});
    }
};

TEST_F(HandActionTest, TheBankerNamesTrumpOnceWhileTheSuitButtonsAreOffered)
{
    DealAndTakeTheBottom();
    ASSERT_EQ(Status(), CGameClientDlg::StatusCallColor);
    // 0x50 is expected to send nothing.
    dialog->OnCallColor(0x50);
    EXPECT_TRUE(SentBodies(SUB_C_CALL_COLOR).empty());
    dialog->OnCallColor(0x3F);
    dialog->OnCallColor(0x30);
    // Exactly one body, the 0x30 colour and a zero byte, so neither 0x50 nor 0x3F reached the
    // kernel.
    EXPECT_EQ(SentBodies(SUB_C_CALL_COLOR), (std::vector<Bytes>{{0x30, 0}}));
}

TEST_F(HandActionTest, BuryingSendsEachCardsOwnPositionOnce)
{
    ToBurying();
    ASSERT_EQ(Status(), CGameClientDlg::StatusSendConceal);
    // Seven cards, one short of the eight the bottom holds, so the press below sends nothing.
    Raise({0x21, 0x21, 0x3A, 0x11, 0x12, 0x13, 0x14});
    dialog->OnSendConceal();
    EXPECT_TRUE(SentBodies(SUB_C_SEND_CONCEAL).empty());
    // The eighth card is 0x41, which only the bottom holds, at the hand's end.
    Raise({0x21, 0x21, 0x3A, 0x11, 0x12, 0x13, 0x14, 0x41});
    dialog->OnSendConceal();
    // The second press must not send the bury again.
    dialog->OnSendConceal();
    const std::vector<Bytes> sent = SentBodies(SUB_C_SEND_CONCEAL);
    ASSERT_EQ(sent.size(), 1u);
    // Ten bytes: two leading bytes, then one position for each of the eight cards.
    ASSERT_EQ(sent[0].size(), 10u);
    // Positions may be sent in any order, so they are sorted before the compare.
    Bytes positions(sent[0].begin() + 2, sent[0].end());
    std::sort(positions.begin(), positions.end());
    // Worked: the two 0x21 take positions 0 and 1, the single 0x3A its first copy at 2 (not 3),
    // 0x11 to 0x14 take 4 to 7, and 0x41 is the first bottom card at 25.
    EXPECT_EQ(positions, (Bytes{0, 1, 2, 4, 5, 6, 7, 25}));
}

// A right click lowers every card of the bury at once; the bury button follows, so no
// bury of nothing can be pressed.
TEST_F(HandActionTest, ARightClickThatLowersTheBuryChecksTheButtonAgain)
{
    ToBurying();
    Raise({0x21, 0x21, 0x3A, 0x11, 0x12, 0x13, 0x14, 0x41});
    // Raise only moves the row's cards; this select goes through the dialog, which then enables
    // the bury button for the raised eight.
    dialog->OnHandSelect(0x41, true);
    ASSERT_TRUE(ButtonOf(Button::SendConceal)->is_enabled());
    CL_InputEvent right;
    right.id = CL_MOUSE_RIGHT;
    // The handler takes the event as an integer holding its address.
    dialog->OnTableInputReleased(CL_MOUSE_RIGHT, reinterpret_cast<std::intptr_t>(&right));
    EXPECT_EQ(OwnRow()->GetShootCount(), 0);
    EXPECT_TRUE(ButtonOf(Button::SendConceal)->is_visible());
    EXPECT_FALSE(ButtonOf(Button::SendConceal)->is_enabled());
}

TEST_F(HandActionTest, ACardWithoutAFreePositionBuriesNothing)
{
    ToBurying();
    // Position 1 of chair 1's hand, as the server holds it, becomes 0x5F, which the deal does not
    // contain. The two raised 0x21 then find only position 0, and the whole bury is refused.
    dialog->State().serverHandCards[OwnChair][1] = 0x5F;
    Raise({0x21, 0x21, 0x3A, 0x11, 0x12, 0x13, 0x14, 0x41});
    dialog->OnSendConceal();
    EXPECT_TRUE(SentBodies(SUB_C_SEND_CONCEAL).empty());
}

// Whatever order the cards were raised in, the play carries them in ascending bytes.
TEST_F(HandActionTest, APlayCarriesTheSelectionInAscendingByteOrder)
{
    ToPlay();
    ASSERT_TRUE(ButtonOf(Button::OutCard)->is_visible());
    // Both copies of 0x3A; the select below lets the dialog enable the play button.
    Raise({0x3A, 0x3A});
    dialog->OnHandSelect(0x3A, true);
    ASSERT_TRUE(ButtonOf(Button::OutCard)->is_enabled());
    dialog->OnOutCard();
    // Three leading bytes, then the cards, lowest byte first.
    EXPECT_EQ(SentBodies(SUB_C_OUT_CARD), (std::vector<Bytes>{{2, 2, 0, 0x3A, 0x3A}}));
    EXPECT_FALSE(ButtonOf(Button::OutCard)->is_visible());
}

TEST_F(HandActionTest, SelectionsAreSentOnlyOnTheOwnTurn)
{
    ToPlay();
    dialog->OnHandSelect(0x21, true);
    EXPECT_EQ(SentBodies(SUB_C_SELECT_CARD).size(), 1u);
    // Chair 1's own play passes the turn to chair 2, so the next select is not sent.
    Receive(ServerOutCard{.outChair = OwnChair, .playType = 1, .cards = {0x11}, .nextChair = 2});
    dialog->OnHandSelect(0x21, true);
    EXPECT_EQ(SentBodies(SUB_C_SELECT_CARD).size(), 1u);
}

// The first time-out turns auto-play on, which plays at once; it does not play twice.
TEST_F(HandActionTest, TheFirstPlayTimeOutPlaysOnce)
{
    ToPlay();
    dialog->SetGameClock(OwnChair, 30);
    // A tick with 0 seconds left is the time-out.
    dialog->OnClockTick(0);
    EXPECT_EQ(SentBodies(SUB_C_TRUSTEE), (std::vector<Bytes>{{1}}));
    EXPECT_EQ(SentBodies(SUB_C_OUT_CARD).size(), 1u);
    // One time-out is counted, not a second one for the play that auto-play makes.
    EXPECT_EQ(State().timeoutCount, 1);
}

TEST_F(HandActionTest, StartBtnStartsOnlyWhileItIsShownAtAFreeTable)
{
    Scene(0);
    ASSERT_TRUE(ButtonOf(Button::Start)->is_visible());
    dialog->OnStartGame();
    // The second press finds the start button no longer offered, so the start sound plays once.
    dialog->OnStartGame();
    EXPECT_EQ(std::count(dialog->sounds.begin(), dialog->sounds.end(), "GAME_START.wav"), 1);
}

// After the settlement the server's answer to its auto-play stop leaves TrusteeBtn off.
TEST_F(HandActionTest, TheTrusteeAnswerAfterTheSettlementKeepsTrusteeBtnOff)
{
    ToPlay();
    // The server turns auto-play on for chair 1; the settlement then sends the stop, a body
    // holding 0.
    Receive(ServerTrustee{.chair = OwnChair, .trustee = 1});
    Receive(ServerGameEnd{.endKind = GameEndKind::Normal, .handScores = {5, -5, 5, -5}});
    EXPECT_EQ(SentBodies(SUB_C_TRUSTEE), (std::vector<Bytes>{{0}}));
    Receive(ServerTrustee{.chair = OwnChair, .trustee = 0});
    EXPECT_FALSE(ButtonOf(Button::Trustee)->is_enabled());
    EXPECT_FALSE(ButtonOf(Button::StopTrustee)->is_visible());
}

} // namespace
