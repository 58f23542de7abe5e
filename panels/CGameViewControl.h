#pragma once

#include "panels/CGameFrameControl.h"
#include "skin/CSkinPicture.h"

#include <QFont>
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CMatchGameTeam;
class CMatchInfo;

// The game's own side panel: the base panel with the game's skin (edges, top and bottom
// pictures, the chat frame, its scroll bars painted from the game's "Images/Frame/Scrollbar.bmp"
// in place of the platform's picture). In match rooms the match information area is at its
// top: the match title, the own score, the rule's value, the progress of rounds and hands and
// the ranking, numbers drawn from digit strips; the chat input tools are hidden and the game
// asks it to repaint the bands whose values changed. Other rooms stack the side page, the
// players, the prop bar's place and the chat, the chat tools in the bottom picture.
class CGameViewControl : public CGameFrameControl {
public:
    enum Band { BandTitle, BandMyScore, BandSecondValue, BandRounds, BandRanking, BandCount };
    // DrawNumber's placement flags.
    enum NumberFlag : int { AlignCentre = 1, AlignRight = 2, AlignMiddle = 4, AlignBottom = 8 };
    static constexpr std::int32_t UnknownOwnScore = 12300;

    bool LoadSkinImages() override;
    void AfterInitControls() override;
    // Nothing while the options name no side page.
    void CreateWebView() override;
    void RectifyControl(int width, int height) override;
    bool DrawMatchInfo(QPainter& painter) override;
    void InsertTeamItems(const std::vector<const CMatchGameTeam*>& teams) override;
    void ResetUserList() override;
    bool UpdateUserItem(IClientUserItem* user) override;
    // Keeps the chosen chat colour in the game folder's "UserConfig.ini".
    void SaveChatColor() override;
    // The match's detail and reward pages in web dialogs of their own (made on first use,
    // through the installed browser); nothing while the dialog is shown or the page is missing.
    void ShowMatchDetail() override;
    void ShowMatchReward() override;

    void UpdateMatchTitle();
    void UpdateMyScore();
    void UpdateEliminateScore();
    void UpdateRoundInfo();
    void UpdateTeamInfo();
    void UpdateRankInfo();
    void UpdateSignUpInfo();

    // Draws the value's cells from a 12-cell digit strip; returns the cells drawn.
    static int DrawNumber(QPainter& painter, int x, int y, std::int32_t value, const CSkinPicture& picture, int flags,
                          int minimumDigits, bool sign);
    void DrawClock(QPainter& painter, int x, int y, std::int64_t seconds) const;

    const QRect& GetBand(Band band) const { return m_Bands[band]; }
    bool IsMatchRoom() const;

private:
    void LoadButtonStrip(int id, const std::string& strip);
    void PlaceChatTools();
    void DrawSkinEdges(QPainter& painter) const;
    void DrawTitleBand(QPainter& painter, const CMatchInfo& info) const;
    void DrawMyScoreBand(QPainter& painter) const;
    void DrawSecondValueBand(QPainter& painter, const CMatchInfo& info) const;
    void DrawRoundsBand(QPainter& painter, const CMatchInfo& info) const;
    void DrawRankingBand(QPainter& painter, const CMatchInfo& info) const;
    void DrawLabel(QPainter& painter, int x, int y, const QString& text, bool emphasised = false) const;
    void DrawValueText(QPainter& painter, int x, int y, const QString& text) const;
    void RepaintBand(Band band);
    void ShowMatchPage(std::unique_ptr<IWebDialog>& dialog, const std::string& page, const char* title);
    const CMatchGameTeam* OwnTeam() const;
    std::int32_t OwnGamesPlayed() const;
    std::int32_t OwnRank(const CMatchInfo& info) const;

    CSkinPicture m_Left, m_Right, m_Top, m_Bottom, m_PropBack, m_ChatLeft, m_ChatRight;
    CSkinPicture m_InfoLeft, m_InfoMiddle, m_InfoRight, m_ClockBack, m_Separator, m_ClockDigits, m_ValueDigits,
        m_GrayDigits;
    QFont m_LabelFont;
    QFont m_ValueFont;
    std::array<QRect, BandCount> m_Bands;
    std::unique_ptr<IWebDialog> m_pDetailDialog;
    std::unique_ptr<IWebDialog> m_pRewardDialog;
};
