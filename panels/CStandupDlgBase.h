#pragma once

#include "skin/CSkinPicture.h"
#include "skin/CWindowTracker.h"

#include <QDialog>
#include <cstdint>
#include <string>

class CSkinButton;
class QLabel;
class QLineEdit;

// What both leave-request dialogs share: the background picture from the game folder's
// Images/ gives the window its size and, without its magenta, its shape; there is no
// caption, so the dialog is dragged by any point; its texts are drawn in the dialogs'
// light colour on the picture, the reason edit black on white.
class CStandupDlgBase : public QDialog {
public:
    static constexpr const char* BackgroundPicture = "Images/StandupReqDlg_Back.bmp";
    static constexpr std::uint32_t TextColor = 0xFFFB8D;
    static constexpr int ReasonEditId = 1020;

    CStandupDlgBase(QWidget* owner, std::string gameFolder);

    bool IsBackgroundLoaded() const { return m_Background.IsLoaded(); }
    QLineEdit* GetReasonEdit() const { return m_pReasonEdit; }

protected:
    // Loads the background and the buttons' strips, takes the size and shape and centres
    // the dialog on its owner; false when the background does not load.
    bool SetUpLooks();
    // A three-state strip of Images/ for a button; the button keeps its text without it.
    void LoadButton(CSkinButton& button, const char* picture);
    // A text in the dialogs' colour: the outside text it shows is never read as markup.
    QLabel* MakeLabel(const QString& text);
    QString TextOf(const std::string& utf8) const { return QString::fromStdString(utf8); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    std::string m_GameFolder;
    CSkinPicture m_Background;
    QLineEdit* m_pReasonEdit = nullptr;

private:
    CWindowTracker m_Tracker{*this};
};
