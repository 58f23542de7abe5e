// The main dialog: the users at the table, the chat and the side panel's lines.
#include "app/CGameFrameDlg.h"

#include "app/CClientKernelSink.h"
#include "app/CGameFrameApp.h"
#include "app/CGameFrameView.h"
#include "app/CGlobalOption.h"
#include "interfaces/IMessageProxyEx.h"
#include "panels/CGameFrameControl.h"
#include "platform/Utf8Text.h"

namespace {

// Highest chair that maps to a seat in the view.
constexpr std::uint16_t LastSeatChair = 3;
// One byte is kept back, so the zeroed record always ends the copied name with a terminator.
constexpr std::size_t ChatNickNameBytes = sizeof(ChatUserRecord::szNickName) - 1;

// A chat line's sender or receiver: the nickname cut on a whole character.
ChatUserRecord ChatRecordOf(IClientUserItem& user)
{
    ChatUserRecord record{};
    record.dwUserID = user.GetUserID();
    const std::string_view name = platform::Utf8Text::Cut(user.GetNickName(), ChatNickNameBytes);
    name.copy(record.szNickName, name.size());
    record.lMemberOrder = user.GetMemberOrder();
    return record;
}

} // namespace

// Always returns true, even when nothing is written because there is no sender or no proxy. A
// receiver makes the line a whisper, and a null text is written as empty.
bool CGameFrameDlg::OnUserChat(IClientUserItem* sender, IClientUserItem* receiver, const char* text,
                               std::uint32_t color, std::int32_t)
{
    if (sender == nullptr || MessageProxy() == nullptr)
        return true;
    const ChatUserRecord from = ChatRecordOf(*sender);
    if (receiver != nullptr)
        MessageProxy()->InsertUserWhisper(from, ChatRecordOf(*receiver), text != nullptr ? text : "", color);
    else
        MessageProxy()->InsertUserChat(from, text != nullptr ? text : "", color);
    return true;
}

bool CGameFrameDlg::SitsAtMyTable(IClientUserItem& user) const
{
    IClientUserItem* me = LocalUser();
    // Returns false with no local user or when that user sits at no table, so two users outside
    // any table never count as table mates.
    return me != nullptr && me->GetTableID() != INVALID_TABLE && user.GetTableID() == me->GetTableID();
}

// The side panel lists the users of the own table (of the whole match in a match room);
// players of the own table also take their seats in the view. A chair beyond the table's
// seats gets the list only.
void CGameFrameDlg::OnEventUserEnter(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon)
{
    if (user == nullptr)
        return;
    IClientUserItem* me = LocalUser();
    // The local user is recognised by id, and that id is stored in the global options each time
    // the local user enters.
    const bool isMe = me != nullptr && user->GetUserID() == me->GetUserID();
    if (isMe)
        g_GlobalOption.SetUserId(user->GetUserID());
    const bool atMyTable = SitsAtMyTable(*user);
    if (m_pFacePanel != nullptr && (atMyTable || GetServerType() == SERVER_TYPE_MATCH))
        m_pFacePanel->InsertUserItem(user, isMe);
    // Only players, with lookon 0, take a seat. SwitchViewChairID turns the table chair into the
    // view seat.
    if (atMyTable && lookon == 0 && chair <= LastSeatChair && m_pGameView != nullptr)
        m_pGameView->SetUserItem(SwitchViewChairID(chair), user);
}

// The list row goes whatever the chair; the seat only for a player of the own table.
void CGameFrameDlg::OnEventUserLeave(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon)
{
    if (user == nullptr)
        return;
    if (m_pFacePanel != nullptr)
        m_pFacePanel->DeleteUserItem(user);
    if (SitsAtMyTable(*user) && lookon == 0 && chair <= LastSeatChair && m_pGameView != nullptr)
        m_pGameView->SetUserItem(SwitchViewChairID(chair), nullptr);
}

void CGameFrameDlg::OnEventUserScore(IClientUserItem* user, std::uint16_t, std::uint8_t)
{
    RefreshUser(user);
}

void CGameFrameDlg::OnEventUserStatus(IClientUserItem* user, std::uint16_t, std::uint8_t)
{
    RefreshUser(user);
}

void CGameFrameDlg::OnEventUserNetState(IClientUserItem* user, std::uint16_t, std::uint8_t, std::uint8_t)
{
    RefreshUser(user);
}

void CGameFrameDlg::OnUserUpdate(IClientUserItem* user, std::int32_t)
{
    RefreshUser(user);
}

void CGameFrameDlg::OnEventUserRefresh(IClientUserItem* user)
{
    RefreshUser(user);
}

// Score, status, net state, update and refresh events all end here. The panel row and the view are
// refreshed independently, each only if present.
void CGameFrameDlg::RefreshUser(IClientUserItem* user)
{
    if (m_pFacePanel != nullptr)
        m_pFacePanel->UpdateUserItem(user);
    if (m_pGameView != nullptr)
        m_pGameView->RefreshUser(user);
}

// Does nothing and reports success.
bool CGameFrameDlg::HurryUser(std::uint32_t)
{
    return true;
}

void CGameFrameDlg::KickUser(std::uint32_t userId)
{
    if (Kernel() != nullptr)
        Kernel()->KickUser(userId);
}

bool CGameFrameDlg::OnRequestLookon()
{
    return true;
}

// Returns an empty string when there is no proxy or no link at that position.
std::string CGameFrameDlg::ChatLinkAt(std::int32_t position)
{
    const char* text = MessageProxy() != nullptr ? MessageProxy()->GetLinkText(position) : nullptr;
    return text != nullptr ? text : "";
}

void CGameFrameDlg::InsertSystemString(const char* text)
{
    if (MessageProxy() != nullptr)
        MessageProxy()->InsertSystemString(text);
}

void CGameFrameDlg::ReportFailedWrite(const std::filesystem::path& file, const std::string& reason,
                                      std::string_view what)
{
    // The reason goes only to the application log, while the chat line names the file and what was
    // written.
    if (CGameFrameApp* app = CGameFrameApp::GetApp())
        app->LogText(reason);
    InsertSystemString(FailedWriteText(file, what).c_str());
}

std::string CGameFrameDlg::FailedWriteText(const std::filesystem::path& file, std::string_view what)
{
    // The remark that the old file is unchanged is added only if the file exists. The non-throwing
    // overload counts a failed check as not existing.
    std::error_code missing;
    return std::string(what) + "未能保存到 " + file.string() +
           (std::filesystem::exists(file, missing) ? "，原有的文件没有改动" : "");
}

void CGameFrameDlg::InsertGameInfoString(const char* text)
{
    // Game info text passes 1 as endLine, whereas user names pass 0.
    if (MessageProxy() != nullptr)
        MessageProxy()->InsertColorText(text, g_GlobalOption.GetGameInfoColor(), 1);
}

void CGameFrameDlg::InsertUserName(const char* text)
{
    if (MessageProxy() != nullptr)
        MessageProxy()->InsertColorText(text, g_GlobalOption.GetNameColor(), 0);
}

void CGameFrameDlg::InsertColorText(const char* text, std::uint32_t color, std::uint8_t endLine)
{
    if (MessageProxy() != nullptr)
        MessageProxy()->InsertColorText(text, color, endLine);
}

void CGameFrameDlg::InsertTextEx(const char* text, std::uint32_t color, std::uint8_t endLine)
{
    if (MessageProxy() != nullptr)
        MessageProxy()->InsertTextEx(text, color, endLine);
}

void CGameFrameDlg::InsertActivityMessage(const char* text)
{
    if (MessageProxy() == nullptr)
        return;
    void* extra = nullptr;
    // The extended interface is released after use. A proxy without it gets the text as a plain
    // system line.
    if (MessageProxy()->QueryInterface(IID_IMessageProxyEx, &extra) >= 0 && extra != nullptr) {
        auto* proxyEx = static_cast<IMessageProxyEx*>(extra);
        proxyEx->InsertActivityMessage(text, g_GlobalOption.GetActivityInfoColor());
        proxyEx->Release();
        return;
    }
    MessageProxy()->InsertSystemString(text);
}
