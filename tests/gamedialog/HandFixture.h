/*
 * Gives the hand tests a started dialog at chair 1 of a four-chair table and helpers to feed it
 * scenes and server messages, to tick its deal animation and to read back what it sent. Receive
 * writes a typed message to bytes with GameMessageWriter and hands them to OnGameMessage, while
 * ReceiveBody hands raw bytes. Scene queues a game scene on the kernel feed and settles, so the
 * dialog has handled it when Scene returns.
 */
#pragma once

#include "tests/gamedialog/GameDialogFixture.h"
#include "tests/gamedialog/MessageBody.h"

#include "core/GameMessageWriter.h"

#include <gtest/gtest.h>

#include <functional>

constexpr std::uint16_t OwnChair = 1;
// The chair value that marks no chair.
constexpr std::uint16_t None = 0xFFFF;

// A started dialog at chair 1 of a four-chair table, fed hand-made server messages.
class HandTest : public GameDialogFixture {
protected:
    void SetUp() override { Start({"/ChairID:1"}); }

    void Watch()
    {
        KernelUserSetup me;
        // The watcher takes the user id of whoever the dialog already has at chair 1, so the
        // watched seat is the own seat.
        me.userId = dialog->GetUserItemByChair(OwnChair)->GetUserID();
        me.nickname = "Player";
        me.chair = OwnChair;
        me.lookon = 1;
        feed->SetLocalUser(me);
    }

    // A free table of two packs with the default time limits.
    static Bytes FreeTable()
    {
        return Body().Word(30).Word(10).Word(10).Word(60).Word(30).Byte(2).Word(0).Word(0).Word(0).Word(0);
    }

    void Scene(std::uint8_t status, const Bytes& body = FreeTable())
    {
        // An empty body is passed as a null pointer with size 0, not as data() of an empty vector.
        feed->QueueGameScene(status, 0, body.empty() ? nullptr : body.data(), static_cast<std::uint16_t>(body.size()));
        Settle();
    }

    template <typename Message>
    bool Receive(const Message& message)
    {
        const Bytes body = GameMessageWriter::WriteBody(message);
        return dialog->OnGameMessage(Message::kSubCommand, body.empty() ? nullptr : body.data(),
                                     static_cast<std::uint16_t>(body.size()));
    }

    bool ReceiveBody(std::uint16_t subCommand, const Bytes& body)
    {
        return dialog->OnGameMessage(subCommand, body.empty() ? nullptr : body.data(),
                                     static_cast<std::uint16_t>(body.size()));
    }

    bool TimerRuns(std::uint32_t id) { return dialog->GetMessagePort().IsTimerRunning(id); }

    // A hand dealt to chair 1: 25 cards of the two packs.
    void StartAndDeal(std::uint16_t firstBidder = 0)
    {
        Receive(ServerGameStart{.firstBidder = firstBidder});
        ServerSendCard deal{.cardCount = 25};
        for (std::size_t i = 0; i < deal.cards.size(); ++i)
            deal.cards[i] = static_cast<CardByte>(0x11 + (i % 13) + 0x10 * (i % 4));
        Receive(deal);
    }

    void TickDeal(int ticks)
    {
        // Each call stands in for one firing of the deal timer.
        for (int i = 0; i < ticks; ++i)
            dialog->OnTimer(CGameClientDlg::TimerDealCards);
    }

    // The bodies of the game messages of one sub-command the client sent so far.
    std::vector<Bytes> SentBodies(std::uint16_t subCommand)
    {
        std::vector<Bytes> bodies;
        // Only messages with main command 100 and the given sub-command are kept, in the order
        // they were sent.
        for (const KernelSentMessage& message : feed->SentMessages())
            if (message.mainCmd == 100 && message.subCmd == subCommand)
                bodies.push_back(message.body);
        return bodies;
    }

    const GameDialogState& State() { return dialog->GetState(); }
    std::uint8_t Status() { return dialog->GetGameStatus(); }
};
