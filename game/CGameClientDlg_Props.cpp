// The game dialog: props and gifts between the players of the table.
#include "game/CGameClientDlg.h"

#include "app/CGameFrameApp.h"
#include "app/CGlobalOption.h"
#include "app/MessageBoxStyles.h"
#include "core/CArchive.h"
#include "core/CArchiveException.h"
#include "core/CSafeMemFile.h"
#include "game/CGameClientDlg_Shared.h"
#include "panels/CBuyPropDlg.h"
#include "panels/CPropManager.h"
#include "view/ViewMessageCodes.h"

using namespace game_dialog;

namespace {

// Initial size for the memory file that SendPropUse serializes its body into.
constexpr std::size_t PropBodyGrowStep = 512;
constexpr const char* NoGiftOwned = "您没有该道具,是否转到大厅商城购买";
// OnFireworksTick plays this many more bursts after the first one that OnGiftEffect plays, then
// stops the timer on the tick after the last.
constexpr int FireworksBursts = 3;

struct GiftLook {
    std::uint32_t propId;
    const char* chatEnding;
    const char* sound;
};

// IsGift and OnGiftEffect both look props up here, so a prop counts as a gift only if it has an
// entry. Each entry's chatEnding finishes the chat line after the receiver's name, and its sound
// plays with the animation.
constexpr GiftLook GiftLooks[] = {
    {GIFT_FIREWORKS, "] 放了个礼花", "Firework.wav"},
    {GIFT_FLOWER, "] 献了束鲜花", "Flower.wav"},
    {GIFT_LOVE, "] 献爱心", "Love.wav"},
    {GIFT_THROW_EGG, "] 扔了个臭鸡蛋", "ThrowEgg.wav"},
};

// A linear search that returns the first entry with a matching id, or null if there is none.
const GiftLook* LookOf(std::uint32_t propId)
{
    for (const GiftLook& look : GiftLooks)
        if (look.propId == propId)
            return &look;
    return nullptr;
}

} // namespace

bool CGameClientDlg::IsGift(std::uint32_t propId)
{
    return LookOf(propId) != nullptr;
}

// Only props listed in GiftLooks reach the base dialog. Information about any other prop is
// dropped here.
void CGameClientDlg::OnPropInfo(std::uint32_t propId, const char* name, std::uint8_t timed, std::uint16_t valueA,
                                std::uint8_t valueB, std::uint32_t price, std::uint8_t valueC, const char* description)
{
    if (IsGift(propId))
        CGameFrameDlg::OnPropInfo(propId, name, timed, valueA, valueB, price, valueC, description);
}

// Count and expiry changes for props that are not gifts are ignored, as in OnPropInfo.
void CGameClientDlg::OnUserPropChange(std::uint32_t propId, std::int32_t count, std::uint32_t expiryLow,
                                      std::uint32_t expiryHigh)
{
    if (IsGift(propId))
        CGameFrameDlg::OnUserPropChange(propId, count, expiryLow, expiryHigh);
}

void CGameClientDlg::SendPropUse(std::uint32_t propId, std::uint32_t targetUserId)
{
    if (Kernel() == nullptr)
        return;
    // If serialization throws, nothing is sent. The body is the prop id followed by the target's
    // user id, and its size is cast to 16 bits for the send call.
    try {
        CSafeMemFile file(PropBodyGrowStep);
        CArchive archive(file, CArchive::store);
        archive << propId << targetUserId;
        const auto body = file.GetBytes();
        Kernel()->SendPropMessage(propId, body.data(), static_cast<std::uint16_t>(body.size()));
    } catch (const CArchiveException&) {
    }
}

// Every path returns 0. The target must be known to the kernel, and a gift the user holds none of
// is not sent; the user is instead asked whether to open the hall shop.
std::intptr_t CGameClientDlg::OnSendGift(std::uint32_t targetUserId, std::uint32_t giftId)
{
    if (Kernel() == nullptr || Kernel()->SearchUserItem(targetUserId) == nullptr)
        return 0;
    const UserPropInfo* owned = g_GlobalOption.GetPropManager().FindUserProp(giftId);
    if (owned == nullptr || owned->OwnedCount() == 0) {
        CGameFrameApp* app = CGameFrameApp::GetApp();
        if (app != nullptr && app->DoMessageBox(NoGiftOwned, MB_YESNO, 0) == IDYES)
            OpenHallShop();
        return 0;
    }
    SendPropUse(giftId, targetUserId);
    return 0;
}

int CGameClientDlg::RunBuyPropDlg(CBuyPropDlg& dialog)
{
    return dialog.exec();
}

std::int32_t CGameClientDlg::OnPropAction(std::uint32_t propId)
{
    // Target users are listed only for ids 1001 to 1004. This is a fixed range and does not
    // consult GiftLooks.
    const bool gift = propId > 1000 && propId < 1005;
    CBuyPropDlg dialog(this);
    dialog.SetPropManager(&g_GlobalOption.GetPropManager());
    dialog.SetPropId(propId);
    if (gift) {
        const std::uint16_t own = OwnChair();
        int index = 0;
        // The user's own chair and empty chairs are skipped, and index counts only the users that
        // are added. With four seated players and the user in chair 1, chairs 0, 2 and 3 get
        // indices 0, 1 and 2.
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
            IClientUserItem* user = chair != own ? GetUserItemByChair(chair) : nullptr;
            if (user != nullptr)
                dialog.AddTargetUser(index++, user->GetNickName(), user->GetUserID());
        }
    }
    // A purchase returns 1 only when the hall shop opens. A use sends the prop only for a gift
    // with a chosen nonzero target, so using a prop that is not a gift does nothing here.
    switch (RunBuyPropDlg(dialog)) {
    case CBuyPropDlg::ResultBuy:
        return OpenHallShop() ? 1 : 0;
    case CBuyPropDlg::ResultUse:
        if (gift && dialog.GetTargetUser() != 0)
            SendPropUse(propId, dialog.GetTargetUser());
        return 0;
    default:
        return 0;
    }
}

// A gift between two players of the table: a body cut short, an unknown user, a user who
// does not sit at this table, a seat off the table or another prop shows nothing.
void CGameClientDlg::OnGiftEffect(std::uint16_t size, const void* body)
{
    if (body == nullptr || size == 0 || Kernel() == nullptr)
        return;
    std::uint32_t giverId = 0;
    std::uint32_t propId = 0;
    std::uint32_t receiverId = 0;
    try {
        CSafeMemFile file(body, size);
        CArchive archive(file, CArchive::load);
        // The body read here has the giver, then the prop, then the receiver. This differs from
        // the prop-then-target body that SendPropUse writes.
        archive >> giverId >> propId >> receiverId;
    } catch (const CArchiveException&) {
        return;
    }
    if (giverId == 0 || receiverId == 0)
        return;
    IClientUserItem* giver = Kernel()->SearchUserItem(giverId);
    // The receiver is looked up only after the giver is found, so a missing giver leaves it null
    // and the method returns.
    IClientUserItem* receiver = giver != nullptr ? Kernel()->SearchUserItem(receiverId) : nullptr;
    const GiftLook* look = LookOf(propId);
    if (receiver == nullptr || look == nullptr)
        return;
    // The chairs name seats of this table only for users who sit at it: a gift between
    // users of another table, or to or from one who only watches, is not drawn here.
    const auto sitsHere = [this](IClientUserItem* user) { return IsTableMate(user) && user->IsLookonMode() == 0; };
    if (!sitsHere(giver) || !sitsHere(receiver))
        return;
    const std::uint16_t giverChair = giver->GetChairID();
    const std::uint16_t receiverChair = receiver->GetChairID();
    // Chairs are checked against the table size before and after conversion to view seats, because
    // both index per-seat view data.
    if (giverChair >= kGameChairCount || receiverChair >= kGameChairCount)
        return;
    const std::uint16_t from = ChairToViewSeat(giverChair);
    const std::uint16_t to = ChairToViewSeat(receiverChair);
    if (from >= kGameChairCount || to >= kGameChairCount)
        return;
    const std::uint32_t color = g_GlobalOption.GetChatTextColor();
    InsertColorText("用户 [", color, 0);
    InsertColorText(giver->GetNickName(), color, 0);
    InsertColorText("] 向用户 [", color, 0);
    InsertColorText(receiver->GetNickName(), color, 0);
    InsertColorText(look->chatEnding, color, 1);
    switch (propId) {
    case GIFT_FIREWORKS:
        // Fireworks ignore the seats. The first burst plays now and the timer drives the rest
        // through OnFireworksTick.
        m_GameClientView.PlayFireworks(0, 0, 0, 1);
        SetTimer(TimerFireworks, FireworksTickMs);
        break;
    case GIFT_FLOWER:
        m_GameClientView.PlayFlowerAnimation(from, to);
        break;
    case GIFT_THROW_EGG:
        m_GameClientView.PlayThrowEggAnimation(from, to);
        break;
    default:
        // LookOf succeeded, so the only prop left for this branch is GIFT_LOVE.
        m_GameClientView.PlayLoveAnimation(from, to);
        break;
    }
    PlayGameSound(look->sound);
}

// Three more bursts of fireworks, one each half second.
void CGameClientDlg::OnFireworksTick()
{
    // Ticks 1 to 3 each play a burst numbered by the count. Tick 4 kills the timer and resets the
    // count to 0 for the next fireworks.
    ++m_nFireworksTicks;
    if (m_nFireworksTicks <= FireworksBursts) {
        m_GameClientView.PlayFireworks(0, 0, m_nFireworksTicks, 0);
        return;
    }
    KillTimer(TimerFireworks);
    m_nFireworksTicks = 0;
}
