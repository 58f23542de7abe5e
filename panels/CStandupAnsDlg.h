#pragma once

#include "panels/CStandupDlgBase.h"

#include <QTimer>
#include <string>

// Another player's leave request with his reason: agree or refuse within eight seconds;
// the count-down running out refuses. The dialog's result is 1 (agree) or 2 (refuse).
class CStandupAnsDlg : public CStandupDlgBase {
public:
    static constexpr int IdAgree = 1;
    static constexpr int IdRefuse = 2;
    static constexpr int Seconds = 8;
    static constexpr int TickMs = 1000;
    // Units of the requester's name in the request line.
    static constexpr std::size_t NameUnits = 16;

    CStandupAnsDlg(QWidget* owner, std::string gameFolder);

    void SetRequestInfo(const std::string& name, const std::string& reason);
    // Builds the controls and starts the count-down; also without the background.
    bool InitDialog();
    int exec() override;

    // One second of the count-down.
    void OnCountdownTick();
    int GetSecondsLeft() const { return m_nSecondsLeft; }
    QString GetRequestLine() const;
    QString GetSecondsText() const;
    CSkinButton* GetAgreeButton() const { return m_pAgree; }
    CSkinButton* GetRefuseButton() const { return m_pRefuse; }

private:
    CSkinButton* m_pAgree = nullptr;
    CSkinButton* m_pRefuse = nullptr;
    QLabel* m_pRequestLine = nullptr;
    QLabel* m_pSeconds = nullptr;
    QTimer m_Countdown;
    std::string m_Name;
    std::string m_Reason;
    int m_nSecondsLeft = 0;
    bool m_bInitialised = false;
};
