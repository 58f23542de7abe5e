#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CSkinPicture;

// The system's MB_ values the box acts on itself: the box stays above other windows; the
// box asks for the focus even when the program is in the background.
inline constexpr std::uint32_t MB_SETFOREGROUND = 0x00010000;
inline constexpr std::uint32_t MB_TOPMOST = 0x00040000;

// Type flags of the skinned message box beyond the system's MB_ values.
inline constexpr std::uint32_t MB_DONOTASKAGAIN = 0x01000000;
inline constexpr std::uint32_t MB_DONOTTELLAGAIN = 0x02000000;
inline constexpr std::uint32_t MB_DONOTSHOWAGAIN = 0x04000000;
inline constexpr std::uint32_t MB_DONOTMASK = 0x07000000;
inline constexpr std::uint32_t MB_YESTOALL = 0x08000000;
inline constexpr std::uint32_t MB_NOTOALL = 0x10000000;
inline constexpr std::uint32_t MB_NORESOURCE = 0x20000000;
inline constexpr std::uint32_t MB_NOSOUND = 0x40000000;
// Set in the result when the countdown pressed the default button.
inline constexpr std::uint32_t MB_TIMEOUT = 0x80000000;

// The box's button captions, in the record's order.
enum class MsgBoxCaption {
    Abort, Cancel, Continue, DontAskAgain, DontTellAgain, DontShowAgain, Help, Ignore, IgnoreAll, No, NoToAll,
    Ok, Report, Retry, Skip, SkipAll, TryAgain, Yes, YesToAll, Count
};

// What a caller may ask of the box besides text, caption and type. A fresh record asks
// for nothing: every number 0, every text empty, both colours none.
struct SkinMsgBoxParams {
    static constexpr std::uint32_t NoColor = 0xFFFFFFFF;
    static constexpr std::uint32_t RightJustifyButtons = 0x1;

    std::uint32_t helpId = 0;
    int timeoutSeconds = 0;       // > 0: the countdown presses the default button
    int disabledSeconds = 0;      // > 0: every button waits that long
    int x = 0;
    int y = 0;
    std::uint32_t options = 0;
    std::string iconPath;         // a picture made into the box's icon
    std::string customButtons;    // up to four captions separated by "\n"
    std::string reportCaption;
    std::string companyName;      // part of where remembered answers are kept
    std::string moduleText;       // names a remembered answer; empty: nothing remembered
    int line = 0;
    std::uint32_t reportData = 0;
    std::function<void(const std::string& text, std::uint32_t data)> report;
    std::uint32_t textColor = NoColor;
    std::uint32_t backgroundColor = NoColor;
    // The program's own texts may use the small HTML subset; anything else is plain text.
    bool richText = false;
    bool useCaptions = false;
    std::array<std::string, std::size_t(MsgBoxCaption::Count)> captions;

    std::string& Caption(MsgBoxCaption which) { return captions[std::size_t(which)]; }
    const std::string& Caption(MsgBoxCaption which) const { return captions[std::size_t(which)]; }
};

// Pictures that replace the skin's for one box (null keeps the skin's).
struct SkinMsgBoxPictures {
    CSkinPicture* topLeft = nullptr;
    CSkinPicture* top = nullptr;
    CSkinPicture* topRight = nullptr;
    CSkinPicture* left = nullptr;
    CSkinPicture* right = nullptr;
    CSkinPicture* bottomLeft = nullptr;
    CSkinPicture* bottom = nullptr;
    CSkinPicture* bottomRight = nullptr;
    CSkinPicture* background = nullptr;
    CSkinPicture* closeButton = nullptr;
    CSkinPicture* buttonFace = nullptr;  // five states, drawn stretched
};
