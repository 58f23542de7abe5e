/*
 * Turns a refused count or chair into a runtime_error whose text names the reason. Readers and
 * writers both call the static checks here, so they throw on exactly the same counts and chairs.
 */
#include "core/GameMessageRefusal.h"

#include "core/GameMessages.h"

namespace {

const char* DescribeReason(GameMessageRefusal::Reason reason)
{
    switch (reason) {
    case GameMessageRefusal::Reason::CountAboveCapacity:
        return "game message: a count exceeds the array it fills";
    case GameMessageRefusal::Reason::ChairOutOfRange:
        return "game message: a chair outside the table";
    }
    // Reached only for a value outside the two enumerators, such as one made by a cast.
    return "game message refused";
}

} // namespace

GameMessageRefusal::GameMessageRefusal(Reason reason) : std::runtime_error(DescribeReason(reason)), reason_(reason)
{
}

GameMessageRefusal::Reason GameMessageRefusal::GetReason() const
{
    return reason_;
}

void GameMessageRefusal::CheckCount(std::size_t count, std::size_t capacity)
{
    if (count > capacity)
        throw GameMessageRefusal(Reason::CountAboveCapacity);
}

void GameMessageRefusal::CheckChair(std::uint16_t chair)
{
    // With kGameChairCount 4, chairs 0..3 pass and 4 throws; kNoChair 0xFFFF also throws here.
    if (chair >= kGameChairCount)
        throw GameMessageRefusal(Reason::ChairOutOfRange);
}

void GameMessageRefusal::CheckChairOrNone(std::uint16_t chair)
{
    if (chair != kNoChair)
        CheckChair(chair);
}
