/*
 * Replays a table's outgoing messages per receiving chair and rebuilds each hand. Deals come from
 * every chair's own deal message, the bottom from the banker's copy, and bids, plays and trick
 * ends from chair 0's copies only, so nothing is counted four times. At the hand's end message it
 * checks the deal against two packs and the scores for a zero sum. For a normal end it also checks
 * the cards played, the bottom multiplier, the defenders' total and the scores from the contract's
 * stake. Results accumulate across hands for the test to read.
 */
#pragma once

#include "core/CGameLogic.h"
#include "core/GameMessages.h"
#include "table/TableRules.h"
#include "tests/rules/CardText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Follows a table's messages as its clients receive them and checks every settled hand
// against the rules, written out here on their own: every bid is a pass or one of 120,
// 110, 100, 90 and 80 below the best so far, the deal is the two packs, every card is
// accounted for, the play types are the rules' own, the defenders' total is their trick
// points plus the bottom's points times its multiplier, and the scores follow from it
// through the stake of the contract and sum to zero. Faults are kept as text, one line
// each.
class TableHandChecker {
public:
    void OnMessage(std::uint16_t chair, const GameMessage& message)
    {
        // std::visit calls an overload for each alternative: the non-template overloads win for
        // the handled messages, and the empty template absorbs the rest.
        std::visit([&](const auto& typed) { On(chair, typed); }, message);
    }

    const std::vector<std::string>& Faults() const { return faults_; }
    std::size_t HandsChecked() const { return handsChecked_; }
    std::size_t NormalHands() const { return normalHands_; }
    const std::vector<ChairScores>& Scores() const { return scores_; }
    // Each normal hand's contract.
    const std::vector<std::uint16_t>& Contracts() const { return contracts_; }
    // Each normal hand's trick points by chair.
    const std::vector<std::array<std::uint16_t, kGameChairCount>>& CaughtPoints() const { return caughtPoints_; }

private:
    using Cards = CardList;

    // handsChecked_ rises only at the end message, so a fault in the second hand reads as hand 2.
    void Fault(const std::string& text) { faults_.push_back("hand " + std::to_string(handsChecked_ + 1) + ": " + text); }

    template <typename Message>
    void On(std::uint16_t, const Message&)
    {
    }

    void On(std::uint16_t chair, const ServerGameStart&)
    {
        // Every chair gets the start; acting on one copy resets the hand once.
        if (chair != 0)
            return;
        dealt_ = {};
        bottom_.clear();
        played_.clear();
        trick_ = {};
        caught_ = {};
        banker_ = kNoChair;
        bestBid_ = 0;
        trumpColor_ = 0;
        logic_.SetTrumpColor(0);
    }

    void On(std::uint16_t chair, const ServerSendCard& deal)
    {
        dealt_[chair].assign(deal.cards.begin(), deal.cards.begin() + deal.cardCount);
    }

    void On(std::uint16_t chair, const ServerCallScore& call)
    {
        if (chair != 0 || call.score == 0)
            return;
        // Bids must fall: after 100, a 110 or another 100 is a fault, as is any value outside the
        // stake table. A pass (0) returned above and never changes the best bid.
        if (!Stake(call.score).has_value() || (bestBid_ != 0 && call.score >= bestBid_))
            Fault("a bid of " + std::to_string(call.score) + " after " + std::to_string(bestBid_));
        bestBid_ = call.score;
    }

    void On(std::uint16_t chair, const ServerBankerBottom& banker)
    {
        // Every chair's copy is checked, since only the banker's may carry the bottom.
        if (chair == banker.banker)
            bottom_ = banker.bottomCards;
        else if (!banker.bottomCards.empty())
            Fault("the bottom reached a chair that is not the banker's");
        banker_ = banker.banker;
    }

    void On(std::uint16_t chair, const ServerTrumpColor& trump)
    {
        if (chair == 0) {
            trumpColor_ = trump.trumpColor;
            logic_.SetTrumpColor(trump.trumpColor);
        }
    }

    void On(std::uint16_t chair, const ServerGamePlay& play)
    {
        if (chair != banker_ && !play.buriedCards.empty())
            Fault("the buried cards reached a chair that is not the banker's");
    }

    void On(std::uint16_t chair, const ServerOutCard& play)
    {
        if (chair != 0)
            return;
        Cards sorted = TableRules::Sorted(logic_, play.cards);
        if (play.playType != logic_.AnalyseCards(sorted.data(), sorted.size()))
            Fault("a play type that is not the rules' own");
        // An empty trick means this play is the lead. Its card count becomes the bottom multiplier
        // if a defender wins the last trick.
        if (std::all_of(trick_.begin(), trick_.end(), [](const Cards& cards) { return cards.empty(); }))
            leadCount_ = play.cards.size();
        // outChair indexes the trick, so each chair's cards are held until the trick ends.
        trick_[play.outChair] = play.cards;
        played_.insert(played_.end(), play.cards.begin(), play.cards.end());
    }

    void On(std::uint16_t chair, const ServerTrickEnd& end)
    {
        if (chair != 0)
            return;
        std::uint16_t points = 0;
        // Every chair must have played. The trick's points go to the winner, and the slots are
        // cleared for the next lead.
        for (Cards& cards : trick_) {
            if (cards.empty())
                Fault("a trick ended before every chair played");
            points = static_cast<std::uint16_t>(points + Points(cards));
            cards.clear();
        }
        caught_[end.winner] = static_cast<std::uint16_t>(caught_[end.winner] + points);
        lastWinner_ = end.winner;
    }

    void On(std::uint16_t chair, const ServerGameEnd& end)
    {
        if (chair != 0)
            return;
        // A client sees only its own deal, and the bottom only as the banker.
        for (std::uint16_t seat = 0; seat < kGameChairCount; ++seat) {
            // Seats with no recorded deal are skipped rather than faulted.
            if (!dealt_[seat].empty() && end.dealtHands[seat] != dealt_[seat])
                Fault("the settlement's deal differs from the deal sent");
        }
        if (!bottom_.empty() && end.endKind == GameEndKind::Normal && end.dealtBottom != bottom_)
            Fault("the settlement's bottom differs from the bottom sent");
        Cards all = end.dealtBottom;
        for (const Cards& hand : end.dealtHands)
            all.insert(all.end(), hand.begin(), hand.end());
        // Sorted copies make these multiset comparisons: the order of dealing does not matter, but
        // the counts do.
        if (Counted(all) != Counted(rules_test::TwoPacks()))
            Fault("the deal is not the two packs");
        scores_.push_back(end.handScores);
        std::int64_t sum = 0;
        for (std::int32_t score : end.handScores)
            sum += score;
        if (sum != 0)
            Fault("scores do not sum to zero");
        if (end.endKind == GameEndKind::Normal)
            CheckNormalEnd(end, all);
        // Counted after the checks, so any faults above still name this hand.
        ++handsChecked_;
    }

    void CheckNormalEnd(const ServerGameEnd& end, const Cards& all)
    {
        ++normalHands_;
        caughtPoints_.push_back(caught_);
        Cards accounted = played_;
        accounted.insert(accounted.end(), end.bottomCards.begin(), end.bottomCards.end());
        // The played cards plus the settlement's bottomCards must match the whole deal card for
        // card, and the bottom must hold TableRules::kBottomCards cards.
        if (end.bottomCards.size() != TableRules::kBottomCards || Counted(accounted) != Counted(all))
            Fault("the plays and the bottom are not the 108 cards dealt");
        // Example: a last trick led with 2 cards and won by a defender gives 2. If the banker wins
        // it, the result is 0 and the bottom adds nothing.
        const std::uint8_t multiplier = lastWinner_ == banker_ ? 0 : static_cast<std::uint8_t>(leadCount_);
        if (end.bottomMultiplier != multiplier)
            Fault("bottom multiplier " + std::to_string(end.bottomMultiplier) + ", expected " + std::to_string(multiplier));
        std::uint32_t defenders = 0;
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
            if (chair != banker_)
                defenders += caught_[chair];
        }
        // With a multiplier of 2 and a bottom of 25 points, 60 trick points give a total of 110.
        const std::uint32_t total = defenders + multiplier * Points(end.bottomCards);
        if (end.unusedWord != total)
            Fault("defenders' total " + std::to_string(end.unusedWord) + ", tricks and bottom give " + std::to_string(total));
        // Three deals nobody bid in make the first bidder the banker at 120.
        const std::uint16_t contract = bestBid_ == 0 ? 120 : bestBid_;
        contracts_.push_back(contract);
        const std::optional<std::int32_t> stake = Stake(contract);
        if (!stake.has_value()) {
            Fault("a contract of " + std::to_string(contract));
            return;
        }
        // Example: contract 100 has stake 3, so a total of 105 gives each defender +3 and the
        // banker -9, and the four scores sum to zero.
        const std::int32_t defender = total >= contract ? *stake : -*stake;
        ChairScores expected{};
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
            expected[chair] = chair == banker_ ? -3 * defender : defender;
        if (end.handScores != expected)
            Fault("scores do not follow from the contract and the defenders' total");
    }

    // What each defender wins or loses on a contract; nothing for a value that is no bid.
    static std::optional<std::int32_t> Stake(std::uint16_t bid)
    {
        switch (bid) {
        case 120: return 1;
        case 110: return 2;
        case 100: return 3;
        case 90: return 4;
        case 80: return 5;
        default: return std::nullopt;
        }
    }

    // Fives count 5, tens and kings 10.
    static std::uint16_t Points(const Cards& cards)
    {
        std::uint16_t points = 0;
        for (CardByte card : cards) {
            // The low four bits are the card's value: a 5 counts 5 and a 10 or 13 counts 10, so 5,
            // 10 and 13 together make 25.
            const int value = card & 0x0F;
            points = static_cast<std::uint16_t>(points + (value == 5 ? 5 : value == 10 || value == 13 ? 10 : 0));
        }
        return points;
    }

    // Takes a copy by value and sorts it, leaving the caller's cards untouched.
    static Cards Counted(Cards cards)
    {
        std::sort(cards.begin(), cards.end());
        return cards;
    }

    CGameLogic logic_;
    std::array<Cards, kGameChairCount> dealt_{};
    Cards bottom_;
    Cards played_;
    std::array<Cards, kGameChairCount> trick_{};
    // Trick points per chair in the current hand, copied into caughtPoints_ at a normal end.
    std::array<std::uint16_t, kGameChairCount> caught_{};
    // Card count of the current trick's lead. It is kept after the trick, so the last trick's lead
    // decides the multiplier.
    std::size_t leadCount_ = 0;
    std::uint16_t lastWinner_ = kNoChair;
    std::uint16_t banker_ = kNoChair;
    std::uint16_t bestBid_ = 0;
    std::uint8_t trumpColor_ = 0;
    std::size_t handsChecked_ = 0;
    std::size_t normalHands_ = 0;
    std::vector<ChairScores> scores_;
    std::vector<std::uint16_t> contracts_;
    std::vector<std::array<std::uint16_t, kGameChairCount>> caughtPoints_;
    std::vector<std::string> faults_;
};
