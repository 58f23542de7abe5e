#pragma once

#include "app/CGameFrameDlg.h"
#include "game/CGameClientView.h"
#include "game/CGameLogic.h"
#include "game/GameDialogState.h"
#include "game/GameMessageReader.h"

#include <cstdint>
#include <span>
#include <string>

// The game's main dialog: it owns the hand's state, the card rules and the table view, and
// turns the server's game messages into changes of that state.
class CGameClientDlg : public CGameFrameDlg {
public:
    static constexpr std::uint32_t GameId = 296;
    static constexpr const char* GameKey = "Mardle";
    static constexpr const char* GameName = "玛朵";
    static constexpr std::uint16_t OwnViewSeat = 2;

    // Window timers of the hand.
    static constexpr std::uint32_t TimerShowConceal = 304;
    static constexpr std::uint32_t TimerDealCards = 307;
    static constexpr std::uint32_t TimerMatchContinue = 315;

    CGameClientDlg();

    static constexpr int WindowWidth = 1024;
    static constexpr int WindowHeight = 738;

    bool OnInitDialog() override;
    bool InitGameFrame() override;
    void ResetGameFrame() override;
    void OnGameOptionSet() override;
    std::uint32_t GetGameId() override { return GameId; }
    const char* GetGameKey() override { return GameKey; }
    const char* GetGameName() override { return GameName; }
    bool OnServerAttribute(const ServerAttribute& room) override;
    bool OnGameMessage(std::uint16_t subCmd, const void* data, std::uint16_t size) override;
    bool OnGameScene(std::uint8_t status, std::uint8_t lookon, const void* data, std::uint16_t size) override;
    void ActivateFrame() override;
    std::string ExpandUrlTemplate(const std::string& urlTemplate) override;

    // The view seat of a chair; 0xFFFF for a chair outside the table, without a kernel or
    // own user, or in a room without chairs.
    std::uint16_t ChairToViewSeat(std::uint16_t chair);
    // A new hand: StartBtn, the start of a hand on a watching or auto-start client, a replay.
    void ClearHandData();
    // The first step of every game scene.
    void ResetSceneData();

    // Whether a game message of this sub-command reaches its handler now: before the first
    // scene only the session key and the table flags do.
    bool HandlesMessage(std::uint16_t subCmd) const { return HandlerOf(subCmd) != nullptr; }

    const GameDialogState& GetState() const { return m_State; }

protected:
    GameDialogState& State() { return m_State; }

    bool OnSubGameStart(const void* data, std::uint16_t size);
    bool OnSubSendCard(const void* data, std::uint16_t size);
    bool OnSubCallScore(const void* data, std::uint16_t size);
    bool OnSubTrumpColor(const void* data, std::uint16_t size);
    bool OnSubBankerBottom(const void* data, std::uint16_t size);
    bool OnSubGamePlay(const void* data, std::uint16_t size);
    bool OnSubOutCard(const void* data, std::uint16_t size);
    bool OnSubGameEnd(const void* data, std::uint16_t size);
    bool OnSubTrustee(const void* data, std::uint16_t size);
    bool OnSubTrickEnd(const void* data, std::uint16_t size);
    bool OnSubSignalCards(const void* data, std::uint16_t size);
    bool OnSubCardMark(const void* data, std::uint16_t size);
    bool OnSubBankerInfo(const void* data, std::uint16_t size);
    bool OnSubHurry(const void* data, std::uint16_t size);
    bool OnSubRefereePenalty(const void* data, std::uint16_t size);
    bool OnSubGamePause(const void* data, std::uint16_t size);
    bool OnSubGameContinue(const void* data, std::uint16_t size);
    bool OnSubSessionKey(const void* data, std::uint16_t size);
    bool OnSubTableFlags(const void* data, std::uint16_t size);

private:
    using MessageHandler = bool (CGameClientDlg::*)(const void* data, std::uint16_t size);

    MessageHandler HandlerOf(std::uint16_t subCmd) const;
    static MessageHandler HandlerBeforeScene(std::uint16_t subCmd);
    static MessageHandler HandlerAfterScene(std::uint16_t subCmd);

    // The whole body is read before a handler changes anything: a short or refused body
    // throws here and leaves the state as it was.
    template <typename Message>
    static Message ReadBody(const void* data, std::uint16_t size)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        return GameMessageReader::ReadBody<Message>(std::span(bytes, bytes != nullptr ? size : 0));
    }

    void ReadUserOptions();
    void ClearChairsAndBid();
    void ZeroHandsTricksAndBottom();
    void ZeroServerOrderHands();

    GameDialogState m_State;
    CGameLogic m_GameLogic;
    CGameClientView m_GameClientView;
};
