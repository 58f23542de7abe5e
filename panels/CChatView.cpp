#include "panels/CChatView.h"

#include "cl/CL_PictureFile.h"
#include "platform/BoundedFile.h"
#include "skin/SkinColor.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>
#include <optional>
#include <string>

namespace {

constexpr const char* LinkScheme = "chatlink";
constexpr const char* PictureScheme = "chatpicture";
// An emotion is a small picture; a larger file is not read.
constexpr std::size_t MaxPictureBytes = 1 << 20;

QImage ReadPicture(const char* file)
{
    std::string refusal;
    const std::optional<std::string> bytes = platform::BoundedFile::Read(file, MaxPictureBytes, refusal);
    return bytes ? CL_PictureFile::from_data(QByteArray::fromStdString(*bytes)) : QImage();
}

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
    InsertAtEnd([&](QTextCursor& cursor) { cursor.insertText(piece, format); });
    m_length += static_cast<std::int32_t>(piece.toUcs4().size());
}

bool CChatView::AppendPicture(const char* file)
{
    if (file == nullptr || *file == '\0')
        return false;
    QUrl name;
    name.setScheme(PictureScheme);
    name.setPath(QString::fromUtf8(file));
    if (!m_pictures.contains(name.toString())) {
        const QImage picture = ReadPicture(file);
        if (picture.isNull())
            return false;
        document()->addResource(QTextDocument::ImageResource, name, picture);
        m_pictures.insert(name.toString());
    }
    QTextImageFormat format;
    format.setName(name.toString());
    InsertAtEnd([&](QTextCursor& cursor) { cursor.insertImage(format); });
    ++m_length;
    return true;
}

void CChatView::InsertAtEnd(const std::function<void(QTextCursor&)>& insert)
{
    QScrollBar* bar = verticalScrollBar();
    const bool atBottom = bar->value() == bar->maximum();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    insert(cursor);
    if (atBottom)
        bar->setValue(bar->maximum());
}

void CChatView::SetBackgroundColor(std::uint32_t color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, ColorFromColorRef(color));
    setPalette(colors);
}

// Clearing the document drops its pictures too.
void CChatView::ClearAll()
{
    clear();
    m_length = 0;
    m_pictures.clear();
}

std::int32_t CChatView::LinkPosition(const QUrl& anchor)
{
    if (anchor.scheme() != LinkScheme)
        return -1;
    bool ok = false;
    const int position = anchor.path().toInt(&ok);
    return ok && position >= 0 ? position : -1;
}
