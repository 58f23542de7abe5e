// The main dialog: the kernel's services as the game uses them (users, statuses, sending, the
// game messages' pause, sounds, interfaces).
#include "app/CGameFrameDlg.h"

#include "app/CClientKernelSink.h"
#include "app/CGameFrameApp.h"
#include "app/CGlobalOption.h"
#include "panels/BassSndManager.h"
#include "panels/CGameFrameControl.h"

#include <QApplication>

// A modal box open over the frame (the close confirmation) is raised after it and keeps the
// activation: under a window manager that does not keep dialogs above their parent it would
// be lost under the frame, which ignores every click while the box is open.
void CGameFrameDlg::ActivateFrame()
{
    raise();
    QWidget* modal = QApplication::activeModalWidget();
    // With no modal box open, or when the frame itself is the modal widget, the frame takes the
    // activation itself and the modal branch below is skipped.
    if (modal == nullptr || modal == this) {
        activateWindow();
        return;
    }
    modal->raise();
    modal->activateWindow();
}

std::uint16_t CGameFrameDlg::SwitchViewChairID(std::uint16_t chair)
{
    // Returns INVALID_CHAIR when the chair is invalid, there is no kernel, or there is no local
    // user, because the view seat is measured from the local user's own chair.
    if (chair == INVALID_CHAIR || Kernel() == nullptr || Kernel()->GetMeUserItem() == nullptr)
        return INVALID_CHAIR;
    const std::uint16_t chairCount = m_ServerAttribute.wChairCount;
    if (chairCount == 0)
        return INVALID_CHAIR;
    // Adding chairCount keeps the sum positive when the chair is below the local user's chair. For
    // example, with 4 chairs, offset 0 and the local user at chair 2, chair 0 gives 0+4+0-2 = 2
    // and chair 3 gives 5 % 4 = 1, so the local user always lands on view seat offset %
    // chairCount.
    const auto seat = static_cast<std::uint16_t>(chair + chairCount + m_wViewChairOffset - Kernel()->GetMeChairID());
    return static_cast<std::uint16_t>(seat % chairCount);
}

void* CGameFrameDlg::QueryKernelInterface(const GUID& id, void** out)
{
    if (out == nullptr)
        return nullptr;
    *out = nullptr;
    if (Kernel() == nullptr || Kernel()->QueryInterface(id, out) < 0)
        *out = nullptr;
    return *out;
}

IClientUserItem* CGameFrameDlg::GetUserItemByChair(std::uint16_t chair)
{
    return Kernel() != nullptr ? Kernel()->GetUserItem(chair) : nullptr;
}

std::uint16_t CGameFrameDlg::GetMeChairID()
{
    return Kernel() != nullptr ? Kernel()->GetMeChairID() : INVALID_CHAIR;
}

// Reports 0 when there is no kernel, the same as an unset status.
std::uint8_t CGameFrameDlg::GetGameStatus()
{
    return Kernel() != nullptr ? Kernel()->GetGameStatus() : 0;
}

void CGameFrameDlg::SetGameStatus(std::uint8_t status)
{
    if (Kernel() != nullptr)
        Kernel()->SetGameStatus(status);
}

void CGameFrameDlg::AllowUserLookon(std::uint8_t allow)
{
    if (Kernel() != nullptr)
        Kernel()->AllowUserLookon(allow);
}

// This and the two lookon queries below report 0 when there is no local user yet.
std::uint8_t CGameFrameDlg::IsAllowUserLookon()
{
    IClientUserItem* me = LocalUser();
    return me != nullptr ? me->GetAllowUserLookon() : 0;
}

std::uint8_t CGameFrameDlg::IsAllowLookon()
{
    IClientUserItem* me = LocalUser();
    return me != nullptr ? me->GetAllowLookon() : 0;
}

std::uint8_t CGameFrameDlg::IsLookonMode()
{
    IClientUserItem* me = LocalUser();
    return me != nullptr ? me->IsLookonMode() : 0;
}

IClientUserItem* CGameFrameDlg::LocalUser() const
{
    return Kernel() != nullptr ? Kernel()->GetMeUserItem() : nullptr;
}

std::uint16_t CGameFrameDlg::GetServerType()
{
    // Reads the kernel's current room record, not the copy kept in m_ServerAttribute. Without a
    // kernel or a record the type is 0.
    const ServerAttribute* room = Kernel() != nullptr ? Kernel()->GetServerAttribute() : nullptr;
    return room != nullptr ? room->wServerType : 0;
}

bool CGameFrameDlg::IsAutoTableRoom()
{
    const ServerAttribute* room = Kernel() != nullptr ? Kernel()->GetServerAttribute() : nullptr;
    return room != nullptr && (room->dwServerRule & SERVER_RULE_AUTO_TABLE) != 0;
}

bool CGameFrameDlg::IsAutoTableRoomEx()
{
    const ServerAttribute* room = Kernel() != nullptr ? Kernel()->GetServerAttribute() : nullptr;
    return room != nullptr && (room->dwServerRule & SERVER_RULE_AUTO_TABLE_EX) != 0;
}

bool CGameFrameDlg::SendUserReady(const void* data, std::uint16_t size)
{
    return Kernel() != nullptr && Kernel()->SendUserReady(data, size);
}

// Every game packet goes out under the main command MDM_GF_GAME. The call returns false when there
// is no kernel.
bool CGameFrameDlg::SendData(std::uint16_t subCmd, const void* data, std::uint16_t size)
{
    return Kernel() != nullptr && Kernel()->SendSocketData(MDM_GF_GAME, subCmd, data, size);
}

bool CGameFrameDlg::SendCommand(std::uint16_t subCmd)
{
    return Kernel() != nullptr && Kernel()->SendSocketCommand(MDM_GF_GAME, subCmd);
}

void CGameFrameDlg::PauseGameMessages()
{
    // Every pause is counted, even when delivery is already off, so nested pauses need the same
    // number of resumes.
    ++m_nPauseCount;
    if (Kernel() != nullptr && Kernel()->IsMessageDelivery() == 1)
        Kernel()->SetMessageDelivery(0);
}

void CGameFrameDlg::ResumeGameMessages(bool force)
{
    // The count is lowered before the force test. For example, after two pauses the first resume
    // leaves 1 and delivery stays off, and the second resume reaches 0 and turns delivery back on.
    // A forced resume zeroes the count and turns delivery on at once.
    if (m_nPauseCount > 0)
        --m_nPauseCount;
    if (Kernel() == nullptr)
        return;
    if (force) {
        m_nPauseCount = 0;
        Kernel()->SetMessageDelivery(1);
    } else if (m_nPauseCount <= 0 && Kernel()->IsMessageDelivery() == 0) {
        Kernel()->SetMessageDelivery(1);
    }
}

bool CGameFrameDlg::SetViewChairOffset(std::uint16_t offset)
{
    // The offset takes effect on the next SwitchViewChairID call. The call always reports success.
    m_wViewChairOffset = offset;
    return true;
}

void CGameFrameDlg::SetSoundOn(bool on)
{
    m_bSoundOn = on;
    // The flag gates PlayGameSound, while the sound manager is switched as well.
    GetBassSndManager().EnableSound(on);
}

void CGameFrameDlg::LoadGameSound(const std::string& file)
{
    // The key is the bare file name and the path is the game folder plus "Sound/". Loading the
    // same name again replaces its sample.
    m_GameSounds[file] = m_GameSnd.LoadSample(g_GlobalOption.GetGameFolder() + "Sound/" + file);
}

void CGameFrameDlg::PlayGameSound(const char* file)
{
    // Nothing plays while sound is off or the frame is hidden or inactive. A name never passed to
    // LoadGameSound is ignored.
    if (!m_bSoundOn || !isVisible() || !isActiveWindow() || file == nullptr)
        return;
    const auto found = m_GameSounds.find(file);
    if (found != m_GameSounds.end())
        m_GameSnd.PlaySample(found->second);
}

std::uint32_t CGameFrameDlg::AddRef()
{
    // This and Release only count: nothing is freed when the count reaches zero.
    return ++m_dwPropActionRef;
}

std::uint32_t CGameFrameDlg::Release()
{
    return --m_dwPropActionRef;
}

std::int32_t CGameFrameDlg::QueryInterface(const GUID& id, void** out)
{
    if (out == nullptr)
        return E_NOINTERFACE;
    // Both identifiers hand out the same IPropActionSink view of the frame. Any other identifier
    // clears the output and returns E_NOINTERFACE.
    const bool served = id == IID_IPropActionSink || id == IID_IUnknownEx;
    *out = served ? static_cast<IPropActionSink*>(this) : nullptr;
    return served ? S_OK : E_NOINTERFACE;
}
