// The game dialog's side of the on-table dialogs: the prompt, and what it does with the
// options, the signal cards and the quick phrases the player answers on the table.
#include "tests/gamedialog/HandFixture.h"

#include "app/CGlobalOption.h"
#include "panels/CChatView.h"
#include "panels/CGameFrameControl.h"
#include "platform/IniFile.h"
#include "tests/support/FileBytes.h"
#include "view/CLE_Prompt.h"
#include "view/CLE_SetupDlg.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/CLE_SndDlg.h"
#include "view/CTableModeFlags.h"
#include "view/ITableSound.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_GameCards.h"
#include "cl/CL_RadioButton.h"

#include <QApplication>

#include <algorithm>
#include <sys/stat.h>

namespace {

// Fixture for the table dialogs; its TearDown restores the shared play-animation flag before the
// base teardown, because CTableModeFlags::Instance() is one object for the whole run and the
// options tests switch it off, which would otherwise leak into later tests.
class TableDialogsTest : public HandTest {
protected:
    void TearDown() override
    {
        CTableModeFlags::Instance().SetPlayAnimation(1);
        HandTest::TearDown();
    }

    // The name is appended straight to gameFolder with no separator, so the path is right only
    // when gameFolder already ends in one.
    std::string UserConfig() const { return dialog->GetState().gameFolder + "UserConfig.ini"; }
    CGameClientView& View() { return dialog->GetView(); }
};

TEST_F(TableDialogsTest, APromptShowsItsTextAndCountdownOnTheTable)
{
    dialog->ShowPrompt("等待庄家叫主", 5);
    const CLE_Prompt* prompt = View().GetPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->is_visible());
    EXPECT_EQ(prompt->GetText(), "等待庄家叫主");
    EXPECT_EQ(prompt->GetSeconds(), 5);
}

TEST_F(TableDialogsTest, OptionsChosenOnTheTableAreAppliedWrittenAndReadBack)
{
    // Opening the options fills them from the current state: sound follows IsSoundOn(), and the
    // animation shows 1 because TearDown leaves the flag on.
    dialog->OnGameOptionSet();
    CLE_SetupDlg* options = View().GetSetupDlg();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->is_visible());
    EXPECT_EQ(options->GetSettings()[CLE_SetupDlg::Sound], dialog->IsSoundOn() ? 1 : 0);
    EXPECT_EQ(options->GetSettings()[CLE_SetupDlg::PlayAnimation], 1);
    // The second argument of GetRadio picks which radio of a setting to select: false gives 0 and
    // true gives 1, as the values read back below show.
    options->GetRadio(CLE_SetupDlg::Sound, false)->set_selected(true);
    options->GetRadio(CLE_SetupDlg::PlayAnimation, false)->set_selected(true);
    options->GetRadio(CLE_SetupDlg::AutoActivate, true)->set_selected(true);
    // An animation is started first, so that switching animations off can be seen to hide one that
    // is already running.
    View().PlayTractorAnimation(1);
    options->OnOk();
    Settle();
    EXPECT_FALSE(dialog->IsSoundOn());
    EXPECT_FALSE(CTableModeFlags::Instance().IsPlayAnimation());
    EXPECT_FALSE(View().GetScreen(CGameClientView::Screen::TractorAnimation)->is_visible());
    // The "?" default makes a missing key fail the check instead of matching a written value.
    EXPECT_EQ(platform::IniFile::GetString(UserConfig(), "GameOption", "GameSound", "?"), "0");
    EXPECT_EQ(platform::IniFile::GetString(UserConfig(), "GameOption", "PlayAni", "?"), "0");
    EXPECT_EQ(platform::IniFile::GetString(UserConfig(), "GameOption", "AutoActive", "?"), "1");

    // Read back as at the next start, and shown again as they were chosen.
    CTableModeFlags::Instance().SetPlayAnimation(1);
    dialog->SetSoundOn(true);
    dialog->InitGameFrame();
    EXPECT_FALSE(dialog->IsSoundOn());
    EXPECT_FALSE(CTableModeFlags::Instance().IsPlayAnimation());
    dialog->OnGameOptionSet();
    // The pointer taken before is checked again, so reopening reuses the same setup dialog object,
    // now filled from the written values.
    EXPECT_EQ(options->GetSettings()[CLE_SetupDlg::Sound], 0);
    EXPECT_EQ(options->GetSettings()[CLE_SetupDlg::PlayAnimation], 0);
    EXPECT_EQ(options->GetSettings()[CLE_SetupDlg::AutoActivate], 1);
}

// The look-on permission goes to the kernel, which keeps it with the own user: the options
// show the new value when opened again, and an unchanged value is not sent again.
TEST_F(TableDialogsTest, TheLookOnPermissionChosenIsTheOneShownNextTime)
{
    dialog->OnGameOptionSet();
    CLE_SetupDlg* options = View().GetSetupDlg();
    ASSERT_NE(options, nullptr);
    // The look-on permission starts off, so choosing the on radio is a real change that must reach
    // the kernel.
    EXPECT_EQ(options->GetSettings()[CLE_SetupDlg::AllowLookon], 0);
    options->GetRadio(CLE_SetupDlg::AllowLookon, true)->set_selected(true);
    options->OnOk();
    Settle();
    EXPECT_EQ(dialog->IsAllowUserLookon(), 1);
    dialog->OnGameOptionSet();
    EXPECT_EQ(options->GetSettings()[CLE_SetupDlg::AllowLookon], 1);
    // Confirming again with the same value must add no call: the log must hold exactly one
    // "AllowUserLookon 1".
    options->OnOk();
    Settle();
    EXPECT_EQ(std::count(feed->CallLog().begin(), feed->CallLog().end(), "AllowUserLookon 1"), 1);
}

TEST_F(TableDialogsTest, SignalCardsChosenAreKeptWrittenAndSent)
{
    // Card 0x39 kept on the own seat beforehand is what the dialog opens with, shown as one shot
    // card.
    const std::array<CardByte, 1> earlier{0x39};
    View().SetSignalCards(CGameClientDlg::OwnViewSeat, earlier);
    dialog->OnUserMessage(WM_SIGNAL_CARD, 0, 0);
    CLE_SignalCardDlg* signal = View().GetSignalCardDlg();
    ASSERT_NE(signal, nullptr);
    EXPECT_TRUE(signal->is_visible());
    EXPECT_EQ(signal->GetCardRow()->GetShootCount(), 1);
    const std::array<CardByte, 2> chosen{0x32, 0x3B};
    signal->GetCardRow()->ShootCards(chosen.data(), 2);
    signal->OnOk();
    Settle();
    // Only the two newly chosen cards are kept; the earlier 0x39 is not among them.
    const auto kept = View().GetSignalCards(CGameClientDlg::OwnViewSeat);
    EXPECT_EQ(std::vector<CardByte>(kept.begin(), kept.end()), (std::vector<CardByte>{0x32, 0x3B}));
    // The cards are written as decimal numbers joined by commas: 0x32 is 50 and 0x3B is 59.
    EXPECT_EQ(platform::IniFile::GetString(UserConfig(), "SignalCard", "MySignalCard", "?"), "50,59");
    // The sent body must equal the writer's encoding of the same two cards in the same order.
    EXPECT_EQ(SentBodies(SUB_C_SIGNAL_CARD),
              std::vector<Bytes>{GameMessageWriter::WriteBody(ClientSignalCard{.cards = {0x32, 0x3B}})});
}

// On a read-only install the options, the signal cards and the chat colour are kept for the
// run but cannot be written: the chat says so once, naming the file, and the log says why.
TEST_F(TableDialogsTest, OptionsThatCannotBeWrittenAreToldOnceInTheChatAndTheLog)
{
    // The read-only mode makes every save fail, and the bytes taken next prove that the file stays
    // untouched.
    ASSERT_EQ(chmod(UserConfig().c_str(), 0444), 0);
    const auto before = testing_support::ReadFileBytes(UserConfig());
    dialog->OnGameOptionSet();
    CLE_SetupDlg* options = View().GetSetupDlg();
    ASSERT_NE(options, nullptr);
    options->GetRadio(CLE_SetupDlg::Sound, false)->set_selected(true);
    options->GetRadio(CLE_SetupDlg::PlayAnimation, false)->set_selected(true);
    options->OnOk();
    Settle();
    dialog->OnUserMessage(WM_SIGNAL_CARD, 0, 0);
    const std::array<CardByte, 1> chosen{0x32};
    View().GetSignalCardDlg()->GetCardRow()->ShootCards(chosen.data(), 1);
    View().GetSignalCardDlg()->OnOk();
    Settle();
    // Saving the chat colour is a third write to the same file, after the options and the signal
    // cards.
    g_GlobalOption.SetChatTextColor(0x405060);
    dialog->GetFacePanel()->SaveChatColor();

    EXPECT_FALSE(dialog->IsSoundOn()) << "kept for the run";
    EXPECT_EQ(testing_support::ReadFileBytes(UserConfig()), before);
    const std::string chat = dialog->GetFacePanel()->GetChatViewControl()->toPlainText().toStdString();
    const std::string told = "设置未能保存到 " + UserConfig() + "，原有的文件没有改动";
    // find equal to rfind means at most one occurrence, and the next check demands at least one,
    // so the three failed writes are told exactly once.
    EXPECT_EQ(chat.find(told), chat.rfind(told)) << chat;
    EXPECT_NE(chat.find(told), std::string::npos) << chat;
    EXPECT_EQ(std::ranges::count(app.logLines, "cannot write " + UserConfig() +
                                                   ": Permission denied; the previous file is kept"),
              1);
}

TEST_F(TableDialogsTest, ASignalCardMessageNotFromTheDialogsRowIsIgnored)
{
    dialog->OnUserMessage(WM_SIGNAL_CARD, 0, 0);
    // A card row hung on the root component is not the dialog's own row, so a chosen message that
    // names it, like one with a null pointer, must send nothing.
    auto* stray = new CLE_GameCards(View().GetRootComponent());
    dialog->OnUserMessage(WM_SIGNAL_CARD_CHOSEN, reinterpret_cast<std::uintptr_t>(stray), 0);
    dialog->OnUserMessage(WM_SIGNAL_CARD_CHOSEN, 0, 0);
    EXPECT_TRUE(SentBodies(SUB_C_SIGNAL_CARD).empty());
    delete stray;
}

TEST_F(TableDialogsTest, AChosenPhraseGoesToTheTableAsAChatLine)
{
    const std::string phrase = View().GetPhraseDialog()->GetPhrase(1);
    ASSERT_FALSE(phrase.empty());
    // Only index 1 names a phrase; 0xFFFFFFFF and 99 lie past the phrase list and must send no
    // chat.
    for (std::uintptr_t index : {std::uintptr_t{1}, std::uintptr_t{0xFFFFFFFF}, std::uintptr_t{99}})
        dialog->OnUserMessage(WM_PHRASE_CHOSEN, index, 0);
    std::vector<std::string> chats;
    // The call log holds every kernel call, so only the chat sends are picked out before
    // comparing.
    for (const std::string& call : feed->CallLog()) {
        if (call.starts_with("SendChatMessage"))
            chats.push_back(call);
    }
    // The single chat line carries 0, the state's chat colour and the phrase text, separated by
    // spaces.
    EXPECT_EQ(chats, std::vector<std::string>{"SendChatMessage 0 " + std::to_string(dialog->GetState().chatSendColor) +
                                              " " + phrase});
}

struct PhraseCase {
    const char* name;
    // The phrase's index, or -1 for a line that is no phrase.
    int phrase;
    bool soundOn;
    bool inFront;
    // Each entry has the form name/gender/type, as SoundLog records it.
    std::vector<std::string> heard;
};

class PhraseSoundTest : public TableDialogsTest, public testing::WithParamInterface<PhraseCase> {
protected:
    // Stands in for the table's sound output: each PlaySound call is recorded as one entry, and
    // EnableSound does nothing.
    struct SoundLog final : ITableSound {
        void PlaySound(const std::string& name, int gender, int type) override
        {
            names.push_back(name + "/" + std::to_string(gender) + "/" + std::to_string(type));
        }
        void EnableSound(bool) override {}
        std::vector<std::string> names;
    };
    // The view is given back a null sound before the fixture, and with it the member log, goes
    // away, so no pointer to the log is left behind; sound is switched back on for later tests.
    void TearDown() override
    {
        View().SetSound(nullptr);
        dialog->SetSoundOn(true);
        TableDialogsTest::TearDown();
    }
    SoundLog heard;
};

TEST_P(PhraseSoundTest, AChatLineThatIsAPhraseIsHeardWhileTheTableIsInFront)
{
    const PhraseCase& c = GetParam();
    View().SetSound(&heard);
    dialog->SetSoundOn(c.soundOn);
    if (c.inFront) {
        // Showing the dialog and making it the active window puts the table in front; hiding it
        // stands for a table behind other windows.
        dialog->show();
        QApplication::setActiveWindow(dialog);
    } else {
        dialog->hide();
    }
    // A negative index uses a fixed line that is not in the phrase list.
    const std::string line = c.phrase >= 0 ? View().GetPhraseDialog()->GetPhrase(c.phrase) : "大家好";
    ASSERT_FALSE(line.empty());
    // The chat arrives as a kernel sink event with no user items; Settle delivers it before the
    // check.
    feed->QueueSinkEvent([&line](IClientKernelSink4& sink) { sink.OnUserChat(nullptr, nullptr, line.c_str(), 0, -1); });
    Settle();
    EXPECT_EQ(heard.names, c.heard);
}

// The sound name is the phrase index plus one: index 1 plays "2" and index 7 plays "8", both with
// gender 0 and type 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhraseSoundTest,
    testing::Values(PhraseCase{"TheSecondPhrasePlaysSoundTwo", 1, true, true, {"2/0/0"}},
                    PhraseCase{"TheLastPhrasePlaysSoundEight", 7, true, true, {"8/0/0"}},
                    PhraseCase{"ALineThatIsNoPhraseIsSilent", -1, true, true, {}},
                    PhraseCase{"SoundOffIsSilent", 1, false, true, {}},
                    PhraseCase{"ATableBehindOtherWindowsIsSilent", 1, true, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
