#pragma once

#include "components/shared/EmotionCatalogue.h"
#include "components/support/ComponentObject.h"
#include "interfaces/IMessageProxyEx.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The chat writer: system, chat and activity lines as coloured pieces in the chat view,
// with the addresses in them written as links that can be looked up by position, and the
// emotion codes of the players' lines shown as the pictures of the emotion folder.
class CMessageProxy final
    : public ComponentObject<IMessageProxyEx, IID_IMessageProxy, IID_IMessageProxyEx> {
public:
    bool SetChatView(IChatView* view) override;
    bool SetChatColors(const MessageProxyColors& colors) override;
    bool SetEmotionFolder(const char* folder) override;
    void SetOption(std::int32_t value) override;
    bool InsertSystemString(const char* text) override;
    bool InsertTextEx(const char* text, std::uint32_t color, std::uint8_t endLine) override;
    bool InsertColorText(const char* text, std::uint32_t color, std::uint8_t endLine) override;
    bool InsertUserChat(const ChatUserRecord& sender, const char* text, std::uint32_t color) override;
    bool InsertUserWhisper(const ChatUserRecord& sender, const ChatUserRecord& receiver, const char* text,
                           std::uint32_t color) override;
    const char* GetLinkText(std::int32_t position) override;
    bool InsertActivityMessage(const char* text, std::uint32_t color) override;

    const std::string& GetEmotionFolder() const { return m_emotionFolder; }
    const std::vector<EmotionCatalogue::Entry>& GetEmotions() const { return m_emotions; }
    std::int32_t GetOption() const { return m_option; }

private:
    struct Link {
        std::int32_t begin;
        std::int32_t end;
        std::string text;
    };

    // Which addresses a line turns into links: web addresses in every line, platform
    // commands only in system and activity lines.
    enum class Links { Web, WebAndPlatform };
    // Whether a line shows emotion codes as their pictures (the players' chat) or as text.
    enum class Emotions { AsText, AsPictures };

    void Append(std::string_view text, std::uint32_t color);
    void AppendWithEmotions(std::string_view text, std::uint32_t color);
    void AppendWithLinks(std::string_view text, std::uint32_t color, Links links, Emotions emotions = Emotions::AsText);
    // The earliest emotion code in `text` (the longest one starting there): its position and
    // entry, or npos and null.
    std::pair<std::size_t, const EmotionCatalogue::Entry*> FindEmotion(std::string_view text) const;
    void AppendLink(std::string_view text, std::uint32_t color);
    void EndLine();
    void ForgetLinksGoneFromView();

    IChatView* m_view = nullptr;
    MessageProxyColors m_colors{0xFFFFFF, 0, 255, 255, 255, 255};
    std::string m_emotionFolder;
    std::vector<EmotionCatalogue::Entry> m_emotions;
    std::int32_t m_option = 0;
    std::vector<Link> m_links;
};
