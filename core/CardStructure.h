#pragma once

#include "core/SameCardsResult.h"
#include "core/TractorResult.h"

#include <cstdint>

// A set of one logic colour split so that every card counts once: in a tractor, else in
// a pair, else as a single (singles use the same-card form with one card per group).
struct CardStructure {
    std::uint8_t logicColor = 0;
    SameCardsResult singles;
    SameCardsResult pairs;
    TractorResult tractors;
};
