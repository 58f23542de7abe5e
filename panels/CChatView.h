#pragma once

#include "interfaces/IChatView.h"

#include <QTextBrowser>
#include <cstdint>
#include <functional>

// The side panel's chat view. Every text is shown as plain text, whatever it holds; a link
// piece carries only its character position, which the message proxy turns back into the
// address it wrote there. Read-only; nothing is ever opened from here.
class CChatView final : public QTextBrowser, public IChatView {
public:
    explicit CChatView(QWidget* parent = nullptr);

    void AppendText(const char* text, std::uint32_t color, bool link) override;
    std::int32_t TextLength() override { return m_length; }
    void SetBackgroundColor(std::uint32_t color) override;

    // Empties the view; positions count from 0 again.
    void ClearAll();
    // Called with the character position of a clicked link.
    void SetLinkHandler(std::function<void(std::int32_t)> handler) { m_onLink = std::move(handler); }
    // The position a link piece carries, or -1 for any other anchor.
    static std::int32_t LinkPosition(const QUrl& anchor);

private:
    std::int32_t m_length = 0;
    std::function<void(std::int32_t)> m_onLink;
};
