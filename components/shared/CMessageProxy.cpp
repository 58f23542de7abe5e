/*
 * Writes chat, system and activity lines into a chat view, turning addresses into links and, in
 * chat, emotion codes into pictures. Each Insert method checks for a view, writes a head, passes
 * the text through AppendWithLinks and ends the line. Link ranges are recorded in view positions
 * as they are appended, so they stay in increasing order, and they are pruned against the view
 * before each write and lookup, so that GetLinkText can map a clicked position back to the link's
 * text. Setting a view drops every recorded link.
 */
#include "components/shared/CMessageProxy.h"

#include "components/support/ComponentFiles.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view kSystemHead = "[系统消息]";
constexpr std::string_view kActivityHead = "[活动]";
// Web addresses become links in every line; platform commands only in the platform's own
// lines, so that a player cannot plant one in chat.
constexpr std::string_view kWebSchemes[] = {"http://", "https://"};
constexpr std::string_view kPlatformScheme = "Velmor://";

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx). Example: two CJK characters
// take six bytes and count as 2.
std::int32_t CharacterCount(std::string_view text)
{
    std::int32_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

// A nickname of the record, which need not be terminated.
std::string_view NickName(const ChatUserRecord& user)
{
    // strnlen stops at the end of the field when it has no terminator.
    return std::string_view(user.szNickName, strnlen(user.szNickName, sizeof user.szNickName));
}

std::string_view TextOf(const char* text)
{
    return text ? std::string_view(text) : std::string_view();
}

// Where `scheme` first starts in `text`, any case, or npos.
std::size_t FindScheme(std::string_view text, std::string_view scheme)
{
    for (std::size_t at = 0; at + scheme.size() <= text.size(); ++at) {
        if (strncasecmp(text.data() + at, scheme.data(), scheme.size()) == 0)
            return at;
    }
    return std::string_view::npos;
}

// Where the next address starts in `text`, or npos.
std::size_t FindLinkStart(std::string_view text, bool platformCommands)
{
    // npos is the largest size_t, so min keeps whichever scheme starts first; with none found the
    // result stays npos.
    std::size_t first = platformCommands ? FindScheme(text, kPlatformScheme) : std::string_view::npos;
    for (std::string_view scheme : kWebSchemes)
        first = std::min(first, FindScheme(text, scheme));
    return first;
}

std::size_t LinkLength(std::string_view text)
{
    std::size_t end = text.find_first_of(" \t\r\n");
    return end == std::string_view::npos ? text.size() : end;
}

} // namespace

bool CMessageProxy::SetChatView(IChatView* view)
{
    m_view = view;
    // Recorded ranges belong to the previous view's positions.
    m_links.clear();
    if (m_view)
        m_view->SetBackgroundColor(m_colors.crChatBack);
    return true;
}

bool CMessageProxy::SetChatColors(const MessageProxyColors& colors)
{
    m_colors = colors;
    if (m_view)
        m_view->SetBackgroundColor(m_colors.crChatBack);
    return true;
}

bool CMessageProxy::SetEmotionFolder(const char* folder)
{
    m_emotionFolder = TextOf(folder);
    // A null folder gives an empty list, so no codes become pictures.
    m_emotions = folder != nullptr ? EmotionCatalogue::Read(ComponentFiles::Resolve(m_emotionFolder))
                                   : std::vector<EmotionCatalogue::Entry>();
    return true;
}

void CMessageProxy::SetOption(std::int32_t value)
{
    m_option = value;
}

void CMessageProxy::Append(std::string_view text, std::uint32_t color)
{
    // Callers check m_view first. The copy gives AppendText a terminated string, which a
    // string_view need not be.
    if (!text.empty())
        m_view->AppendText(std::string(text).c_str(), color, false);
}

std::pair<std::size_t, const EmotionCatalogue::Entry*> CMessageProxy::FindEmotion(std::string_view text) const
{
    // The earliest position wins, and at that position the longest code. Example: with codes "/a"
    // and "/ab", the text "x/abc" finds "/ab" at 1.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const EmotionCatalogue::Entry* found = nullptr;
        for (const EmotionCatalogue::Entry& emotion : m_emotions)
            if (text.substr(at).starts_with(emotion.code) && (found == nullptr || emotion.code.size() > found->code.size()))
                found = &emotion;
        if (found != nullptr)
            return {at, found};
    }
    return {std::string_view::npos, nullptr};
}

// A picture the view cannot show leaves its code as text.
void CMessageProxy::AppendWithEmotions(std::string_view text, std::uint32_t color)
{
    while (!text.empty()) {
        const auto [at, emotion] = FindEmotion(text);
        if (emotion == nullptr) {
            Append(text, color);
            return;
        }
        Append(text.substr(0, at), color);
        if (!m_view->AppendPicture(emotion->picture.string().c_str()))
            Append(emotion->code, color);
        // Drops the text before the emotion and the code itself, whether or not the picture was
        // shown.
        text.remove_prefix(at + emotion->code.size());
    }
}

void CMessageProxy::AppendLink(std::string_view text, std::uint32_t color)
{
    // begin is taken before the text goes in, so the range covers exactly the link.
    std::int32_t begin = m_view->TextLength();
    m_view->AppendText(std::string(text).c_str(), color, true);
    m_links.push_back({begin, begin + CharacterCount(text), std::string(text)});
}

void CMessageProxy::AppendWithLinks(std::string_view text, std::uint32_t color, Links links, Emotions emotions)
{
    ForgetLinksGoneFromView();
    while (!text.empty()) {
        // substr with npos takes the rest, so text without an address is written whole before
        // returning.
        std::size_t linkStart = FindLinkStart(text, links == Links::WebAndPlatform);
        if (emotions == Emotions::AsPictures)
            AppendWithEmotions(text.substr(0, linkStart), color);
        else
            Append(text.substr(0, linkStart), color);
        if (linkStart == std::string_view::npos)
            return;
        text.remove_prefix(linkStart);
        std::size_t length = LinkLength(text);
        AppendLink(text.substr(0, length), color);
        text.remove_prefix(length);
    }
}

void CMessageProxy::EndLine()
{
    m_view->AppendText("\n", m_colors.crSystemText, false);
}

// A view that was cleared counts from 0 again; one that dropped its oldest lines no longer
// holds the links in them.
void CMessageProxy::ForgetLinksGoneFromView()
{
    // Appends only make the view longer, so a length below the last link's end means the view was
    // cleared.
    if (!m_links.empty() && m_view->TextLength() < m_links.back().end)
        m_links.clear();
    const std::int32_t first = m_view->FirstPosition();
    // Links are in increasing order, so the ones gone are a prefix. Example: a first position of
    // 120 drops [100,118) and keeps [115,125).
    m_links.erase(m_links.begin(), std::find_if(m_links.begin(), m_links.end(),
                                                [first](const Link& link) { return link.end > first; }));
}

bool CMessageProxy::InsertSystemString(const char* text)
{
    if (!m_view)
        return false;
    Append(kSystemHead, m_colors.crSystemHead);
    // System lines may carry platform commands; the chat and plain-text lines below get web links
    // only.
    AppendWithLinks(TextOf(text), m_colors.crSystemText, Links::WebAndPlatform);
    EndLine();
    return true;
}

bool CMessageProxy::InsertTextEx(const char* text, std::uint32_t color, std::uint8_t endLine)
{
    if (!m_view)
        return false;
    AppendWithLinks(TextOf(text), color, Links::Web);
    if (endLine)
        EndLine();
    return true;
}

bool CMessageProxy::InsertColorText(const char* text, std::uint32_t color, std::uint8_t endLine)
{
    if (!m_view)
        return false;
    // Written as it is, with no links and no emotion pictures.
    Append(TextOf(text), color);
    if (endLine)
        EndLine();
    return true;
}

bool CMessageProxy::InsertUserChat(const ChatUserRecord& sender, const char* text, std::uint32_t color)
{
    if (!m_view)
        return false;
    // The name head is in the name color, while the message keeps the caller's color.
    Append("[" + std::string(NickName(sender)) + "]说：", m_colors.crName);
    AppendWithLinks(TextOf(text), color, Links::Web, Emotions::AsPictures);
    EndLine();
    return true;
}

bool CMessageProxy::InsertUserWhisper(const ChatUserRecord& sender, const ChatUserRecord& receiver,
                                      const char* text, std::uint32_t color)
{
    if (!m_view)
        return false;
    Append("[" + std::string(NickName(sender)) + "]对[" + std::string(NickName(receiver)) + "]说：",
           m_colors.crName);
    AppendWithLinks(TextOf(text), color, Links::Web, Emotions::AsPictures);
    EndLine();
    return true;
}

bool CMessageProxy::InsertActivityMessage(const char* text, std::uint32_t color)
{
    if (!m_view)
        return false;
    // The activity head takes the message's color, unlike the system head, which has its own.
    Append(kActivityHead, color);
    AppendWithLinks(TextOf(text), color, Links::WebAndPlatform);
    EndLine();
    return true;
}

const char* CMessageProxy::GetLinkText(std::int32_t position)
{
    if (!m_view)
        return nullptr;
    // Pruned first, so a position in lines the view has dropped matches nothing. The returned
    // pointer is into m_links and holds only until the list next changes.
    ForgetLinksGoneFromView();
    for (const Link& link : m_links)
        if (position >= link.begin && position < link.end)
            return link.text.c_str();
    return nullptr;
}
