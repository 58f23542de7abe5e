/*
 * Keeps the list of match tables whose seat value 0 (the cards left) is above zero, and paints up
 * to seven of them as text rows over a picture background. UpdateTable may run before Create: it
 * only edits m_TableIds, and it repaints only once m_bCreated is set. Create loads the background
 * and sizes the dialog to it. The first showEvent after each Create cuts the window to the
 * picture's alpha, and the close button rejects the dialog.
 */
#include "panels/CMatchRemainTableDlg.h"

#include "core/MatchTableMap.h"
#include "skin/CSkinButton.h"
#include "skin/CUtilitFun.h"
#include "skin/SkinColor.h"

#include <QBitmap>
#include <QPainter>
#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* BackgroundPicture = "Images/Frame/MatchRemainTableDlgBack.png";
constexpr const char* ClosePicture = "Images/Frame/frame_close.png";
constexpr int CloseButtonRightOffset = 30;
constexpr int CloseButtonTop = 3;
// The first text row's box; each later row is this box moved RowStep pixels down, so the seventh
// row starts at y 45 + 6 * 32 = 237.
constexpr QRect FirstRow(QPoint(20, 45), QPoint(299, 64));
constexpr int RowStep = 32;
constexpr int FontPixels = 14;

} // namespace

CMatchRemainTableDlg::CMatchRemainTableDlg(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint)
{
    // The button is a child, so Qt deletes it with the dialog; clicking it ends the dialog as
    // rejected.
    m_pCloseButton = new CSkinButton(this);
    m_pCloseButton->setFocusPolicy(Qt::NoFocus);
    connect(m_pCloseButton, &QPushButton::clicked, this, &QDialog::reject);
    m_Font = QFont(QStringLiteral("宋体"));
    m_Font.setPixelSize(FontPixels);
    m_Font.setBold(true);
}

bool CMatchRemainTableDlg::Create(QWidget* parent, const std::string& gameFolder)
{
    if (parent != nullptr)
        setParent(parent, windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    if (!m_Background.Load(gameFolder + BackgroundPicture))
        return false;
    setFixedSize(m_Background.Width(), m_Background.Height());
    // Cleared so that the next show cuts the mask again from the picture just loaded.
    m_bShaped = false;
    // The frame's own close strip, cut the way the frame cuts it.
    CUtilitFun::LoadButtonImage(*m_pCloseButton, gameFolder + ClosePicture, CSkinButton::LayoutFiveCells);
    // Placed from the background's right edge, so it follows the loaded picture's width.
    m_pCloseButton->move(m_Background.Width() - CloseButtonRightOffset, CloseButtonTop);
    m_bCreated = true;
    update();
    return true;
}

void CMatchRemainTableDlg::UpdateTable(std::uint16_t tableId)
{
    const CGameTable* table = FindGameTable(tableId);
    if (table == nullptr)
        return;
    const std::uint32_t cardsLeft = table->GetSeatValue(0);
    const auto listed = std::find(m_TableIds.begin(), m_TableIds.end(), tableId);
    // A table not yet listed is added only while cards are left, and a listed one leaves at zero,
    // so each id appears at most once.
    if (listed == m_TableIds.end() && cardsLeft > 0)
        m_TableIds.push_back(tableId);
    else if (listed != m_TableIds.end() && cardsLeft == 0)
        m_TableIds.erase(listed);
    if (m_bCreated)
        update();
}

std::vector<std::string> CMatchRemainTableDlg::RowTexts() const
{
    std::vector<std::string> rows;
    // Rows are numbered by list position, not by table id: ids {5, 9} give rows 1 and 2. Tables
    // past MaxRows stay listed but are not drawn.
    for (std::size_t i = 0; i < m_TableIds.size() && i < MaxRows; ++i) {
        const CGameTable* table = FindGameTable(m_TableIds[i]);
        if (table == nullptr)
            continue;
        char text[96];
        std::snprintf(text, sizeof text, "未结束桌子%-2d  (剩余手牌: %-2d 张)", static_cast<int>(i + 1),
                      static_cast<int>(std::min<std::uint32_t>(table->GetSeatValue(0), INT32_MAX)));
        rows.emplace_back(text);
    }
    return rows;
}

void CMatchRemainTableDlg::showEvent(QShowEvent* event)
{
    if (m_bCreated && !m_bShaped) {
        m_bShaped = true;
        if (m_Background.Image().hasAlphaChannel())
            setMask(QBitmap::fromImage(m_Background.Image().createAlphaMask()));
    }
    QDialog::showEvent(event);
}

void CMatchRemainTableDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_Background.Draw(painter, QPoint(0, 0));
    painter.setFont(m_Font);
    painter.setPen(ColorFromColorRef(TextColor));
    QRect row = FirstRow;
    for (const std::string& text : RowTexts()) {
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(text));
        row.translate(0, RowStep);
    }
}
