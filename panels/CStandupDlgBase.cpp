/*
 * Shared frame of the leave-request dialogs. SetUpLooks sizes and shapes the window from the
 * background picture, and paintEvent draws that picture or a plain fill. The mouse handlers pass
 * presses, moves and releases to the tracker, so the captionless window can be dragged from any
 * point.
 */
#include "panels/CStandupDlgBase.h"

#include "app/CenterWindow.h"
#include "skin/CSkinButton.h"
#include "skin/CUtilitFun.h"
#include "skin/SkinColor.h"

#include <QBitmap>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

CStandupDlgBase::CStandupDlgBase(QWidget* owner, std::string gameFolder)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_GameFolder(std::move(gameFolder))
{
    // paintEvent covers the whole window itself, so no system background is drawn first.
    setAttribute(Qt::WA_NoSystemBackground);
    m_pReasonEdit = new QLineEdit(this);
    QPalette palette = m_pReasonEdit->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    m_pReasonEdit->setPalette(palette);
}

bool CStandupDlgBase::SetUpLooks()
{
    // The path is the game folder followed by BackgroundPicture; when it fails, nothing is sized,
    // masked or moved.
    m_Background.Load(m_GameFolder + BackgroundPicture);
    if (!m_Background.IsLoaded())
        return false;
    m_Background.SetTransparentColor(SkinKeyColorRef);
    setFixedSize(m_Background.Width(), m_Background.Height());
    const QRegion transparent = m_Background.MagentaRegion();
    // With no magenta in the picture, no mask is set and the window stays a rectangle.
    if (!transparent.isEmpty())
        setMask(QRegion(rect()).subtracted(transparent));
    if (parentWidget() != nullptr)
        CenterWindowOver(*this, parentWidget());
    return true;
}

void CStandupDlgBase::LoadButton(CSkinButton& button, const char* picture)
{
    // The caption is cleared only when the strip loads, so a missing picture still leaves a
    // readable button.
    if (CUtilitFun::LoadButtonImage(button, m_GameFolder + "Images/" + picture, CSkinButton::LayoutThreeCells))
        button.setText({});
    if (CSkinPicture* strip = button.ButtonImage())
        strip->SetTransparentColor(SkinKeyColorRef);
}

QLabel* CStandupDlgBase::MakeLabel(const QString& text)
{
    auto* label = new QLabel(text, this);
    // Plain text: a '<' in a shown text appears as typed.
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ColorFromColorRef(TextColor));
    label->setPalette(palette);
    return label;
}

void CStandupDlgBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Without the picture the dialog is still painted, in the palette's window colour.
    if (m_Background.IsLoaded())
        m_Background.Draw(painter, QPoint(0, 0));
    else
        painter.fillRect(rect(), palette().window());
}

// Every point of the dialog is its caption.
void CStandupDlgBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_Tracker.Arm(event->globalPosition().toPoint());
    QDialog::mousePressEvent(event);
}

void CStandupDlgBase::mouseMoveEvent(QMouseEvent* event)
{
    // While the tracker moves the window, the move is consumed and QDialog never sees it.
    if ((event->buttons() & Qt::LeftButton) && m_Tracker.Track(event->globalPosition().toPoint()))
        return;
    QDialog::mouseMoveEvent(event);
}

void CStandupDlgBase::mouseReleaseEvent(QMouseEvent* event)
{
    // Released for every button, so a drag never outlives its press.
    m_Tracker.Release();
    QDialog::mouseReleaseEvent(event);
}
