#pragma once

#include "app/ModuleHelpers.h"
#include "interfaces/IClientKernelEx.h"
#include "interfaces/IClientKernelUserList.h"
#include "interfaces/IClientUserItem.h"
#include "interfaces/IPropActionSink.h"
#include "interfaces/KernelCommandHeader.h"
#include "interfaces/ServerAttribute.h"
#include "panels/CGameSnd.h"
#include "panels/CMatchRemainTableDlg.h"
#include "panels/IWebDialog.h"
#include "platform/MessagePort.h"
#include "platform/MessageReceiver.h"
#include "skin/CSkinPicture.h"
#include "skin/CWindowTracker.h"

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CClientKernelSink;
class CGameFrameControl;
class CMatchInfo;
struct MatchStatusBlock;
class CGameFrameView;
class CSkinButton;
class QPainter;

// The main window: it hosts the table view (and the frame and side panel around it), links
// the program to the platform kernel through its sink, turns every kernel event into one of
// its virtual operations and offers the operations through which the game sends. The game's
// dialog derives from it and overrides the operations.
class CGameFrameDlg : public QDialog, public platform::MessageReceiver, public IPropActionSink {
public:
    static constexpr std::uint32_t FrameTimerId = 20;
    static constexpr int FrameTimerPeriodMs = 10;
    static constexpr int DialogResourceId = 10;
    // How `OnWebMessage` shows its address.
    enum WebMessageMode : std::int32_t { WebMessageNamedDialog = 0, WebMessageModalDialog = 1, WebMessageBrowser = 2 };
    static constexpr const char* WebMessageDialogName = "webmsg";
    // Control ids of the caption buttons in the top band.
    static constexpr int IdMaximize = 1000;
    static constexpr int IdMinimize = 1001;
    static constexpr int IdClose = 1002;
    static constexpr int IdRestore = 1003;
    static constexpr int IdReserved = 1004;
    static constexpr int IdRule = 1005;
    static constexpr int IdOption = 1006;
    static constexpr int IdHelp = 1007;
    static constexpr int CaptionButtonCount = 8;
    static constexpr int SidePanelColumnWidth = 250;
    // The eight border pictures, in their load order.
    static constexpr std::array<const char*, 8> BorderPictureFiles{
        "frame_tl.bmp", "frame_tm.bmp", "frame_tr.bmp", "frame_l.bmp",
        "frame_r.bmp",  "frame_bl.bmp", "frame_bm.bmp", "frame_br.bmp"};
    // The caption buttons' pictures (five-state strips), with their buttons.
    static constexpr std::array<std::pair<int, const char*>, 6> CaptionPictureFiles{
        {{IdMaximize, "frame_max.png"}, {IdMinimize, "frame_min.png"}, {IdClose, "frame_close.png"},
         {IdRestore, "frame_restore.png"}, {IdHelp, "frame_help.png"}, {IdOption, "frame_option.png"}}};

    // Sizes of the frame's bands, from the border pictures.
    struct FrameBands {
        int top = 0;
        int bottom = 0;
        int left = 0;
        int right = 0;
    };
    // Where the table view and the side panel go inside the border.
    struct FramePanes {
        QRect view;
        QRect panel;
    };
    // The panes of a window of `size` whose side panel begins at `column`: the view ends at
    // the right border at the latest and the side panel is never narrower than nothing.
    static FramePanes PanesOf(QSize size, const FrameBands& bands, int column);

    CGameFrameDlg(CGameFrameView* gameView, CGameFrameControl* facePanel);
    ~CGameFrameDlg() override;

    // Creates the window modeless and runs its start-up; a failing step throws its text as
    // std::runtime_error.
    bool Create(int dialogResourceId);

    // The dialog's own operations, in the order the game overrides them.
    virtual bool InitGameFrame() = 0;
    virtual void ResetGameFrame() = 0;
    virtual void CloseGameFrame(std::uint8_t force);
    virtual void OnGameOptionSet() = 0;
    virtual std::uint32_t GetGameId() = 0;
    virtual const char* GetGameKey() = 0;
    virtual const char* GetGameName() = 0;
    virtual void OnLookonAllow(std::uint8_t allow, std::int32_t value, std::uint16_t chair);
    virtual bool OnServerAttribute(const ServerAttribute& room);
    virtual bool OnRoundInfo(std::uint8_t kind, std::uint16_t first, std::uint16_t second, std::uint16_t third);
    virtual bool OnGameMessage(std::uint16_t subCmd, const void* data, std::uint16_t size) = 0;
    virtual bool OnGameScene(std::uint8_t status, std::uint8_t lookon, const void* data, std::uint16_t size) = 0;
    virtual bool OnUserChat(IClientUserItem* sender, IClientUserItem* receiver, const char* text,
                            std::uint32_t color, std::int32_t value);
    virtual void OnEventUserEnter(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon);
    virtual void OnEventUserLeave(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon);
    virtual void OnEventUserScore(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon);
    virtual void OnEventUserStatus(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon);
    virtual void OnEventUserNetState(IClientUserItem* user, std::uint16_t chair, std::uint8_t first,
                                     std::uint8_t second);
    virtual void OnUserUpdate(IClientUserItem* user, std::int32_t changeKind);
    virtual void OnEventUserRefresh(IClientUserItem* user);
    virtual bool OnSystemMessage(std::uint16_t flags, const char* text, std::uint16_t value);
    virtual void OnAutoLeaveTable(std::uint8_t reason);
    virtual void OnTableDismissed(std::uint8_t reason);
    virtual void OnKickedOut(std::uint32_t userId, const char* kickerName, std::uint8_t byAdministrator);
    virtual void OnPropInfo(std::uint32_t propId, const char* name, std::uint8_t timed, std::uint16_t valueA,
                            std::uint8_t valueB, std::uint32_t price, std::uint8_t valueC, const char* description);
    virtual void OnUserPropChange(std::uint32_t propId, std::int32_t count, std::uint32_t expiryLow,
                                  std::uint32_t expiryHigh);
    virtual void OnBuyPropSuccess(std::uint32_t propId);
    virtual void OnBuyPropFailed(std::uint8_t errorCode);
    virtual void OnRoundPlayed(std::int32_t value);
    virtual void OnStandupRequest(std::uint16_t chair, const char* text);
    virtual void OnStandupAnswer(std::uint8_t agreed, std::uint16_t chair);
    virtual void OnNetSpeedReply(std::uint32_t userId, std::uint32_t milliseconds);
    virtual void OnSafeQuitResult(std::uint8_t granted);
    virtual void OnServerValue(std::int32_t first, std::int32_t second);
    virtual void OnGiftEffect(std::uint16_t size, const void* body);
    virtual void OnRewardGained(std::int32_t first, std::int32_t second);
    virtual void OnReservedEvent37(std::int32_t first, std::int32_t second);
    virtual void OnReservedEvent38(std::int32_t first, std::int32_t second);
    virtual void OnReservedEvent39(std::int32_t first, std::int32_t second);
    virtual void OnMatchInfo(const std::uint8_t* record, std::uint32_t size, std::uint8_t kind, std::uint16_t value);
    virtual void OnMatchStatus(const std::uint8_t* block, std::uint32_t size);
    virtual void OnMatchResult(std::int32_t result);
    virtual void OnMatchScore(std::int32_t playerCount);
    virtual void OnMatchOver();
    virtual void OnMatchRankInfo(const std::uint8_t* record, std::uint32_t size);
    virtual bool AllowUserCommand(IClientUserItem* user);
    virtual void OnMatchSignUpResult(std::int32_t code);
    virtual void OnMatchEliminateScore(std::int32_t value);
    virtual void OnUserPropertiesChanged(IClientUserItem* user, const std::vector<std::uint32_t>* propertyIds);
    virtual void OnMatchReady();
    virtual void OnReservedMatchEvent(std::uint8_t value);
    virtual void ShowTablePrompt(const char* text, std::int32_t value);
    virtual void OnMatchTableReset();
    virtual void OnMatchSignupCount();
    virtual void RefreshMatchPanel();
    virtual void OnMatchReward(const char* text, std::int32_t value);
    virtual void OnMatchWaitContinue();
    virtual void OnMatchRecord(const void* data, std::uint16_t size);
    virtual void OnMatchTeams(const void* data, std::uint16_t size);
    virtual void OnMatchTeamRemoved(const void* data, std::uint16_t size);
    virtual void OnMatchTables(const void* data, std::uint16_t size);
    virtual void OnWebMessage(const char* urlTemplate, std::int32_t mode);
    virtual void ShowWebDialog(const char* name, const char* urlTemplate, const char* title, const QRect* rect);
    virtual bool OnFrameStrings(const void* data, std::uint16_t size);
    virtual bool OnFrameWord(const void* data, std::uint16_t size);
    virtual bool LoadFrameSkin();
    virtual void ExcludeFrameClip(QPainter& painter);
    virtual void DrawTitleText(QPainter& painter, int width, int height);
    virtual void LayoutControls();
    virtual bool OnFrameMessage(std::uint16_t subCmd, const void* data, std::uint16_t size);
    virtual bool HurryUser(std::uint32_t userId);
    virtual void KickUser(std::uint32_t userId);
    virtual bool OnRequestLookon();
    virtual void DestroyFrame();
    virtual void ReleaseKernel();
    virtual void ActivateFrame();
    virtual std::uint16_t SwitchViewChairID(std::uint16_t chair);
    virtual void SetFacePanel(CGameFrameControl* facePanel);
    virtual void DrawFrameArea(QPainter& painter, int width, int height);
    virtual std::string ExpandUrlTemplate(const std::string& urlTemplate);
    virtual void OnOptionCommand();
    virtual void OnRuleCommand();
    virtual void OnHelpCommand();
    virtual void OnReservedCommand();
    virtual void OnMaximizeCommand();
    virtual void OnMinimizeCommand();
    virtual void OnCloseCommand();
    virtual void OnRestoreCommand();
    // A minimised window comes back maximised or normal, as it was before.
    void RestoreIfMinimized();
    // The platform's shop; the window is minimised for the hall that shows it. False, with
    // the window as it was, when there is no hall.
    bool OpenHallShop();
    // The caption button of a control id; null for any other id.
    CSkinButton* GetCaptionButton(int id) const;
    const FrameBands& GetFrameBands() const { return m_FrameBands; }
    int GetSidePanelColumn() const { return m_nSidePanelColumn; }
    // Maximised by the frame's own command (or double-click) and still at the work area.
    bool IsFrameMaximized() const { return m_WindowTracker.IsMaximized(); }
    // Without maximise no maximise or restore button is placed and double-clicks do nothing.
    void SetMaximizeDisabled(bool disabled);
    bool IsMaximizeDisabled() const { return m_bMaximizeDisabled; }
    virtual void OnReservedOperation(std::int32_t value);

    // Framework operations.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual bool DestroyWindow();
    // Window messages in the program's own range (WM_USER and above); 0 when unhandled.
    virtual std::intptr_t OnUserMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam);

    // The sink's entry for kernel messages: routes by main command.
    bool OnSocketMessage(const KernelCommandHeader& header, const void* data, std::uint16_t size);
    // The sink's reset: seat users and view, the game, the side panel.
    void ResetFrameAndView();
    // The address the message proxy wrote at a character position of the chat view; empty
    // when there is none.
    std::string ChatLinkAt(std::int32_t position);
    CGameFrameControl* GetFacePanel() const { return m_pFacePanel; }

    void* QueryKernelInterface(const GUID& id, void** out);
    IClientUserItem* GetUserItemByChair(std::uint16_t chair);
    std::uint16_t GetMeChairID();
    std::uint8_t GetGameStatus();
    void SetGameStatus(std::uint8_t status);
    void AllowUserLookon(std::uint8_t allow);
    std::uint8_t IsAllowUserLookon();
    std::uint8_t IsAllowLookon();
    std::uint8_t IsLookonMode();
    std::uint16_t GetServerType();
    bool IsAutoTableRoom();
    bool IsAutoTableRoomEx();
    const ServerAttribute& GetServerAttribute() const { return m_ServerAttribute; }
    bool SendUserReady(const void* data, std::uint16_t size);
    bool SendData(std::uint16_t subCmd, const void* data, std::uint16_t size);
    bool SendCommand(std::uint16_t subCmd);
    void PauseGameMessages();
    void ResumeGameMessages(bool force);
    bool SetViewChairOffset(std::uint16_t offset);
    // The frame's sound option: game sounds play only while it is on, and switching it off
    // pauses the whole sound output at once.
    void SetSoundOn(bool on);
    bool IsSoundOn() const { return m_bSoundOn; }
    // Loads one of the game's sound files (a path in the game folder's "Sound/") into the
    // frame's sound, where `PlayGameSound` finds it by that name.
    void LoadGameSound(const std::string& file);
    // Plays a loaded game sound by its file name, only while the sound option is on and the
    // window is shown in the foreground.
    virtual void PlayGameSound(const char* file);
    CGameFrameView* GetGameView() const { return m_pGameView; }
    void InsertSystemString(const char* text);
    // A file of the user's that the client could not write: the reason to the log, a line
    // naming the file to the chat. `what` is what was not saved: records or the options.
    static constexpr std::string_view RecordsNotSaved = "记录";
    static constexpr std::string_view OptionsNotSaved = "设置";
    void ReportFailedWrite(const std::filesystem::path& file, const std::string& reason,
                           std::string_view what = RecordsNotSaved);
    // The line that says so, also shown in a box where the user asked for the write.
    static std::string FailedWriteText(const std::filesystem::path& file, std::string_view what = RecordsNotSaved);
    void InsertGameInfoString(const char* text);
    void InsertUserName(const char* text);
    void InsertColorText(const char* text, std::uint32_t color, std::uint8_t endLine);
    void InsertTextEx(const char* text, std::uint32_t color, std::uint8_t endLine);
    void InsertActivityMessage(const char* text);

    // Window messages and timers of this window.
    void PostMessage(std::uint32_t code, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    std::intptr_t SendMessage(std::uint32_t code, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    void SetTimer(std::uint32_t timerId, int periodMs);
    bool KillTimer(std::uint32_t timerId);
    platform::MessagePort& GetMessagePort() { return m_port; }
    // False before creation and once the window was destroyed.
    bool IsWindowAlive() const { return m_bWindowAlive; }
    bool IsCloseFlagSet() const { return m_bCloseFlag != 0; }
    // The box text of a table dismissed for a reason; null for a reason without one.
    static const char* TableDismissedText(std::uint8_t reason);
    // The exit code the program ends with once the window is destroyed.
    void SetExitCode(int exitCode) { m_nExitCode = exitCode; }
    std::uint16_t GetViewChairOffset() const { return m_wViewChairOffset; }
    int GetPauseCount() const { return m_nPauseCount; }
    bool IsKernelLoaded() const { return m_KernelHelper.IsValid(); }
    // The two texts of the last frame-strings message.
    const std::array<std::string, 2>& GetFrameStrings() const { return m_FrameStrings; }
    // The dialog of the match tables still playing; made hidden at start-up.
    CMatchRemainTableDlg& GetMatchRemainTableDlg() { return m_MatchRemainTableDlg; }

    std::intptr_t OnWindowMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam) override;
    void OnTimer(std::uint32_t timerId) override;
    int GetFrameTickPeriod() const { return m_nFrameTickPeriodMs; }

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    std::int32_t QueryInterface(const GUID& id, void** out) override;
    std::int32_t OnPropAction(std::uint32_t propId) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void reject() override;
    void accept() override;

    IClientKernel* Kernel() const { return m_KernelHelper.GetInterface(); }
    // The kernel's local user; null without kernel or before the kernel knows him.
    IClientUserItem* LocalUser() const;
    IMessageProxy* MessageProxy() const { return m_MessageProxyHelper.GetInterface(); }
    IClientKernelEx* KernelEx() const { return m_pKernelEx; }
    IClientKernelUserList* KernelUserList() const { return m_pKernelUserList; }

    // The frame's pieces for the frame and the game's versions of its operations.
    // Loads the eight border pictures from `folder` in their order and takes the band sizes
    // from them; false at the first that fails. `magentaKey` draws their magenta transparent.
    bool LoadBorderPictures(const std::string& folder, bool magentaKey);
    // Gives the six caption buttons their strips from `folder`; false at the first missing.
    bool LoadCaptionPictures(const std::string& folder);
    // Ends the start with the frame's picture failure, naming the picture that failed last.
    [[noreturn]] void FailOnFramePicture() const;
    // The border drawn around a window of w x h; false, with nothing drawn, unless all
    // eight pictures are loaded.
    bool DrawBorder(QPainter& painter, int w, int h) const;
    // A title text with its top-left at (x, y) in the title font and colour.
    void DrawTitle(QPainter& painter, const QString& text, int x, int y) const;
    void SetSidePanelColumn(int column) { m_nSidePanelColumn = column; }
    // Shows or hides a caption button.
    void ShowCaptionButton(int id, bool show);
    // Reads and stores a status block, keeping in `old` the last one that came outside a
    // pause (a state changed during a pause is a change once it ends); null when the block
    // is unreadable, or paused (the pause's prompt is shown).
    const MatchStatusBlock* StoreMatchStatus(const std::uint8_t* block, std::uint32_t size, MatchStatusBlock& old);
    // What the status event shows for the sign-up and for the end of a round.
    void ShowMatchSignUpOrRoundOver(const CMatchInfo& info);

private:
    void RefreshUser(IClientUserItem* user);
    // The status event's part when the match starts running.
    void OnMatchRunning(CMatchInfo& info);
    // The frame tick runs every 10 ms while the table moves; otherwise it sleeps until the
    // view has something due, and the first change of the table wakes it.
    void StartFrameTick();
    void ScheduleFrameTick();
    void WakeFrameTick();
    void SetFrameTickPeriod(int periodMs);
    void CreateCaptionButtons();
    void OnCaptionCommand(int id);
    // A size change: the window's shape, the side panel column and the layout.
    void FollowSize(QSize size);
    void UpdateFrameShape(QSize size);
    // The maximise and restore buttons follow the maximised state.
    void ShowMaximizeState();
    // Client y at or above which the top band moves and maximises the window.
    bool IsInDragBand(int y) const { return y <= m_FrameBands.top - DragBandMargin; }
    static constexpr int DragBandMargin = 5;
    bool SitsAtMyTable(IClientUserItem& user) const;
    bool AskMatchQuestion();
    bool AskGameQuestion();
    void CloseAfterDecision();
    void ShowMinimizeAndMaximizeBoxes();
    // Hands a key no control of the window took to the table view; false without a view.
    bool PassKeyToTable(QKeyEvent& event);
    void LoadComponents();
    void SetUpMessageProxy();
    void ReleaseFurtherInterfaces();
    int AskQuestion(const char* text);

    std::uint32_t m_dwPropActionRef = 0;
    QFont m_TitleFont;
    std::uint16_t m_wViewChairOffset = 0xFFFF;
    std::uint8_t m_bCloseFlag = 0;
    int m_nExitCode = 0;
    bool m_bSoundOn = true;
    CGameSnd m_GameSnd;
    std::map<std::string, CGameSnd::SampleHandle> m_GameSounds;
    ServerAttribute m_ServerAttribute{};
    std::array<CSkinPicture, BorderPictureFiles.size()> m_BorderPictures;
    FrameBands m_FrameBands;
    // The frame picture that could not be loaded, for the start-up failure's reason.
    std::string m_strFailedPicture;
    std::array<CSkinButton*, CaptionButtonCount> m_CaptionButtons{};
    int m_nSidePanelColumn = 0;
    QSize m_LastSize;
    bool m_bMaximizeDisabled = true;
    CWindowTracker m_WindowTracker{*this};
    // Keys whose press went to the table: their releases follow it there.
    std::set<int> m_KeysPassedToTable;
    bool m_bPassingKey = false;
    bool m_bLayoutReady = false;
    // The frame tick's period: 10 ms while the table moves, longer while it sleeps, 0 once
    // stopped.
    int m_nFrameTickPeriodMs = 0;
    CGameFrameControl* m_pFacePanel;
    CGameFrameView* m_pGameView;
    CClientKernelSink* m_pKernelSink = nullptr;
    CClientKernelHelper m_KernelHelper;
    CMessageProxyHelper m_MessageProxyHelper;
    IClientKernelEx* m_pKernelEx = nullptr;
    IClientKernelUserList* m_pKernelUserList = nullptr;
    int m_nPauseCount = 0;
    std::array<std::string, 2> m_FrameStrings;
    // Named web dialogs, kept until the main dialog ends.
    std::map<std::string, std::unique_ptr<IWebDialog>> m_WebDialogs;
    CMatchRemainTableDlg m_MatchRemainTableDlg;
    platform::MessagePort m_port;
    bool m_bWindowAlive = false;
};
