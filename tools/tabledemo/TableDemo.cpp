// Starts the real client on a staged game folder and shows a hand in progress: the four
// players enter and the scene of a trick under way arrives through the stand-in kernel's
// test interface; the game dialog shows it on the table.
//
//   mardle_tabledemo <path of the staged Mardle program> [--big] [--web PAGE | --show SCREEN]
//
// --big sizes the main window to 1440 x 838, the size from which the big layout is used.
// --web opens the page (a file under the platform folder) in a named web dialog over the
// table, as a web message from the platform would.
// --show opens one of the table's screens over the hand: phrases, signal, options, qrcode,
// prompt, certificate (a match's award), or animations (a tractor, floating scores and every gift, started a moment before
// the shot is due).

#include "cl/CL_GUIComponent.h"
#include "game/CGameClientApp.h"
#include "game/CGameClientDlg.h"
#include "game/CGameClientView.h"
#include "game/GameMessageWriter.h"
#include "game/GameScene.h"
#include "interfaces/IKernelTestFeed.h"
#include "panels/CHtmlCtrl.h"
#include "panels/CWebDlg.h"
#include "view/CLE_MatchRewardDlg.h"
#include "view/CLE_SndDlg.h"
#include "view/ViewMessageCodes.h"

#include <QApplication>
#include <QTimer>

#include <array>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int BigWidth = 1440;
constexpr int BigHeight = 838;
constexpr std::uint16_t OwnChair = 1;
constexpr int StartDelayMs = 300;
constexpr int ScreenDelayMs = 1500;
// The shot is taken 6 seconds after the start: the animations run by then for a third of a second.
constexpr int AnimationDelayMs = 5650;

class DemoApp : public CGameClientApp {
public:
    using CGameClientApp::SetProgramPath;
};

// The own hand after the banker took the bottom: 33 cards, trump hearts.
const std::vector<CardByte> OwnHand = {
    0x5F, 0x5E, 0x37, 0x37, 0x27, 0x17, 0x31, 0x3D, 0x3D, 0x3C, 0x3A, 0x39, 0x35, 0x33, 0x41, 0x4C, 0x4B,
    0x4A, 0x48, 0x45, 0x44, 0x2D, 0x2B, 0x2A, 0x29, 0x26, 0x22, 0x11, 0x1C, 0x1A, 0x18, 0x16, 0x13};
// The trick so far, by chair: chair 1, the local player, has not played yet.
const std::array<std::vector<CardByte>, 4> Played = {{
    {0x4D, 0x4D, 0x4C, 0x4C},
    {},
    {0x48, 0x48, 0x45, 0x45},
    {0x4A, 0x4A, 0x49, 0x49},
}};

// The scene of a trick under way: chairs 2, 3 and 0 have played, the local player is next.
std::vector<std::uint8_t> SceneBody()
{
    GameScene scene;
    scene.status = GAME_STATUS_PLAY;
    scene.handCounts = {25, static_cast<std::uint16_t>(OwnHand.size()), 25, 25};
    scene.hands[OwnChair] = OwnHand;
    scene.banker = 3;
    scene.bid = 100;
    scene.trumpColor = 0x30;
    scene.trickLeader = 2;
    scene.currentChair = OwnChair;
    for (std::uint16_t chair : {2, 3, 0})
        scene.trickCards[chair] = Played[chair];
    scene.caughtPoints = {35, 20, 5, 0};
    return GameMessageWriter::WriteBody(scene);
}

// A few lines in the side panel's chat: a line to everybody, a whisper and a system line.
void ShowChat(CGameClientDlg& dialog, IKernelTestFeed& feed)
{
    IClientUserItem* talker = dialog.GetUserItemByChair(2);
    IClientUserItem* me = dialog.GetUserItemByChair(OwnChair);
    feed.QueueSinkEvent([](IClientKernelSink4& sink) { sink.OnSystemMessage(0x0001, "欢迎来到本房间,祝您游戏愉快!", 0); });
    feed.QueueSinkEvent([talker](IClientKernelSink4& sink) { sink.OnUserChat(talker, nullptr, "大家好,这把我们拿下!", 0xFF0000, -1); });
    feed.QueueSinkEvent([talker, me](IClientKernelSink4& sink) { sink.OnUserChat(talker, me, "留好大王", 0x008000, -1); });
}

void ShowHand(CGameClientDlg& dialog, IKernelTestFeed& feed)
{
    const char* names[] = {"青山", "Alice", "绿水长流", "Bob"};
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        KernelUserSetup user;
        user.userId = 1000 + chair;
        user.nickname = names[chair];
        user.tableId = 7;
        user.chair = chair;
        user.status = US_PLAYING;
        if (chair == OwnChair)
            feed.SetLocalUser(user);
        else
            feed.AddUser(user);
    }
    // The seats' users are the frame's to hand to the view as players enter; the demo seats
    // them itself until that joins.
    auto* view = static_cast<CGameClientView*>(dialog.GetGameView());
    for (std::uint16_t chair = 0; chair < 4; ++chair)
        view->SetUserItem(dialog.ChairToViewSeat(chair), dialog.GetUserItemByChair(chair));
    const std::vector<std::uint8_t> body = SceneBody();
    feed.QueueGameScene(GAME_STATUS_PLAY, 0, body.data(), static_cast<std::uint16_t>(body.size()));
    ShowChat(dialog, feed);
}

void ShowAnimations(CGameClientView& view)
{
    view.PlayTractorAnimation(0);
    for (std::uint16_t seat = 0; seat < 4; ++seat)
        view.ShowFloatScore(seat, seat == 2 ? -20 : 5 + 10 * seat);
    view.PlayFireworks(0, 0, 0, 1);
    view.PlayFireworks(0, 0, 2, 0);
    view.PlayFlowerAnimation(2, 1);
    view.PlayLoveAnimation(2, 3);
    view.PlayThrowEggAnimation(1, 0);
    view.PlayGainedRewardAnimation();
}

// Opens a screen as the player or the game would.
void ShowScreen(CGameClientDlg& dialog, const std::string& screen)
{
    auto& view = *static_cast<CGameClientView*>(dialog.GetGameView());
    if (screen == "phrases") {
        view.OnToggleVoiceDlg();
    } else if (screen == "signal") {
        const std::array<CardByte, 2> mine{0x33, 0x3B};
        view.SetSignalCards(CGameClientDlg::OwnViewSeat, mine);
        dialog.OnUserMessage(WM_SIGNAL_CARD, 0, 0);
    } else if (screen == "options") {
        dialog.OnGameOptionSet();
    } else if (screen == "qrcode") {
        view.OnToggleQrCodeDlg();
    } else if (screen == "prompt") {
        dialog.ShowPrompt("等待庄家扣底，请稍候……", 30);
    } else if (screen == "animations") {
        QTimer::singleShot(AnimationDelayMs - ScreenDelayMs, [&view] { ShowAnimations(view); });
    } else if (screen == "certificate") {
        CLE_MatchRewardDlg* certificate = view.GetMatchRewardDlg();
        certificate->SetMatchName("周末擂台赛");
        certificate->SetReward("玩家甲", 0, 3, "100 金币");
        certificate->ShowReward(30);
    }
}

} // namespace

DemoApp theApp;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: mardle_tabledemo <staged Mardle program> [--big] [--web PAGE | --show SCREEN]\n";
        return 2;
    }
    bool big = false;
    std::string webPage;
    std::string screen;
    for (int index = 2; index < argc; ++index) {
        if (std::strcmp(argv[index], "--big") == 0)
            big = true;
        else if (std::strcmp(argv[index], "--web") == 0 && index + 1 < argc)
            webPage = argv[++index];
        else if (std::strcmp(argv[index], "--show") == 0 && index + 1 < argc)
            screen = argv[++index];
    }
    QApplication application(argc, argv);
    SetWebDialogFactory(&CWebDlg::Make);
    SetWebViewFactory(&CHtmlCtrl::MakeView);
    theApp.SetProgramPath(argv[1]);
    // After the kernel has started and delivered its first events.
    QTimer::singleShot(StartDelayMs, [big, webPage, screen] {
        auto* dialog = static_cast<CGameClientDlg*>(theApp.GetMainDialog());
        if (dialog == nullptr)
            return;
        if (big)
            dialog->setGeometry(0, 0, BigWidth, BigHeight);
        void* feed = nullptr;
        if (dialog->QueryKernelInterface(IID_IKernelTestFeed, &feed) == nullptr)
            return;
        ShowHand(*dialog, *static_cast<IKernelTestFeed*>(feed));
        static_cast<IKernelTestFeed*>(feed)->Release();
        if (!webPage.empty())
            dialog->ShowWebDialog("demo", webPage.c_str(), nullptr, nullptr);
        if (!screen.empty())
            QTimer::singleShot(ScreenDelayMs - StartDelayMs, [dialog, screen] { ShowScreen(*dialog, screen); });
    });
    std::vector<char*> arguments{argv[0]};
    return theApp.Run(1, arguments.data());
}
