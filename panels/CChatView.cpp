#include "panels/CChatView.h"

#include "skin/SkinColor.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QUrl>

namespace {

constexpr const char* LinkScheme = "chatlink";

} // namespace

CChatView::CChatView(QWidget* parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& anchor) {
        const std::int32_t position = LinkPosition(anchor);
        if (position >= 0 && m_onLink)
            m_onLink(position);
    });
}

void CChatView::AppendText(const char* text, std::uint32_t color, bool link)
{
    if (text == nullptr || *text == '\0')
        return;
    const QString piece = QString::fromUtf8(text);
    QTextCharFormat format;
    format.setForeground(ColorFromColorRef(color));
    if (link) {
        format.setAnchor(true);
        format.setAnchorHref(QString("%1:%2").arg(LinkScheme).arg(m_length));
        format.setFontUnderline(true);
    }
    QScrollBar* bar = verticalScrollBar();
    const bool atBottom = bar->value() == bar->maximum();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(piece, format);
    m_length += static_cast<std::int32_t>(piece.toUcs4().size());
    if (atBottom)
        bar->setValue(bar->maximum());
}

void CChatView::SetBackgroundColor(std::uint32_t color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, ColorFromColorRef(color));
    setPalette(colors);
}

void CChatView::ClearAll()
{
    clear();
    m_length = 0;
}

std::int32_t CChatView::LinkPosition(const QUrl& anchor)
{
    if (anchor.scheme() != LinkScheme)
        return -1;
    bool ok = false;
    const int position = anchor.path().toInt(&ok);
    return ok && position >= 0 ? position : -1;
}
