#pragma once

#include "interfaces/IChatView.h"

#include <QString>
#include <QTextBrowser>
#include <cstdint>
#include <functional>
#include <set>

// The side panel's chat view. Every text is shown as plain text, whatever it holds; a link
// piece carries only its character position, which the message proxy turns back into the
// address it wrote there. Pictures (emotions) are read here, once each, never by the
// document itself. Read-only; nothing is ever opened from here.
class CChatView final : public QTextBrowser, public IChatView {
public:
    explicit CChatView(QWidget* parent = nullptr);

    void AppendText(const char* text, std::uint32_t color, bool link) override;
    std::int32_t TextLength() override { return m_length; }
    void SetBackgroundColor(std::uint32_t color) override;
    bool AppendPicture(const char* file) override;

    // Empties the view; positions count from 0 again.
    void ClearAll();
    // Called with the character position of a clicked link.
    void SetLinkHandler(std::function<void(std::int32_t)> handler) { m_onLink = std::move(handler); }
    // The position a link piece carries, or -1 for any other anchor.
    static std::int32_t LinkPosition(const QUrl& anchor);

private:
    // Inserts at the end, keeping the view at its bottom when it was there.
    void InsertAtEnd(const std::function<void(QTextCursor&)>& insert);

    std::int32_t m_length = 0;
    // The pictures the document holds, by their resource name.
    std::set<QString> m_pictures;
    std::function<void(std::int32_t)> m_onLink;
};
