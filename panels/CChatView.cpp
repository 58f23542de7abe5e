#include "panels/CChatView.h"

#include "cl/CL_PictureFile.h"
#include "platform/BoundedFile.h"
#include "skin/SkinColor.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextImageFormat>
#include <QTimerEvent>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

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

// Characters as positions count them, as the document holds them: a line end is one (the
// document makes one of "\r\n"), a picture one.
std::int32_t HeldCharacters(const QString& text)
{
    return static_cast<std::int32_t>(text.toUcs4().size() - text.count(QStringLiteral("\r\n")));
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

CChatView::~CChatView()
{
    if (std::exchange(m_writing, false))
        m_writer.endEditBlock();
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
    Writer().insertText(piece, format);
    m_length += HeldCharacters(piece);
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
    Writer().insertImage(format);
    ++m_length;
    return true;
}

QTextCursor& CChatView::Writer()
{
    if (!m_writing) {
        m_writer = QTextCursor(document());
        m_writer.movePosition(QTextCursor::End);
        m_writer.beginEditBlock();
        m_writing = true;
        m_finishTimer.start(WritingMs, this);
    }
    return m_writer;
}

void CChatView::FinishWriting()
{
    if (!std::exchange(m_writing, false))
        return;
    m_finishTimer.stop();
    // Until the layout the scroll bar stands where the player sees the text.
    QScrollBar* bar = verticalScrollBar();
    const bool atBottom = bar->value() == bar->maximum();
    m_writer.endEditBlock();
    m_writer = QTextCursor();
    // A document written from empty is laid out lazily, a piece at a time; its bottom is
    // only known once all of it is.
    document()->documentLayout()->documentSize();
    DropOldestLines();
    if (atBottom)
        bar->setValue(bar->maximum());
}

// The lines that stay move up by the height of the dropped ones; a player reading further
// up keeps the lines he reads in view.
void CChatView::DropOldestLines()
{
    QTextDocument& text = *document();
    const int finishedLines = text.blockCount() - 1;
    if (finishedLines < KeptLines + DropStep)
        return;
    const QAbstractTextDocumentLayout& layout = *text.documentLayout();
    const QTextBlock firstKept = text.findBlockByNumber(finishedLines - KeptLines);
    const int droppedHeight =
        qRound(layout.blockBoundingRect(firstKept).top() - layout.blockBoundingRect(text.firstBlock()).top());
    QScrollBar* bar = verticalScrollBar();
    const int value = bar->value();
    QTextCursor dropped(&text);
    dropped.setPosition(firstKept.position(), QTextCursor::KeepAnchor);
    m_dropped += HeldCharacters(dropped.selectedText());
    dropped.removeSelectedText();
    bar->setValue(std::max(0, value - droppedHeight));
}

void CChatView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_finishTimer.timerId())
        FinishWriting();
    else
        QTextBrowser::timerEvent(event);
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
    FinishWriting();
    clear();
    m_length = 0;
    m_dropped = 0;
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
