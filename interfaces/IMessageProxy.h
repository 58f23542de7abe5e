#pragma once

#include "interfaces/IChatView.h"
#include "interfaces/IUnknownEx.h"
#include "interfaces/ReservedSlot.h"

#include <cstddef>
#include <cstdint>

inline constexpr GUID CLSID_MessageProxy = GuidFromText("6416B6C4-E4AF-4692-A55C-1576AC0B1084");
inline constexpr GUID IID_IMessageProxy = GuidFromText("DA60893D-FB94-41AD-87A9-C8F3E32BDE3C");

// The six colours of the chat view (0x00BBGGRR).
struct MessageProxyColors {
    std::uint32_t crChatBack;
    std::uint32_t crName;
    std::uint32_t crSystemHead;
    std::uint32_t crSystemText;
    std::uint32_t crSpeakerHead;
    std::uint32_t crSpeakerText;
};

// The sender or receiver of a chat line.
struct ChatUserRecord {
    std::uint32_t dwUserID;
    char szNickName[32];         // cut to 31 bytes, NUL-terminated
    std::int32_t lMemberOrder;
};

static_assert(offsetof(ChatUserRecord, szNickName) == 4);
static_assert(sizeof(ChatUserRecord) == 40);

// The platform's chat writer: it turns system lines, chat lines and coloured pieces into
// text of the chat view and remembers the links it wrote.
class IMessageProxy : public IUnknownEx {
public:
    virtual bool SetChatView(IChatView* view) = 0;                                          // 3
    virtual bool SetChatColors(const MessageProxyColors& colors) = 0;                       // 4
    virtual bool SetEmotionFolder(const char* folder) = 0;                                  // 5
    MARDLE_RESERVED_SLOT(6)
    MARDLE_RESERVED_SLOT(7)
    virtual void SetOption(std::int32_t value) = 0;                                         // 8
    MARDLE_RESERVED_SLOT(9)
    MARDLE_RESERVED_SLOT(10)
    MARDLE_RESERVED_SLOT(11)
    virtual bool InsertSystemString(const char* text) = 0;                                  // 12
    // 13, 14: `endLine` nonzero ends the line after the piece.
    virtual bool InsertTextEx(const char* text, std::uint32_t color, std::uint8_t endLine) = 0;
    virtual bool InsertColorText(const char* text, std::uint32_t color, std::uint8_t endLine) = 0;
    virtual bool InsertUserChat(const ChatUserRecord& sender, const char* text, std::uint32_t color) = 0; // 15
    virtual bool InsertUserWhisper(const ChatUserRecord& sender, const ChatUserRecord& receiver,
                                   const char* text, std::uint32_t color) = 0;              // 16
    MARDLE_RESERVED_SLOT(17)
    // 18: the link written at that character position of the chat view, or null.
    virtual const char* GetLinkText(std::int32_t position) = 0;

protected:
    ~IMessageProxy() = default;
};
