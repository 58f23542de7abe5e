/*
 * Keeps one room user's record and answers both match interfaces from the same object.
 */
#include "components/kernel/CKernelUserItem.h"

CKernelUserItem::CKernelUserItem(const KernelUserSetup& setup) : setup_(setup) {}

void CKernelUserItem::Assign(const KernelUserSetup& setup)
{
    setup_ = setup;
}

std::int32_t CKernelUserItem::QueryInterface(const GUID& id, void** out)
{
    if (out == nullptr)
        return E_NOINTERFACE;
    if (id == IID_IMatchUserStatus)
        *out = static_cast<IMatchUserStatus*>(this);
    else if (id == IID_IMatchUserItem)
        *out = static_cast<IMatchUserItem*>(this);
    else
        *out = nullptr;
    return *out != nullptr ? S_OK : E_NOINTERFACE;
}

void CKernelUserItem::SetScore(std::int32_t score)
{
    // Compares the new total with the old one: 100 to 120 counts a win, 120 to 100 a loss, and an
    // unchanged total a draw.
    UserScoreRecord& record = setup_.score;
    const std::int32_t change = score - record.lScore;
    ++(change > 0 ? record.lWinCount : change < 0 ? record.lLostCount : record.lDrawCount);
    record.lScore = score;
}
