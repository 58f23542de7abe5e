/*
 * Asks the player what to do when they close the window during a hand. The constructor creates and
 * wires the three buttons. InitDialog lays out the notice, the reason edit and the buttons once.
 * exec runs the dialog or, when the background cannot load, puts the same choices in the
 * application's message box. GetReason is filled only by OnSend and is emptied when the box is
 * used.
 */
#include "panels/CStandupReqDlg.h"

#include "app/CGameFrameApp.h"
#include "app/MessageBoxParams.h"
#include "app/MessageBoxStyles.h"
#include "skin/CSkinButton.h"
#include "skin/MessageBoxLayout.h"
#include "view/GbkTextCut.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <vector>

namespace {

const QRect NoticeBox(24, 40, 332, 54);
const QRect ReasonBox(24, 104, 332, 24);
constexpr int ButtonTop = 150;
constexpr int ButtonLefts[] = {36, 150, 264};

} // namespace

CStandupReqDlg::CStandupReqDlg(QWidget* owner, std::string gameFolder) : CStandupDlgBase(owner, std::move(gameFolder))
{
    m_pSend = new CSkinButton(QStringLiteral("发送"), this);
    m_pForceQuit = new CSkinButton(QStringLiteral("强退"), this);
    m_pCancel = new CSkinButton(QStringLiteral("取消"), this);
    // No button is an auto-default, so Enter, which keyPressEvent swallows, never presses one.
    for (CSkinButton* button : {m_pSend, m_pForceQuit, m_pCancel})
        button->setAutoDefault(false);
    connect(m_pSend, &QPushButton::clicked, this, [this] { OnSend(); });
    connect(m_pForceQuit, &QPushButton::clicked, this, [this] { done(IdForceQuit); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { done(IdCancel); });
}

bool CStandupReqDlg::InitDialog()
{
    // A second call keeps the controls built the first time. A failed call sets nothing, so a
    // later exec tries the picture again.
    if (m_bInitialised)
        return true;
    if (!SetUpLooks())
        return false;
    LoadButton(*m_pSend, "btn_SRD_send.bmp");
    LoadButton(*m_pForceQuit, "btn_SRD_ForceQuit.bmp");
    LoadButton(*m_pCancel, "btn_SRD_Cancel.bmp");
    QLabel* notice = MakeLabel(QString::fromUtf8(Notice));
    notice->setWordWrap(true);
    notice->setGeometry(NoticeBox);
    m_pReasonEdit->setGeometry(ReasonBox);
    m_pReasonEdit->setMaxLength(ReasonUnits);
    // The platform carries the reason in GBK bytes: a Chinese character takes two.
    connect(m_pReasonEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::string utf8 = text.toStdString();
        // Trims typed or pasted text to what fits in ReasonUnits. At two units a Chinese
        // character, twenty characters need 40, so only the first sixteen stay. setText does not
        // emit textEdited, so the handler does not call itself.
        const std::size_t kept = GbkTextCut::PrefixBytes(utf8, ReasonUnits);
        if (kept < utf8.size())
            m_pReasonEdit->setText(QString::fromStdString(utf8.substr(0, kept)));
    });
    int index = 0;
    // Buttons sit left to right as send, force quit and cancel, at the x positions in ButtonLefts.
    for (CSkinButton* button : {m_pSend, m_pForceQuit, m_pCancel})
        button->move(ButtonLefts[index++], ButtonTop);
    // When requests are forbidden, send and the edit are disabled and the edit shows why, so no
    // reason can be typed.
    m_pSend->setEnabled(!m_bRequestForbidden);
    m_pReasonEdit->setEnabled(!m_bRequestForbidden);
    if (m_bRequestForbidden)
        m_pReasonEdit->setText(QString::fromUtf8(ForbiddenText));
    m_bInitialised = true;
    return true;
}

int CStandupReqDlg::exec()
{
    if (!InitDialog())
        return AskInMessageBox();
    return QDialog::exec();
}

// Without its picture the dialog cannot be shown, and a close request that answered
// nothing would leave the player no way out of the running hand.
int CStandupReqDlg::AskInMessageBox()
{
    CGameFrameApp* app = CGameFrameApp::GetApp();
    if (app == nullptr)
        return IdCancel;
    // choices maps the box's custom buttons, in the order of customButtons, to the dialog's ids.
    // When forbidden, FirstCustomId + 1 is cancel.
    std::vector<int> choices;
    if (!m_bRequestForbidden)
        choices.push_back(IdSend);
    choices.push_back(IdForceQuit);
    choices.push_back(IdCancel);
    MessageBoxParams params;
    params.customButtons = m_bRequestForbidden ? "强退\n取消" : "发送请求\n强退\n取消";
    // Enter must not cost the player double points: the default is cancel, the last button.
    const std::uint32_t style = MB_ICONQUESTION | (m_bRequestForbidden ? MB_DEFBUTTON2 : MB_DEFBUTTON3);
    const int answer = app->ShowMessageBox(m_bRequestForbidden ? ForbiddenBoxQuestion : BoxQuestion, style, 0, &params);
    const int chosen = answer - MessageBoxLayout::FirstCustomId;
    // Any answer outside the custom buttons counts as cancel.
    if (chosen < 0 || chosen >= static_cast<int>(choices.size()))
        return IdCancel;
    // The box asks for no reason, so a send chosen from it carries an empty reason.
    m_Reason.clear();
    return choices[static_cast<std::size_t>(chosen)];
}

void CStandupReqDlg::OnSend()
{
    // Checked again because OnSend can be called directly while the send button is disabled.
    if (m_bRequestForbidden)
        return;
    // The reason is read before done(), which ends exec.
    m_Reason = m_pReasonEdit->text().toStdString();
    done(IdSend);
}

// Enter does not send: only the send button does.
void CStandupReqDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // Escape gives IdCancel rather than QDialog's rejected code, so the result stays a button id.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        done(IdCancel);
        return;
    }
    CStandupDlgBase::keyPressEvent(event);
}
