#pragma once

#include "app/CGameFrameView.h"
#include "cl/CL_CachedLayer.h"
#include "cl/CL_Font.h"
#include "cl/CL_Image.h"
#include "cl/CL_Point.h"
#include "cl/CL_Rect.h"
#include "core/CardByte.h"
#include "view/TableLayoutFile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CL_InputEvent;
class QImage;
class CL_PopupMenu;
class CL_ResourceManager;
class CLE_AniFrame;
class CLE_EndDlg;
class CLE_HistoryScoreDlg;
class CLE_MatchInfoPrompt;
class CLE_MatchRewardDlg;
class CLE_PathMoveSprite;
class CLE_Prompt;
class CLE_SetupDlg;
class CLE_SignalCardDlg;
class CLE_SndDlg;
class GiftAnimations;
class CLE_GameCard_SS;
class CLE_GameCards;
class CLE_ImageButton;
class CLE_ImageButton_Pushed;
class CLE_ImageFlag;
class CLE_Timer;
class CLE_TimerEx;
class ITableSound;
class TiXmlElement;
namespace platform {
class MessagePort;
}

// The game table: every widget of the table, its layout from the layout files, the painting
// of seats, scores and the frame, the per-tick update, and the operations through which the
// game dialog changes what the table shows. Player actions go back to the game dialog as
// window messages (view/ViewMessageCodes.h).
class CGameClientView : public CGameFrameView {
public:
    static constexpr std::uint16_t SeatCount = 4;
    static constexpr std::uint16_t OwnSeat = 2;
    static constexpr std::uint16_t NoSeat = 0xFFFF;
    // A called score of none; 0 is a pass.
    static constexpr std::uint16_t NoScore = 0xFFFF;
    static constexpr std::uint8_t NoTrumpColor = 0xFF;
    static constexpr std::size_t MaxSignalCards = 9;
    static constexpr int CallScoreButtonCount = 5;
    static constexpr int CallColorButtonCount = 4;
    static constexpr int ReplayButtonCount = 8;

    // The table's single buttons, by their layout names.
    enum class Button {
        QrCode,
        Trustee,
        SignalCard,
        ShowConceal,
        LastTurn,
        HistroyScore,
        Replay,
        Voice,
        StopTrustee,
        CallScorePass,
        Start,
        OutCard,
        Prompt,
        SendConceal,
        ChangeTable,
        SignNextMatch,
        Count
    };

    // The one-picture marks of each seat.
    enum class SeatFlag { Ready, Escape, Offline, CallScorePass, Count };

    // Per-seat points of the layout, one family of four each.
    enum class SeatPoint {
        Timer,
        HandCard,
        OutCard,
        FlagBanker,
        UserFace,
        UserName,
        FloatScore,
        UserCatchScore,
        UserCallScore,
        Count
    };

    // Single points of the layout.
    enum class TablePoint { CallCardUser, CallCardFlag, CallScore, CatchScore, ConcealCard, MatchInfoButton, Count };

    // Screens and animations that other parts of the program create and hand to the view,
    // which places, shows, hides, ticks and finally deletes them.
    enum class Screen {
        WaitAnimation,
        TractorAnimation,
        TrusteeAnimation0,
        TrusteeAnimation1,
        TrusteeAnimation2,
        TrusteeAnimation3,
        Prompt,
        QrCodeDlg,
        VoiceDlg,
        MatchInfoPrompt,
        EndDlg,
        SignalCardDlg,
        HistoryScoreDlg,
        SetupDlg,
        MatchRewardDlg,
        Count
    };

    using OwnBasePoints = TableLayoutFile::OwnBasePoints;

    CGameClientView();
    ~CGameClientView() override;

    // Construction, layout, drawing and the frame tick.
    bool InitClanLib() override;
    void ResetGameView() override;
    void RectifyComponents(int width, int height) override;
    void Render(CL_GraphicContext& gc, const CL_Rect& clip) override;
    void Update(unsigned int elapsedMs) override;
    unsigned int TickSleepMs() override;

    // Layout.
    CL_Pointf GetLayoutPoint(const TiXmlElement* root, const std::string& elementName, int width, int height,
                             const OwnBasePoints& ownBasePoints) const;
    static void ApplyBasePoint(CL_Pointf& point, int anchorKind, int width, int height);
    void LoadCardImages(bool big);
    void PlaceClocks();
    // Keeps a card row at its layout point whenever its size changes.
    void RecentreCardRow(CLE_GameCards* row);

    // Seat state.
    void SetUserStatus(std::uint16_t seat, IClientUserItem* user);
    // A null path empties the seat's avatar.
    void SetUserAvatar(std::uint16_t seat, const char* imagePath);
    void SetUserTrustee(std::uint16_t seat, std::uint8_t on, std::uint8_t keepButtons);
    void SetUserCallScore(std::uint16_t seat, std::uint16_t score);
    void SetUserCatchScore(std::uint16_t seat, std::uint16_t points);
    void AddUserCatchScore(std::uint16_t seat, int delta);
    void SetBankerUser(std::uint16_t seat);
    void SetUserClock(std::uint16_t seat, std::uint16_t seconds, std::uint32_t userData);

    // Table state.
    // (trump colour byte >> 4) - 1: 0 diamonds .. 4 the jokers' class; 0xFF none.
    void SetTrumpColor(std::uint8_t index);
    void SetCallScore(std::uint16_t seat, std::uint16_t score);
    void AddBottomScore(std::uint16_t points, std::uint8_t multiple);
    void ResetScoreData();
    void ClearAllCards();
    void RefreshView();
    // The settlement dialog once it was created, else null.
    CL_GUIComponent* GetEndDlg() const { return GetScreen(Screen::EndDlg); }

    // Buttons and timers.
    void ShowCallScoreButtons(std::uint8_t hide, std::uint16_t bestCall);
    void ShowCallColorButtons(std::uint8_t show);
    void ShowChangeTableButton(std::uint8_t show);
    void ShowSignNextMatchButton(std::uint8_t show);
    void HideActionButtons();
    void HideTimersAndPopups();

    // Resets.
    void ResetTable();
    void ClearTable(std::uint8_t hideReadyFlags, std::uint8_t keepMatchWidgets);
    void StopAllAnimations();

    // Sounds and animations.
    void PlayCallScoreSound(std::uint16_t score);
    void PlayCardSound(std::uint8_t cardType, CardByte firstCard);
    bool PlayTractorAnimation(std::uint16_t seat);
    bool ShowFloatScore(std::uint16_t seat, int points);

    // Screens made on first use, hidden and centred on the table (the settlement dialog 100
    // and the history 60 pixels higher); true when the screen exists afterwards.
    bool CreateSetupDlg();
    bool CreateSignalCardDlg();
    bool CreateHistoryScoreDlg();
    bool CreateEndDlg();
    // The award certificate, made centred and left visible for the caller to fill and show;
    // null when the table has no GUI yet.
    CLE_MatchRewardDlg* GetMatchRewardDlg();

    // Reward and gift animations between view seats; the sender changes nothing but the
    // egg's flight. False when the animation's sprite is missing.
    bool PlayGainedRewardAnimation();
    bool PlayFireworks(std::uint16_t sender, std::uint16_t receiver, std::int32_t index, std::uint8_t preloadOnly);
    bool PlayLoveAnimation(std::uint16_t sender, std::uint16_t receiver);
    bool PlayFlowerAnimation(std::uint16_t sender, std::uint16_t receiver);
    bool PlayThrowEggAnimation(std::uint16_t sender, std::uint16_t receiver);
    // Null before the first gift.
    GiftAnimations* GetGiftAnimations() const { return m_pGiftAnimations.get(); }

    // Callbacks bound to the table's widgets.
    void OnCallScoreButton(std::uint16_t score);
    void OnCallColorButton(std::uint8_t suit);
    void OnReplayButton(std::uint8_t code);
    void PostCommand(std::uint32_t messageCode);
    void OnHandSelectChanged(CLE_GameCards* row, unsigned short index, bool selected);
    void OnHandRightClick(CLE_GameCards* row, int index);
    void OnClockEvent(CLE_Timer* clock);
    void OnSignalCardChosen(CLE_GameCards* chosenRow);
    void OnSetupChanged();
    void OnPhraseChosen(int phraseIndex);
    void OnSeatMenuCall();
    void OnSeatMenuTestSpeed();
    void OnSeatMenuFlower();
    void OnSeatMenuLove();
    void OnSeatMenuThrowEgg();
    void OnSeatMenuFireworks();
    bool OnTableInputPressed(const CL_InputEvent& event);
    bool OnTableInputReleased(const CL_InputEvent& event);
    bool OnTableDoubleClick(const CL_InputEvent& event);
    void OnToggleVoiceDlg();
    void OnToggleQrCodeDlg();
    void OnEndDlgMoved();
    // Puts the certificate's picture on the clipboard and offers to save it as a BMP file.
    void OnShareMatchReward(const QImage& picture);
    void OnAniFrameFinished(CL_GUIComponent* animation);

    // The table's widgets, for the game dialog; null before InitClanLib built them.
    CLE_ImageButton* GetButton(Button button) const;
    CLE_ImageButton_Pushed* GetLastTurnButton() const;
    // 120, 110, 100, 90, 80 by index 0 to 4.
    CLE_ImageButton* GetCallScoreButton(int index) const;
    // Spades, hearts, clubs, diamonds by index 0 to 3.
    CLE_ImageButton* GetCallColorButton(int index) const;
    CLE_ImageButton* GetReplayButton(int index) const;
    CLE_ImageFlag* GetSeatFlag(SeatFlag flag, std::uint16_t seat) const;
    CLE_ImageFlag* GetBankerFlag() const { return m_pBankerFlag; }
    CLE_ImageFlag* GetCallTrumpFlag() const { return m_pCallTrumpFlag; }
    CLE_GameCard_SS* GetHandCards(std::uint16_t seat) const;
    CLE_GameCards* GetOutCards(std::uint16_t seat) const;
    CLE_GameCards* GetConcealCards() const { return m_pConcealCards; }
    CLE_Timer* GetSeatClock() const { return m_pSeatClock; }
    // The table's own screens and animations; null before InitClanLib (and before first use
    // for the options and signal-card dialogs).
    CLE_Prompt* GetPrompt() const;
    CLE_SndDlg* GetPhraseDialog() const;
    CLE_SetupDlg* GetSetupDlg() const;
    CLE_SignalCardDlg* GetSignalCardDlg() const;
    CLE_HistoryScoreDlg* GetHistoryScoreDlg() const;
    CLE_MatchInfoPrompt* GetMatchInfoPrompt() const;
    CLE_AniFrame* GetAnimation(Screen screen) const;
    CLE_TimerEx* GetMatchClock() const { return m_pMatchClock; }
    CL_PopupMenu* GetSeatMenu() const { return m_pSeatMenu.get(); }

    // Screens made elsewhere: the view owns them from here on (a second one of the same
    // kind replaces and deletes the first).
    void AttachScreen(Screen screen, CL_GUIComponent* component);
    CL_GUIComponent* GetScreen(Screen screen) const;
    // A short-lived widget (a floating score) that the view ticks until `update` answers
    // false, then deletes; the view owns it from here on.
    void AddTransient(CL_GUIComponent* widget, std::function<bool()> update);
    std::size_t GetTransientCount() const { return m_Transients.size(); }

    // Table state the drawing reads.
    std::uint16_t GetBankerUser() const { return m_wBankerUser; }
    std::uint16_t GetUserCatchScore(std::uint16_t seat) const;
    std::uint16_t GetCatchTotal() const { return m_wCatchTotal; }
    std::uint16_t GetUserCallScore(std::uint16_t seat) const;
    std::uint16_t GetCallScore() const { return m_wCallScore; }
    std::uint8_t GetTrumpColor() const { return m_cbTrumpColor; }
    std::uint16_t GetClockSeat() const { return m_wClockSeat; }
    std::uint32_t GetSeatMenuTarget() const { return m_dwSeatMenuTarget; }
    const CL_Image& GetUserAvatar(std::uint16_t seat) const;

    // State kept for the game dialog and set by it.
    void SetSeatLinesShown(std::uint8_t shown) { m_cbSeatLinesShown = shown; }
    bool AreSeatLinesShown() const { return m_cbSeatLinesShown != 0; }
    void SetKeepSeat(std::uint8_t keep) { m_cbKeepSeat = keep; }
    bool IsKeepSeat() const { return m_cbKeepSeat != 0; }
    void SetKeptName(std::uint16_t seat, const std::string& name);
    std::string GetKeptName(std::uint16_t seat) const;
    void SetReplayLoaded(std::uint8_t loaded) { m_cbReplayLoaded = loaded; }
    bool IsReplayLoaded() const { return m_cbReplayLoaded != 0; }
    void SetReplayPlayer(std::uint16_t seat, const std::string& name, std::int32_t score);
    void SetHandsPlayed(std::int32_t count) { m_nHandsPlayed = count; }
    std::int32_t GetHandsPlayed() const { return m_nHandsPlayed; }
    void SetHandRunning(std::uint8_t running) { m_cbHandRunning = running; }
    bool IsHandRunning() const { return m_cbHandRunning != 0; }
    void SetPaused(std::uint8_t paused) { m_cbPaused = paused; }
    bool IsPaused() const { return m_cbPaused != 0; }
    // At most MaxSignalCards are kept.
    void SetSignalCards(std::uint16_t seat, std::span<const CardByte> cards);
    std::span<const CardByte> GetSignalCards(std::uint16_t seat) const;

    // Stored layout results.
    CL_Pointf GetSeatPoint(SeatPoint family, std::uint16_t seat) const;
    CL_Pointf GetTablePoint(TablePoint point) const;
    CL_Rect GetSeatFaceRect(std::uint16_t seat) const;
    // The layout file read by the last layout, and whether it was the big one.
    const std::string& GetLayoutFile() const { return m_strLayoutFile; }
    bool IsBigLayout() const { return m_bBigLayout; }

    // Where the view's window messages go: the application's main window unless a port is
    // given (tests give their own).
    void SetMessageTarget(platform::MessagePort* port) { m_pMessageTarget = port; }
    // Where the sounds go, the on-table dialogs' included; null plays nothing.
    void SetSound(ITableSound* sound);

private:
    struct SeatPlayer {
        std::string keptName;
        std::string replayName;
        std::int32_t replayScore = 0;
        std::vector<CardByte> signalCards;
        CL_Image avatar;
        std::uint16_t catchScore = 0;
        std::uint16_t callScore = NoScore;
    };

    struct Transient {
        CL_GUIComponent* widget;
        std::function<bool()> update;
    };

    // The table's pictures, loaded once by InitClanLib.
    struct TablePictures {
        std::array<CL_Image, 8> frame;
        CL_Image background;
        CL_Image centre;
        CL_Image infoBack;
        CL_Image trumpColours;
        CL_Image catchScoreBack;
        CL_Image catchScoreDigits;
        CL_Image callScoreDigits;
        // The card sheets of the normal and the big layout, shared by every card row.
        CL_Image cards;
        CL_Image cardsBig;
    };

    static bool IsSeat(std::uint16_t seat) { return seat < SeatCount; }
    bool IsAutoTableRoom();

    // Construction steps.
    void BuildTable();
    CL_Image LoadPicture(const char* file);
    CLE_ImageButton* CreateButton(Button button);
    void GiveStrip(CLE_ImageButton& button, const char* file, int cells);
    std::array<CLE_GameCards*, 2 * SeatCount + 1> CardRows() const;
    void GiveCardSheet(const CL_Image& sheet);
    void CreateCardRows();
    void CreateMatchInfoPrompt();
    void CreateActionButtons();
    void GiveButtonsTheirStrips();
    void BindButtonClicks();
    void SetInitialButtonStates();
    CLE_ImageFlag* CreateFlag(const char* file);
    void CreateMarks();
    void CreateClocks();
    void CreateSeatMenu();
    CLE_AniFrame* CreateAnimation(const char* sprite);
    void CreateSeatAnimations();
    void CreatePlayAnimations();
    void CreateTableDialogs();
    void BindTableInput();
    void DeleteWidgets();

    // Layout steps.
    bool IsMainWindowBig() const;
    // One layout file read for one view size.
    struct LayoutPass {
        const TiXmlElement* root;
        int width;
        int height;
        OwnBasePoints own;
        CL_Pointf Point(const std::string& name) const;
        CL_Point Pixels(const std::string& name) const;
    };
    void PlaceButtonRows(const LayoutPass& layout);
    void PlaceSingleWidgets(const LayoutPass& layout);
    void StoreLayoutPoints(const LayoutPass& layout);
    void PlaceSeatWidgets(const LayoutPass& layout);
    void CentreScreens(int width, int height);
    // The screen, made on first use (shown or hidden), centred `raise` pixels above the
    // table's centre; null while there is no GUI or when `prepare` refuses the new one.
    template <typename Dialog, typename Prepare>
    Dialog* MakeScreen(Screen screen, int raise, bool visible, Prepare prepare);

    // Drawing.
    void RenderFrame(CL_GraphicContext& gc, int width, int height);
    // What a seat shows at its place: nothing, its player, the name of a player who left a kept
    // seat, or (in a review) a replay's result.
    enum class SeatLook { Empty, Player, KeptName, Result };
    SeatLook GetSeatLook(std::uint16_t seat) const;
    // The seats whose caught-points panel shows, a bit each.
    std::uint8_t CatchPanelSeats() const;
    void RenderCatchPanels(CL_GraphicContext& gc, std::uint8_t seats);
    void RenderSeats(CL_GraphicContext& gc);
    void RenderSeatPlayer(CL_GraphicContext& gc, std::uint16_t seat, IClientUserItem& user);
    void RenderSeatScores(CL_GraphicContext& gc, std::uint16_t seat);
    void RenderSeatResult(CL_GraphicContext& gc, std::uint16_t seat);
    void RenderSeatAvatar(CL_GraphicContext& gc, std::uint16_t seat);
    void RenderCatchAndCallScores(CL_GraphicContext& gc, std::uint16_t seat);
    void RenderTableTexts(CL_GraphicContext& gc);
    void UpdateTransients();
    void UpdateAnimation(Screen screen, int elapsedMs);
    // Made on the first gift.
    GiftAnimations& Gifts();

    // Helpers of the operations.
    static void ShowWidget(CL_GUIComponent* widget, bool show);
    void ShowScreen(Screen screen, bool show);
    void HideCallScoreRow();
    void HideSuitRow();
    void RecomputeCatchTotal();
    std::uint16_t NonBankerCatchSum() const;
    void PlaySound(const std::string& name);
    platform::MessagePort* MainWindow() const;
    void PostToMainWindow(std::uint32_t code, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    void SendToMainWindow(std::uint32_t code, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    void SendGift(std::uint32_t gift);
    bool OpensSeatMenu(const CL_InputEvent& event);
    CL_Point SeatPointPixels(SeatPoint family, std::uint16_t seat) const;

    // Widgets.
    std::array<CLE_ImageButton*, static_cast<std::size_t>(Button::Count)> m_Buttons{};
    std::array<CLE_ImageButton*, CallScoreButtonCount> m_CallScoreButtons{};
    std::array<CLE_ImageButton*, CallColorButtonCount> m_CallColorButtons{};
    std::array<CLE_ImageButton*, ReplayButtonCount> m_ReplayButtons{};
    std::array<std::array<CLE_ImageFlag*, SeatCount>, static_cast<std::size_t>(SeatFlag::Count)> m_SeatFlags{};
    CLE_ImageFlag* m_pBankerFlag = nullptr;
    CLE_ImageFlag* m_pCallTrumpFlag = nullptr;
    std::array<CLE_GameCard_SS*, SeatCount> m_HandCards{};
    std::array<CLE_GameCards*, SeatCount> m_OutCards{};
    CLE_GameCards* m_pConcealCards = nullptr;
    CLE_Timer* m_pSeatClock = nullptr;
    CLE_TimerEx* m_pMatchClock = nullptr;
    std::unique_ptr<CL_PopupMenu> m_pSeatMenu;
    std::array<CL_GUIComponent*, static_cast<std::size_t>(Screen::Count)> m_Screens{};
    std::vector<Transient> m_Transients;
    std::unique_ptr<GiftAnimations> m_pGiftAnimations;

    // Resources.
    std::unique_ptr<CL_ResourceManager> m_pTableResources;
    TablePictures m_Pictures;
    // The felt, frame and decorations, and the translucent panels of the seats that show their
    // caught points: they change with the view's size, its layout and the seats shown.
    CL_CachedLayer m_TableLayer;
    std::uint8_t m_LayerPanelSeats = 0;
    CL_Font m_NameFont;
    CL_Font m_BoldFont;
    CL_Font m_ReplayBoldFont;

    // Layout results.
    std::array<std::array<CL_Pointf, SeatCount>, static_cast<std::size_t>(SeatPoint::Count)> m_SeatPoints{};
    std::array<CL_Pointf, static_cast<std::size_t>(TablePoint::Count)> m_TablePoints{};
    std::array<CL_Rect, SeatCount> m_SeatFaceRects{};
    std::string m_strLayoutFile;
    bool m_bBigLayout = false;
    // Every widget of the table exists (InitClanLib ran to its end).
    bool m_bTableBuilt = false;

    // Table state.
    std::array<SeatPlayer, SeatCount> m_Seats{};
    std::uint16_t m_wBankerUser = NoSeat;
    std::uint16_t m_wCatchTotal = 0;
    std::uint16_t m_wCallScore = NoScore;
    std::uint8_t m_cbTrumpColor = NoTrumpColor;
    std::uint32_t m_dwSeatMenuTarget = 0;
    std::uint16_t m_wClockSeat = NoSeat;
    std::uint8_t m_cbSeatLinesShown = 1;
    std::uint8_t m_cbKeepSeat = 0;
    std::uint8_t m_cbReplayLoaded = 0;
    std::int32_t m_nHandsPlayed = 0;
    std::uint8_t m_cbHandRunning = 0;
    std::uint8_t m_cbPaused = 0;

    platform::MessagePort* m_pMessageTarget = nullptr;
    ITableSound* m_pSound = nullptr;
};
