/*
 * Keeps the local user's count of each gift, starting from the counts in LocalGifts, and answers
 * the client only through the feed's event queue. Start queues every gift's definition, then every
 * count. OnPropMessage reads a prop id and a target id, takes one from that prop's count, and
 * queues the new count followed by an effect body naming the local user, the prop and the target.
 * Counts change only in OnPropMessage; OwnedCount reads them directly and gives 0 for a prop the
 * table does not offer.
 */
#include "components/kernel/CLocalPropService.h"

#include "core/CArchive.h"
#include "core/CArchiveException.h"
#include "core/CSafeMemFile.h"
#include "interfaces/IKernelTestFeed.h"

#include <vector>

namespace {

// Handed to the memory file that the effect body is written into.
constexpr std::size_t BodyGrowStep = 512;

} // namespace

CLocalPropService::CLocalPropService(IKernelTestFeed& feed, std::uint32_t localUserId)
    : feed_(feed), localUserId_(localUserId)
{
    for (std::size_t slot = 0; slot < LocalGifts.size(); ++slot)
        owned_[slot] = LocalGifts[slot].owned;
}

void CLocalPropService::Start()
{
    for (const LocalGift& gift : LocalGifts) {
        feed_.QueueSinkEvent([gift](IClientKernelSink4& sink) {
            sink.OnPropInfo(gift.propId, gift.name, 0, 0, 0, gift.price, 0, gift.description);
        });
    }
    for (std::size_t slot = 0; slot < LocalGifts.size(); ++slot) {
        // Each count is captured when it is queued, so the client sees the counts as they stood
        // when Start ran.
        feed_.QueueSinkEvent([propId = LocalGifts[slot].propId, count = owned_[slot]](IClientKernelSink4& sink) {
            sink.OnUserPropChange(propId, count, 0, 0);
        });
    }
}

std::int32_t CLocalPropService::OwnedCount(std::uint32_t propId) const
{
    for (std::size_t slot = 0; slot < LocalGifts.size(); ++slot)
        if (LocalGifts[slot].propId == propId)
            return owned_[slot];
    return 0;
}

bool CLocalPropService::OnPropMessage(std::span<const std::uint8_t> body)
{
    std::uint32_t propId = 0;
    std::uint32_t targetUserId = 0;
    try {
        CSafeMemFile file(body.data(), body.size());
        CArchive archive(file, CArchive::load);
        archive >> propId >> targetUserId;
    } catch (const CArchiveException&) {
        // A body that cannot be read as the two values ends here, before any count changes.
        return false;
    }
    std::size_t slot = 0;
    while (slot < LocalGifts.size() && LocalGifts[slot].propId != propId)
        ++slot;
    // An unknown prop leaves slot equal to the table's size. Example: prop 1004 starts with 2; it
    // can be used twice, and a third use finds 0 and is refused.
    if (slot == LocalGifts.size() || owned_[slot] <= 0)
        return false;
    const std::int32_t left = --owned_[slot];
    feed_.QueueSinkEvent([propId, left](IClientKernelSink4& sink) { sink.OnUserPropChange(propId, left, 0, 0); });
    CSafeMemFile file(BodyGrowStep);
    CArchive archive(file, CArchive::store);
    archive << localUserId_ << propId << targetUserId;
    const auto bytes = file.GetBytes();
    // The bytes are copied into a vector the lambda owns, because the event runs later, after file
    // has gone out of scope.
    feed_.QueueSinkEvent([effect = std::vector<std::uint8_t>(bytes.begin(), bytes.end())](IClientKernelSink4& sink) {
        sink.OnGiftEffect(static_cast<std::uint16_t>(effect.size()), effect.data());
    });
    return true;
}
