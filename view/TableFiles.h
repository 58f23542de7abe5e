#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Every file and named resource of the game folder that the table view loads, in one place.
// Names are relative to the game folder (the library's path lookup finds them whatever the
// case of their segments). A test checks that each one is in the staged tree.
namespace table_files {

inline constexpr const char* TableResources = "resources.xml";
inline constexpr const char* Phrases = "sndstring.xml";
inline constexpr const char* LayoutNormal = "GamePosition.xml";
inline constexpr const char* LayoutBig = "GamePosition_Big.xml";
inline constexpr const char* LayoutReview = "GamePosition_Review.xml";

// The table frame, in drawing order of its pieces.
inline constexpr const char* FrameTopLeft = "Images/Gameview_tl.png";
inline constexpr const char* FrameTop = "Images/Gameview_tm.png";
inline constexpr const char* FrameTopRight = "Images/Gameview_tr.png";
inline constexpr const char* FrameLeft = "Images/Gameview_ml.png";
inline constexpr const char* FrameRight = "Images/Gameview_mr.png";
inline constexpr const char* FrameBottomLeft = "Images/Gameview_bl.png";
inline constexpr const char* FrameBottom = "Images/Gameview_bm.png";
inline constexpr const char* FrameBottomRight = "Images/Gameview_br.png";
inline constexpr const char* Background = "Images/view_back.png";
inline constexpr const char* Centre = "Images/view_center.png";
inline constexpr const char* InfoBack = "Images/view_infoback.png";
inline constexpr const char* TrumpColourCells = "Images/CardColorFlag.png";
inline constexpr const char* CatchScoreBack = "Images/catchscore_bg.png";
inline constexpr const char* CatchScoreDigits = "Images/catchscore_num.png";
inline constexpr const char* CallScoreDigits = "Images/callscore_num.png";
inline constexpr const char* FloatScoreDigits = "Images/ScoreNumber.png";

inline constexpr const char* CardSheet = "Images/Card.png";
inline constexpr const char* CardSheetBig = "Images/Cards_Big.png";
inline constexpr const char* RangeMask = "Images/Film.png";

inline constexpr const char* StopTrusteeStrip = "Images/bt_stoptrustee.png";
inline constexpr const char* StopTrusteeStripBig = "Images/bt_stoptrustee_big.png";
inline constexpr const char* ReplayButtonStrip = "Images/bt_default.png";
inline constexpr const char* CallTrumpMark = "Images/flag_jiaozhu.png";
inline constexpr const char* BankerMark = "Images/flag_banker.png";
inline constexpr const char* ReadyMark = "Images/ready.png";
inline constexpr const char* EscapeMark = "Images/flag_escape.png";
inline constexpr const char* OfflineMark = "Images/off_line.png";
inline constexpr const char* PassMark = "Images/flag_callscorepass.png";
inline constexpr const char* ClockBack = "Images/timer_back.png";
inline constexpr const char* ClockDigits = "Images/timer_number.png";
inline constexpr const char* MatchClockBack = "images/match/MatchTimeBack.PNG";
inline constexpr const char* MatchClockDigits = "images/match/Match_Number.PNG";
// The match information band's buttons, ribbon and rules.
inline constexpr const char* MatchInfoButtonStrip = "images/match/bt_default.png";
inline constexpr const char* MatchInfoTop = "images/match/matchinfo_top.png";
inline constexpr const char* MatchInfoLine = "images/match/matchinfo_lineflag.png";

// Sprites of the table's resource file.
inline constexpr const char* TrusteeSprite = "TrusteeAni";
inline constexpr const char* WaitSprite = "WaitTimer";
inline constexpr const char* TractorSprite = "Tractor";

// A button with its layout (and widget) name, its picture strip and its number of cells.
struct ButtonFile {
    const char* layoutName;
    const char* strip;
    int cells;
};

// The single buttons, in the order of CGameClientView::Button.
inline constexpr std::array<ButtonFile, 16> SingleButtons{{
    {"QrCodeBtn", "Images/bt_QrCode.png", 4},
    {"TrusteeBtn", "Images/bt_trustee.png", 4},
    {"SignalCardBtn", "Images/bt_signalcard.png", 4},
    {"ShowConcealBtn", "Images/bt_showconceal.png", 4},
    {"LastTurnBtn", "Images/bt_lastturn.png", 4},
    {"HistroyScoreBtn", "Images/bt_historyscore.png", 4},
    {"ReplayBtn", "Images/bt_replay.png", 4},
    {"VoiceBtn", "Images/bt_voice.png", 4},
    {"StopTrusteeBtn", StopTrusteeStrip, 3},
    {"CallScorePassBtn", "Images/bt_giveup.png", 4},
    {"StartBtn", "Images/bt_start.png", 4},
    {"OutCardBtn", "Images/bt_outcard.png", 4},
    {"PromptBtn", "Images/bt_prompt.png", 4},
    {"SendConcealBtn", "Images/bt_SendConceal.png", 4},
    {"ChangeTableBtn", "Images/bt_changetable.png", 4},
    {"SignNextMatch", "Images/bt_signNextMatch.png", 4},
}};

// A button of a row with the value its click carries.
struct RowButtonFile {
    const char* strip;
    std::uint16_t value;
};

inline constexpr const char* CallScoreRow = "CallScoreBtn";
inline constexpr std::array<RowButtonFile, 5> CallScoreButtons{{
    {"Images/bt_120.png", 120},
    {"Images/bt_110.png", 110},
    {"Images/bt_100.png", 100},
    {"Images/bt_90.png", 90},
    {"Images/bt_80.png", 80},
}};

inline constexpr const char* CallColorRow = "CallColorBtn";
inline constexpr std::array<RowButtonFile, 4> CallColorButtons{{
    {"Images/bt_hei.png", 0x40},
    {"Images/bt_hong.png", 0x30},
    {"Images/bt_cao.png", 0x20},
    {"Images/bt_fang.png", 0x10},
}};

// The replay buttons share one strip and carry their caption and control code.
struct ReplayButtonName {
    const char* layoutName;
    const char* caption;
};

inline constexpr std::array<ReplayButtonName, 8> ReplayButtons{{
    {"ReplayBtn_Load", "载入录像"},
    {"ReplayBtn_LoadDefault", "自动载入"},
    {"ReplayBtn_Prev", "上一步"},
    {"ReplayBtn_Next", "下一步"},
    {"ReplayBtn_First", "第一步"},
    {"ReplayBtn_Last", "最后一步"},
    {"ReplayBtn_AutoNext", "自动播放"},
    {"ReplayBtn_ConcealCard", "隐藏底牌"},
}};

// Layout elements (the widgets' names where a widget takes its place from one). Per-seat
// names hold "%1" for the view seat 0 to 3.
inline constexpr std::array<const char*, 9> SeatPointNames{"Timer%1",      "HandCard%1",  "OutCard%1",
                                                           "FlagBanker%1", "UserFace%1",  "UserName%1",
                                                           "FloatScore%1", "UserCatchScore%1", "UserCallScore%1"};
inline constexpr std::array<const char*, 4> SeatMarkNames{"FlagReady%1", "FlagEscape%1", "FlagOffline%1",
                                                          "FlagTrustee%1"};
inline constexpr std::array<const char*, 6> TablePointNames{"CallCardUser", "CallCardFlag", "CallScore",
                                                            "CatchScore",   "ConcealCard",  "MatchInfoBtn"};
inline constexpr const char* MatchClockName = "TimerEx";
inline constexpr const char* QrCodeDialogName = "QrCodeDlg";
inline constexpr const char* PhraseDialogName = "VoiceDlg";
inline constexpr const char* PromptName = "Prompt";

// A per-seat name: "%1" replaced by the seat number.
std::string SeatName(const std::string& pattern, int seat);

// Every file above, for checks of the game folder.
std::vector<std::string> AllFiles();
// Every sprite of the table's resource file above.
std::vector<std::string> AllSprites();
// Every element the layout reads from a layout file; the replay buttons only in replay mode.
std::vector<std::string> LayoutElements(bool review);

} // namespace table_files
