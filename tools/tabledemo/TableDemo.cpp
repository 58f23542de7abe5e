// Starts the real client on a staged game folder and shows a hand in progress: the three
// other players and the local one enter through the stand-in kernel's test interface, and
// the table is set through the view's operations as the game dialog sets it during play.
//
//   mardle_tabledemo <path of the staged Mardle program> [--big]
//
// --big sizes the main window to 1440 x 838, the size from which the big layout is used.

#include "cl/CL_GUIComponent.h"
#include "game/CGameClientApp.h"
#include "game/CGameClientDlg.h"
#include "game/CGameClientView.h"
#include "interfaces/IKernelTestFeed.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageButton.h"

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

class DemoApp : public CGameClientApp {
public:
    using CGameClientApp::SetProgramPath;
};

// The own hand after the banker took the bottom: 33 cards, trump hearts.
const std::vector<CardByte> OwnHand = {
    0x5F, 0x5E, 0x37, 0x37, 0x27, 0x17, 0x31, 0x3D, 0x3D, 0x3C, 0x3A, 0x39, 0x35, 0x33, 0x41, 0x4C, 0x4B,
    0x4A, 0x48, 0x45, 0x44, 0x2D, 0x2B, 0x2A, 0x29, 0x26, 0x22, 0x11, 0x1C, 0x1A, 0x18, 0x16, 0x13};
const std::array<std::vector<CardByte>, 4> Played = {{
    {0x4D, 0x4D, 0x4C, 0x4C},
    {0x43, 0x43, 0x42, 0x42},
    {0x48, 0x48, 0x45, 0x45},
    {0x4A, 0x4A, 0x49, 0x49},
}};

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
    auto* view = static_cast<CGameClientView*>(dialog.GetGameView());
    for (std::uint16_t chair = 0; chair < 4; ++chair)
        view->SetUserItem(dialog.ChairToViewSeat(chair), dialog.GetUserItemByChair(chair));

    view->ClearTable(1, 0);
    view->SetBankerUser(0);
    view->SetCallScore(0, 100);
    view->SetUserCallScore(0, 100);
    view->SetUserCallScore(1, 0);
    view->SetUserCallScore(3, 110);
    view->SetTrumpColor((0x30 >> 4) - 1);
    view->GetHandCards(CGameClientView::OwnSeat)->SetCardData(OwnHand.data(), static_cast<unsigned short>(OwnHand.size()));
    view->GetHandCards(CGameClientView::OwnSeat)->ShootCards(OwnHand.data() + 14, 3);
    const std::vector<CardByte> backs(25, 0x00);
    for (std::uint16_t seat : {0, 1, 3})
        view->GetHandCards(seat)->SetCardData(backs.data(), static_cast<unsigned short>(backs.size()));
    for (std::uint16_t seat = 0; seat < 4; ++seat)
        view->GetOutCards(seat)->SetCardData(Played[seat].data(), static_cast<unsigned short>(Played[seat].size()));
    view->SetUserCatchScore(1, 35);
    view->SetUserCatchScore(2, 20);
    view->SetUserCatchScore(3, 5);
    view->SetUserClock(3, 15, 0);
    for (auto button : {CGameClientView::Button::OutCard, CGameClientView::Button::Prompt,
                        CGameClientView::Button::Trustee}) {
        view->GetButton(button)->set_visible(true);
        view->GetButton(button)->set_enabled(true);
    }
    view->GetButton(CGameClientView::Button::LastTurn)->set_enabled(true);
    view->RefreshView();
}

} // namespace

DemoApp theApp;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: mardle_tabledemo <staged Mardle program> [--big]\n";
        return 2;
    }
    const bool big = argc > 2 && std::strcmp(argv[2], "--big") == 0;
    QApplication application(argc, argv);
    theApp.SetProgramPath(argv[1]);
    // After the kernel has started and delivered its first events.
    QTimer::singleShot(StartDelayMs, [big] {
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
    });
    std::vector<char*> arguments{argv[0]};
    return theApp.Run(1, arguments.data());
}
