#pragma once

#include "interfaces/IChatView.h"

#include <QBasicTimer>
#include <QString>
#include <QTextBrowser>
#include <QTextCursor>
#include <cstdint>
#include <functional>
#include <set>

// The side panel's chat view. Every text is shown as plain text, whatever it holds; a link
// piece carries only its character position, which the message proxy turns back into the
// address it wrote there. Pictures (emotions) are read here, once each, never by the
// document itself. Read-only; nothing is ever opened from here.
//
// What is written is laid out `WritingMs` after its first piece, together with everything
// written meanwhile: a burst of lines (a match's users entering, one event after the other)
// costs one layout and one repaint instead of one for every piece. Until then the view shows
// and answers what it showed before (a paint or a click meanwhile finds the lines it drew where
// it drew them). The view keeps the newest lines only (`KeptLines`).
class CChatView final : public QTextBrowser, public IChatView {
public:
    // Once `KeptLines` + `DropStep` lines are written, the oldest `DropStep` of them go: a
    // drop moves every line that stays, so it is done seldom and for many lines at once.
    static constexpr int KeptLines = 5000;
    static constexpr int DropStep = 500;
    // Milliseconds from the first piece written to its layout, one frame of a 60 Hz screen.
    static constexpr int WritingMs = 16;

    explicit CChatView(QWidget* parent = nullptr);
    ~CChatView() override;

    void AppendText(const char* text, std::uint32_t color, bool link) override;
    std::int32_t TextLength() override { return m_length; }
    std::int32_t FirstPosition() override { return m_dropped; }
    void SetBackgroundColor(std::uint32_t color) override;
    bool AppendPicture(const char* file) override;

    // Lays out what was written since the view was last laid out, drops the oldest lines
    // beyond the bound and keeps the view at its bottom when it stood there (a player who
    // scrolled up to read stays where he is). Runs by itself `WritingMs` after the first piece.
    void FinishWriting();
    // Whether pieces wait for their layout.
    bool IsWriting() const { return m_writing; }
    // Empties the view; positions count from 0 again.
    void ClearAll();
    // Called with the character position of a clicked link.
    void SetLinkHandler(std::function<void(std::int32_t)> handler) { m_onLink = std::move(handler); }
    // The position a link piece carries, or -1 for any other anchor.
    static std::int32_t LinkPosition(const QUrl& anchor);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // The cursor at the end of the text; the first piece written holds the layout back until
    // `FinishWriting`.
    QTextCursor& Writer();
    void DropOldestLines();

    QTextCursor m_writer;
    QBasicTimer m_finishTimer;
    bool m_writing = false;
    std::int32_t m_length = 0;
    std::int32_t m_dropped = 0;
    // The pictures the document holds, by their resource name.
    std::set<QString> m_pictures;
    std::function<void(std::int32_t)> m_onLink;
};
