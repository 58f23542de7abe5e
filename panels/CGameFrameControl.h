#pragma once

#include "app/ModuleHelpers.h"
#include "interfaces/IClientKernel.h"
#include "interfaces/IEmotionSink.h"
#include "panels/ChatSendRules.h"
#include "panels/IWebDialog.h"
#include "panels/UserMenu.h"
#include "platform/MessagePort.h"
#include "skin/CSkinPicture.h"

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

class CChatView;
class CPropertyDlg;
class CMatchGameTeam;
class CTeamListView;
class CGameFrameDlg;
class CSCEdit;
class CUserListView;
class IChatView;
class QComboBox;
class QPainter;
class QPushButton;

// The side panel at the right of the table: the player list, the chat view, the chat
// input with its quick phrases, the chat target and the chat tools. It turns the kernel's
// user events into rows and chat targets, sends chat through the kernel, offers a menu on
// a player and answers the platform's look-on links. The match side panel derives from it.
class CGameFrameControl : public QWidget, public platform::MessageReceiver, public IEmotionSink {
public:
    // Control ids, fixed.
    enum ControlId : int {
        IdUserList = 52,
        IdChatView = 53,
        IdTeamList = 54,
        IdEmotion = 55,
        IdColor = 56,
        IdClear = 57,
        IdSend = 59,
        IdChatTarget = 60,
        IdChatInput = 61,
        IdTask = 64,
        IdScreenshot = 65,
        IdMatchReward = 1520,
        IdMatchDetail = 1521,
    };
    static constexpr std::uint32_t WM_EMOTION_CHOSEN = 0x464;
    static constexpr std::uint32_t WM_PANEL_RESERVED = 0x46E;
    static constexpr std::uint32_t WM_SEND_CHAT = 0x46F;
    static constexpr std::uint32_t ChatTargetEverybody = 0;

    CGameFrameControl();
    ~CGameFrameControl() override;

    // Creates the panel as a child of the main dialog and initialises it; false when the
    // emotion picker is missing (the panel still works without it).
    bool Create(CGameFrameDlg* owner);

    virtual void ResetUserList();
    virtual bool InsertUserItem(IClientUserItem* user, bool isMe);
    virtual bool UpdateUserItem(IClientUserItem* user);
    virtual bool DeleteUserItem(IClientUserItem* user);
    bool SetMeUserItem(IClientUserItem* user);
    virtual void SaveChatColor() {}
    void InitUserListColumns();
    void InitTeamListColumns();
    // True: the team list in the list's place; false: the player list.
    void ShowTeamList(bool show);
    // Inserts or refreshes the teams' rows (one message's teams) and sorts the team list once.
    virtual void InsertTeamItems(const std::vector<const CMatchGameTeam*>& teams);
    void DeleteTeamItem(const CMatchGameTeam* team);
    // The side web view on the side page of the options (its placeholders filled by the
    // main dialog); nothing while no browser is installed or when it exists.
    virtual void CreateWebView();
    IWebView* GetWebView() const { return m_pWebView.get(); }
    bool OnUrlCommand(const char* text);
    void AnswerLookonRequest(std::uint32_t userId, bool allow);
    // Loads the picture the lists' and the chat view's scroll bars are painted from (the
    // platform's common one); true, as a missing picture only leaves the plain bars.
    virtual bool LoadSkinImages();
    virtual void BeforeInitControls() {}
    // The derived panel's part of the initialisation, once the base's controls are set up.
    virtual void AfterInitControls() {}
    virtual void RectifyControl(int width, int height);
    // A hook of three values kept for a derived panel; the panel itself does nothing with it.
    virtual void ReservedHook(std::intptr_t, std::intptr_t, std::intptr_t) {}
    virtual bool DrawMatchInfo(QPainter&) { return true; }
    // The prop bar in the prop-bar rectangle, reporting to the main dialog; hides the task
    // button.
    void CreatePropBar();
    virtual CPropertyDlg* NewPropertyDlg();
    // Null until made (and in a panel that was never initialised).
    CPropertyDlg* GetPropBar() const { return m_pPropBar; }
    virtual void ShowMatchDetail() {}
    virtual void ShowMatchReward() {}

    void SetFrameDlg(CGameFrameDlg* frame) { m_pFrameDlg = frame; }
    void SetClientKernel(IClientKernel* kernel);
    IClientKernel* GetKernel() const { return m_pKernel; }
    IChatView* GetChatView() const;
    std::uint16_t GetServerType() const { return m_wServerType; }

    // Sends the chat input's line under the chat rules.
    void SendChat();
    // The menu of a user of the list, and its commands.
    std::vector<UserMenuEntry> UserMenuFor(std::uint32_t userId);
    void OnUserMenuCommand(std::uint32_t command);
    // A chat-view link clicked at a character position.
    void OnChatLink(std::int32_t position);

    // For the tests and the match side panel.
    CUserListView* GetUserList() const { return m_pUserList; }
    CTeamListView* GetTeamList() const { return m_pTeamList; }
    CChatView* GetChatViewControl() const { return m_pChatView; }
    QComboBox* GetChatTarget() const { return m_pChatTarget; }
    QComboBox* GetChatInput() const { return m_pChatInput; }
    CSCEdit* GetChatEdit() const { return m_pChatEdit; }
    QPushButton* GetButton(int id) const;
    std::uint32_t GetCurrentUser() const { return m_dwCurrentUser; }
    void SetCurrentUser(std::uint32_t userId) { m_dwCurrentUser = userId; }
    int GetLookonAllowance() const { return m_nLookonAllowance; }
    bool IsInitialised() const { return m_bInitialised; }
    const CSkinPicture& ScrollBarPicture() const { return m_ScrollBarPicture; }
    // The tick count the chat interval is measured on (milliseconds).
    void SetClock(std::function<std::uint32_t()> clock) { m_clock = std::move(clock); }
    // The own user's team changed (his match record's team id): the team list marks it.
    void SetOwnTeam(std::uint32_t teamId);
    // Selects a user in the chat target (searching from the first user's entry).
    bool SelectChatTarget(std::uint32_t userId);

    std::intptr_t OnWindowMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam) override;
    void OnTimer(std::uint32_t) override {}
    void OnEmotionChosen(const EmotionRecord& emotion) override;
    platform::MessagePort& GetMessagePort() { return m_port; }

protected:
    // The own user's team (his match record's team id); 0 without one.
    std::uint32_t OwnTeamId() const;
    IClientUserItem* GetMeUserItem() const { return m_pMeUserItem; }
    CGameFrameDlg* GetFrameDlg() const { return m_pFrameDlg; }

    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Where the web view, the lists and the chat view go; the match side panel sets its own.
    QRect m_rcWeb;
    QRect m_rcLists;
    QRect m_rcPropBar;
    QRect m_rcChat;
    QRect m_rcTask;

    // Loads the scroll-bar picture (11 x 3 cells) from a file of the program's folders.
    bool LoadScrollBarPicture(const std::string& path);

private:
    void AttachScrollBars();

    bool OnInitDialog();
    void CreateControls();
    QPushButton* AddButton(int id, const char* tip);
    void LoadQuickPhrases();
    void AddChatTarget(IClientUserItem& user);
    void RemoveChatTarget(std::uint32_t userId);
    void ShowUserMenu(const QPoint& at);
    void ShowEmotionPicker();
    void ChooseChatColor();
    void TakeChatScreenshot();
    void KickCurrentUser();
    std::uint32_t RoomFlags() const;
    IClientUserItem* FindUser(std::uint32_t userId) const;
    bool UserCommandAllowed(IClientUserItem* user) const;
    void SystemLine(const std::string& text);
    void GameInfoLine(const std::string& text);
    int MessageBox(const std::string& text, std::uint32_t style);

    bool m_bInitialised = false;
    IClientUserItem* m_pMeUserItem = nullptr;
    std::uint16_t m_wServerType = 0;
    std::uint32_t m_dwCurrentUser = 0;
    int m_nLookonAllowance = 0;
    IClientKernel* m_pKernel = nullptr;
    CGameFrameDlg* m_pFrameDlg = nullptr;
    CEmotionDlgHelper m_EmotionHelper;
    ChatSendRules m_SendRules;
    std::function<std::uint32_t()> m_clock;
    platform::MessagePort m_port;

    CUserListView* m_pUserList = nullptr;
    CTeamListView* m_pTeamList = nullptr;
    CChatView* m_pChatView = nullptr;
    QComboBox* m_pChatTarget = nullptr;
    // The users with an entry in the chat target, so that a match of thousands adds each once
    // without searching the entries.
    std::unordered_set<std::uint32_t> m_ChatTargetIds;
    QComboBox* m_pChatInput = nullptr;
    CSCEdit* m_pChatEdit = nullptr;
    std::map<int, QPushButton*> m_Buttons;
    std::unique_ptr<IWebView> m_pWebView;
    CPropertyDlg* m_pPropBar = nullptr;
    CSkinPicture m_ScrollBarPicture;
};
