// The game dialog: the frame in the game's looks (room, title, top-band buttons, panes).
#include "game/CGameClientDlg.h"

#include "app/CGameFrameApp.h"
#include "app/CGlobalOption.h"
#include "app/UrlTemplate.h"
#include "game/FrameTitle.h"
#include "platform/OpenUrlInBrowser.h"
#include "skin/CSkinButton.h"
#include "skin/CUtilitFun.h"
#include "skin/SkinColor.h"
#include "view/CTableModeFlags.h"

#include <QPainter>

#include <array>

namespace {

constexpr const char* SessionKeyPlaceholders[] = {"$USER_SESSION_KEY$", "$SessionKey$"};

// The game's buttons in the top band: x from the window's right edge, y from its top.
struct FrameButtonPlace {
    int id;
    int fromRight;
    int y;
};
constexpr std::array<FrameButtonPlace, 7> FrameButtonPlaces{{{CGameFrameDlg::IdClose, 38, 6},
                                                             {CGameFrameDlg::IdMaximize, 66, 6},
                                                             {CGameFrameDlg::IdRestore, 66, 6},
                                                             {CGameFrameDlg::IdMinimize, 90, 6},
                                                             {CGameFrameDlg::IdOption, 150, 8},
                                                             {CGameClientDlg::IdComplaint, 210, 8},
                                                             {CGameClientDlg::IdSaveRecord, 285, 8}}};

} // namespace

bool CGameClientDlg::OnServerAttribute(const ServerAttribute& room)
{
    CGameFrameDlg::OnServerAttribute(room);
    if (IsAutoTableRoom())
        Kernel()->RequestChangeTable();
    // The replay viewer keeps its own caption: it plays in no room.
    const std::string_view name = RoomText(room.szServerName);
    if (!CTableModeFlags::Instance().IsReviewMode())
        setWindowTitle(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    update();
    return true;
}

void CGameClientDlg::ActivateFrame()
{
    if (m_State.autoActivate)
        CGameFrameDlg::ActivateFrame();
}

std::string CGameClientDlg::ExpandUrlTemplate(const std::string& urlTemplate)
{
    std::string url = CGameFrameDlg::ExpandUrlTemplate(urlTemplate);
    if (!m_State.sessionKey.empty()) {
        for (const char* placeholder : SessionKeyPlaceholders)
            UrlTemplate::ReplaceEveryEncoded(url, placeholder, m_State.sessionKey);
    }
    return url;
}

// The frame in the game's looks: its own border pictures and logo from the game's images.
bool CGameClientDlg::LoadFrameSkin()
{
    const std::string frame = FramePictureFolder();
    if (!LoadBorderPictures(frame, true))
        return false;
    if (m_Logo.Load(frame + LogoPicture))
        m_Logo.SetTransparentColor(SkinKeyColorRef);
    return true;
}

std::string CGameClientDlg::GetFrameTitle()
{
    // The replay viewer plays in no room: its band keeps the viewer's name.
    if (CTableModeFlags::Instance().IsReviewMode())
        return ReplayTitle;
    FrameTitle::LocalSeat seat;
    if (IClientUserItem* me = LocalUser())
        seat = {true, me->GetMemberOrder(), me->GetTableID()};
    return FrameTitle::Build(GetServerAttribute(), seat);
}

void CGameClientDlg::DrawTitleText(QPainter& painter, int width, int height)
{
    if (!DrawBorder(painter, width, height))
        return;
    if (m_Logo.IsLoaded())
        m_Logo.Draw(painter, QPoint(12, 5));
    DrawTitle(painter, QString::fromStdString(GetFrameTitle()), 40, 8);
}

CSkinButton* CGameClientDlg::GetTableFrameButton(int id) const
{
    return id == IdComplaint ? m_pComplaintButton : id == IdSaveRecord ? m_pSaveRecordButton : nullptr;
}

// A replay (the viewer's, or one shown in play) hides the side panel: the table takes the
// whole width.
void CGameClientDlg::LayoutControls()
{
    const int w = width();
    SetSidePanelColumn(m_GameClientView.UsesReplayLayout() ? w : w - SidePanelWidth);
    CGameFrameDlg::LayoutControls();
    for (const FrameButtonPlace& place : FrameButtonPlaces) {
        QWidget* button = place.id >= IdComplaint ? GetTableFrameButton(place.id) : GetCaptionButton(place.id);
        if (button != nullptr)
            button->move(w - place.fromRight, place.y);
    }
    update();
}

void CGameClientDlg::OnComplaint()
{
    const std::string& domain = g_GlobalOption.GetSubsiteDomain();
    if (!domain.empty())
        platform::OpenUrlInBrowser("http://" + domain + "/bugsubmit.aspx");
}
