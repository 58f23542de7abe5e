#pragma once

#include "skin/CSkinDialog.h"
#include "skin/MessageBoxLayout.h"
#include "skin/SkinMsgBoxParams.h"

#include <QBasicTimer>
#include <QPixmap>
#include <map>
#include <string>

class CSkinButton;
class QLabel;

// The skinned message box: laid out from its text and buttons, framed by the skinned
// frame with a shaped outline, with skinned buttons, an icon, an optional don't-ask check
// box, a countdown that presses the default button and a period with every button
// disabled. The result is the pressed button's id, with the check box's flag when ticked
// and MB_TIMEOUT when the countdown pressed it.
class CSkinDialogTemplate : public CSkinDialog {
public:
    static constexpr int TickMs = 1000;

    CSkinDialogTemplate(QWidget* owner, const QString& text, const QString& caption, std::uint32_t type,
                        const SkinMsgBoxParams& params, const SkinMsgBoxPictures* pictures);
    ~CSkinDialogTemplate() override;

    bool OnInitDialog() override;
    // A button's command, as a click or the countdown gives it.
    void OnCommand(std::uint32_t id);

    const MessageBoxLayout& Layout() const { return layout_; }
    CSkinButton* Button(int id) const;
    CSkinButton* CheckBox() const { return checkBox_; }
    int CountdownTimerId() const { return countdown_.timerId(); }
    int DisabledTimerId() const { return disabled_.timerId(); }
    QString MessageText() const;

    // The layout's measures for the box's font.
    static MessageBoxLayout::Input MeasuresFor(const QFont& font);

protected:
    void timerEvent(QTimerEvent* event) override;
    void reject() override;

private:
    QString CaptionText(MsgBoxCaption which) const;
    void BuildControls(const SkinMsgBoxPictures* pictures);
    void UsePictures(const SkinMsgBoxPictures& pictures);
    void CountdownTick();
    void DisabledTick();
    void SetButtonsEnabled(bool enabled);
    void RestoreDefaultCaption();
    void End(std::uint32_t result);

    QString text_;
    QString caption_;
    std::uint32_t type_;
    SkinMsgBoxParams params_;
    QPixmap icon_;
    MessageBoxLayout layout_;
    std::map<int, CSkinButton*> buttons_;
    CSkinButton* checkBox_ = nullptr;
    QLabel* textLabel_ = nullptr;
    QBasicTimer countdown_;
    QBasicTimer disabled_;
    int countdownLeft_ = 0;
    int disabledLeft_ = 0;
    QString defaultCaption_;
};
