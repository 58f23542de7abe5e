#pragma once

#include "core/CGameSave.h"
#include "core/ReplaySummary.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace replay_test {

// The summary's archive form, as the settlement keeps it in the replay.
std::vector<std::uint8_t> Serialized(const ReplaySummary& summary);

// A replay of a whole hand as the dialog records it: a start record, the deal, bids,
// trump, bottom, bury, `plays` card plays with a trick end after every fourth, and the
// settlement; four players, a room name in Chinese and a summary.
CGameSave SampleReplay(std::size_t plays = 100);

// Runs `write` while no file may grow beyond limitBytes (a full disk, as far as the
// writer can tell), and returns its result; the limit is lifted again afterwards.
bool WriteUnderFileSizeLimit(std::size_t limitBytes, const std::function<bool()>& write);

} // namespace replay_test
