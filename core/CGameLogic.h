#pragma once

#include "core/CardByte.h"
#include "core/CardStructure.h"
#include "core/OutCardResult.h"
#include "core/SameCardsResult.h"
#include "core/TractorResult.h"

#include <cstddef>
#include <cstdint>

// The card rules on card bytes: deal sizes, trump, table order, points, play types, the
// follow check and the proposal for a hint or automatic play. Every operation is a pure
// computation on arrays the caller owns; lists longer than kMaxCards are refused.
class CGameLogic {
public:
    static constexpr std::size_t kMaxCards = 60;

    static constexpr std::uint8_t kColorDiamonds = 0x10;
    static constexpr std::uint8_t kColorClubs = 0x20;
    static constexpr std::uint8_t kColorHearts = 0x30;
    static constexpr std::uint8_t kColorSpades = 0x40;
    static constexpr std::uint8_t kColorTrump = 0x50;
    static constexpr CardByte kSmallJoker = 0x5E;
    static constexpr CardByte kBigJoker = 0x5F;

    static constexpr std::uint8_t kPlayInvalid = 0;
    static constexpr std::uint8_t kPlaySingle = 1;
    static constexpr std::uint8_t kPlayPair = 2;
    static constexpr std::uint8_t kPlayTractor = 5;

    CGameLogic();
    virtual ~CGameLogic();

    void SetPackCount(std::uint8_t packCount);
    void Reset();
    std::uint8_t GetPackCount() const { return m_packCount; }
    std::uint8_t GetCardsPerPlayer() const { return m_cardsPerPlayer; }
    std::uint8_t GetBottomCardCount() const { return m_bottomCardCount; }
    bool SetTrumpColor(std::uint8_t color);
    std::uint8_t GetTrumpColor() const { return m_trumpColor; }
    std::uint8_t GetTrumpRank() const { return m_trumpRank; }
    std::uint8_t GetColorWeight(std::uint8_t colorIndex) const;

    static std::uint8_t GetCardValue(CardByte card) { return card & 0x0F; }
    static std::uint8_t GetCardColor(CardByte card) { return card & 0xF0; }
    std::uint8_t GetLogicColor(CardByte card) const;
    std::uint8_t GetSortValue(CardByte card) const;
    std::uint8_t GetSequenceValue(CardByte card) const;
    // True when card a sits directly above card b in a run.
    bool IsNextSequence(CardByte a, CardByte b) const;
    static std::uint16_t GetCardPoints(const CardByte* cards, std::size_t count);

    // Table order: higher sort value first, equal values by the higher card byte.
    void SortCards(CardByte* cards, std::size_t count) const;
    // Run order for finding tractors: higher sequence value first, and the trump-colour
    // ace pair moved below the trump-colour 2s when both end the list.
    void SortBySequence(CardByte* cards, std::size_t count) const;

    std::uint8_t GetCardsLogicColor(const CardByte* cards, std::size_t count) const;
    // Copies the first run of cards of the logic colour; out must hold count cards.
    std::size_t GetColorCards(const CardByte* cards, std::size_t count, std::uint8_t logicColor,
                              CardByte* out) const;
    static std::size_t CountContainedCards(const CardByte* a, std::size_t countA, const CardByte* b,
                                           std::size_t countB);
    // All or nothing: false leaves the hand as it was. On success the remaining cards
    // move to the front in their order; the caller keeps the count.
    static bool RemoveCards(const CardByte* removed, std::size_t removedCount, CardByte* hand,
                            std::size_t handCount);

    // Only pairs (group size 2) are looked for; on a sorted list they come highest first.
    static std::uint8_t FindSameCards(const CardByte* cards, std::size_t count, std::uint8_t groupSize,
                                      SameCardsResult& result);
    std::uint8_t FindTractors(const CardByte* cards, std::size_t count, std::uint8_t groupSize,
                              TractorResult& result) const;
    std::uint8_t AnalyseCards(const CardByte* cards, std::size_t count) const;
    bool AnalyseStructure(const CardByte* cards, std::size_t count, CardStructure& structure) const;

    // All lists sorted with SortCards; the hand still holds the selection. A lead is
    // judged by AnalyseCards, so nothing led gives false here.
    bool CheckFollowCards(const CardByte* selection, std::size_t selectionCount, const CardByte* led,
                          std::size_t ledCount, const CardByte* hand, std::size_t handCount) const;
    // The fewest pairs a selection of the led colour must hold to follow: as many as were
    // led, or all the held cards of that colour have (pairs inside tractors count). Both lists sorted.
    static std::size_t PairsToFollow(const CardByte* led, std::size_t ledCount, const CardByte* held,
                                     std::size_t heldCount);
    // Always true. Leading: the highest pair, else the lowest card. Following: the rules'
    // proposal (tractors, pairs, singles of the led colour); when the follow check refuses
    // it, the lowest selection the check accepts (LowestFollowSearch).
    bool SearchOutCards(const CardByte* hand, std::size_t handCount, const CardByte* led,
                        std::size_t ledCount, OutCardResult& result) const;

private:
    void UpdateColorWeights();
    bool IsOfTrumpColor(CardByte card) const;
    void AppendTractor(const CardByte* pairCards, const std::size_t* chain, std::size_t chainLength,
                       TractorResult& result) const;
    void ProposeLead(const CardByte* hand, std::size_t handCount, OutCardResult& result) const;
    void ProposeFollow(const CardByte* hand, std::size_t handCount, const CardByte* led,
                       std::size_t ledCount, OutCardResult& result) const;
    void ProposeFromColor(CardByte* colorCards, std::size_t colorCount, const CardStructure& ledStructure,
                          OutCardResult& result) const;
    bool IsLegalProposal(const OutCardResult& proposal, const CardByte* hand, std::size_t handCount,
                         const CardByte* led, std::size_t ledCount) const;

    std::uint8_t m_packCount = 2;
    std::uint8_t m_cardsPerPlayer = 0;
    std::uint8_t m_bottomCardCount = 0;
    std::uint8_t m_trumpColor = 0;
    std::uint8_t m_trumpRank = 2;
    std::uint8_t m_colorWeights[6] = {};
};
