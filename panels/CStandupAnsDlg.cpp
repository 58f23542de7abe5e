/*
 * Asks the player to answer another player's request to leave. The name and a read-only reason are
 * shown with a seconds countdown. Agree and Refuse end the dialog with IdAgree or IdRefuse, and
 * the countdown reaching zero ends it as IdRefuse. SetRequestInfo supplies the texts that exec's
 * call to InitDialog puts on screen.
 */
#include "panels/CStandupAnsDlg.h"

#include "skin/CSkinButton.h"
#include "view/GbkTextCut.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QRect RequestLineBox(24, 40, 332, 22);
const QRect ReasonBox(24, 70, 332, 24);
const QRect SecondsBox(24, 100, 332, 28);
constexpr int SecondsFontPixels = 22;
constexpr int ButtonTop = 150;
constexpr int AgreeLeft = 80;
constexpr int RefuseLeft = 220;

} // namespace

CStandupAnsDlg::CStandupAnsDlg(QWidget* owner, std::string gameFolder) : CStandupDlgBase(owner, std::move(gameFolder))
{
    m_pAgree = new CSkinButton(QStringLiteral("同意"), this);
    m_pRefuse = new CSkinButton(QStringLiteral("拒绝"), this);
    // Not auto-default, so Return in the dialog does not press either button.
    for (CSkinButton* button : {m_pAgree, m_pRefuse})
        button->setAutoDefault(false);
    connect(m_pAgree, &QPushButton::clicked, this, [this] { done(IdAgree); });
    connect(m_pRefuse, &QPushButton::clicked, this, [this] { done(IdRefuse); });
    m_pRequestLine = MakeLabel({});
    m_pSeconds = MakeLabel({});
    // The seconds left stand out: they are what the player has to act on.
    QFont secondsFont = m_pSeconds->font();
    secondsFont.setPixelSize(SecondsFontPixels);
    secondsFont.setBold(true);
    m_pSeconds->setFont(secondsFont);
    m_pSeconds->setAlignment(Qt::AlignCenter);
    m_Countdown.setInterval(TickMs);
    connect(&m_Countdown, &QTimer::timeout, this, [this] { OnCountdownTick(); });
    // The countdown stops however the dialog ends, so no tick fires on a closed dialog.
    connect(this, &QDialog::finished, &m_Countdown, &QTimer::stop);
}

// A name cut in the middle of a character would show a broken last character.
void CStandupAnsDlg::SetRequestInfo(const std::string& name, const std::string& reason)
{
    m_Name = name.substr(0, GbkTextCut::PrefixBytes(name, NameUnits));
    m_Reason = reason;
}

bool CStandupAnsDlg::InitDialog()
{
    // m_bInitialised is set even when SetUpLooks fails, so the button pictures are tried only on
    // the first call; layout, texts and the countdown are redone on every call.
    if (!m_bInitialised && SetUpLooks()) {
        LoadButton(*m_pAgree, "btn_SRD_Agree.bmp");
        LoadButton(*m_pRefuse, "btn_SRD_Refuse.bmp");
    }
    m_pRequestLine->setGeometry(RequestLineBox);
    m_pSeconds->setGeometry(SecondsBox);
    m_pReasonEdit->setGeometry(ReasonBox);
    m_pAgree->move(AgreeLeft, ButtonTop);
    m_pRefuse->move(RefuseLeft, ButtonTop);
    m_pRequestLine->setText(GetRequestLine());
    m_pReasonEdit->setReadOnly(true);
    m_pReasonEdit->setText(TextOf(m_Reason));
    m_pReasonEdit->setCursorPosition(0);
    m_nSecondsLeft = Seconds;
    m_pSeconds->setText(GetSecondsText());
    m_Countdown.start();
    m_bInitialised = true;
    return true;
}

int CStandupAnsDlg::exec()
{
    // Every exec resets the seconds and restarts the countdown.
    InitDialog();
    return QDialog::exec();
}

void CStandupAnsDlg::OnCountdownTick()
{
    if (m_nSecondsLeft <= 0)
        return;
    // With Seconds 3, the first two ticks show 2 and 1, and the third ends the dialog as refused;
    // the guard above ignores any tick after that.
    if (--m_nSecondsLeft == 0) {
        m_Countdown.stop();
        done(IdRefuse);
        return;
    }
    m_pSeconds->setText(GetSecondsText());
}

QString CStandupAnsDlg::GetRequestLine() const
{
    return QStringLiteral("用户 [%1] 请求退出游戏,您是否同意?").arg(TextOf(m_Name));
}

QString CStandupAnsDlg::GetSecondsText() const
{
    return QString::number(m_nSecondsLeft);
}
