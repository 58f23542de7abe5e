#pragma once

#include "panels/CStandupDlgBase.h"

#include <string>

// Asked when the player closes the window during a running hand: a reason for the others
// and send, force quit or cancel. The dialog's result is the button's id.
class CStandupReqDlg : public CStandupDlgBase {
public:
    static constexpr int IdSend = 1021;
    static constexpr int IdForceQuit = 1022;
    static constexpr int IdCancel = 2;
    // Units of the reason as the platform sends it (a Chinese character counts two).
    static constexpr int ReasonUnits = 32;
    static constexpr const char* Notice =
        "游戏正在进行中，强退会被加倍扣分，如果你想征求大家的同意，请在下面输入理由（每局只能请求2次）";
    static constexpr const char* ForbiddenText = "禁止发送申请";
    // The question of the box that stands in for the dialog when it cannot be shown: the
    // same choices, without a reason.
    static constexpr const char* BoxQuestion =
        "游戏正在进行中，强退会被加倍扣分。您可以征求大家的同意后退出（每局只能请求2次），也可以强退。";
    static constexpr const char* ForbiddenBoxQuestion = "游戏正在进行中，强退会被加倍扣分。本局已不能再征求大家的同意。";

    CStandupReqDlg(QWidget* owner, std::string gameFolder);

    // Set before the dialog runs when this hand's requests are used up.
    void SetRequestForbidden(bool forbidden) { m_bRequestForbidden = forbidden; }
    // Builds the controls; false, with nothing built, when the background does not load.
    bool InitDialog();
    // The dialog, or, when it cannot be built, the application's message box with the same
    // choices (send with no reason, force quit, cancel; cancel the default).
    int exec() override;

    // The reason taken from the edit by send.
    const std::string& GetReason() const { return m_Reason; }
    CSkinButton* GetSendButton() const { return m_pSend; }
    CSkinButton* GetForceQuitButton() const { return m_pForceQuit; }
    CSkinButton* GetCancelButton() const { return m_pCancel; }

    void OnSend();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int AskInMessageBox();

    CSkinButton* m_pSend = nullptr;
    CSkinButton* m_pForceQuit = nullptr;
    CSkinButton* m_pCancel = nullptr;
    std::string m_Reason;
    bool m_bRequestForbidden = false;
    bool m_bInitialised = false;
};
