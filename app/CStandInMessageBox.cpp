/*
 * Shows a Qt message box built from a framework style word and returns the framework's answer
 * code. The style's bits choose the buttons, the icon and the default button. Show adds the
 * buttons in the order ButtonsOf gives them and keeps the list of created buttons in that same
 * order, so it maps the clicked button back to its answer by index. When the answer setting is
 * set, Show prints the box to standard error and returns at once, without opening a window.
 */
#include "app/CStandInMessageBox.h"

#include "app/MessageBoxStyles.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Pairs the code Show returns for a button with the Qt role that places the button in the box.
struct ButtonSpec {
    int answer;
    QMessageBox::ButtonRole role;
};

// Any type value other than the three listed, MB_OK included, gives a single OK button, so the
// list is never empty.
std::vector<ButtonSpec> ButtonsOf(std::uint32_t style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, QMessageBox::AcceptRole}, {IDCANCEL, QMessageBox::RejectRole}};
    case MB_YESNOCANCEL:
        return {{IDYES, QMessageBox::YesRole}, {IDNO, QMessageBox::NoRole}, {IDCANCEL, QMessageBox::RejectRole}};
    case MB_YESNO:
        return {{IDYES, QMessageBox::YesRole}, {IDNO, QMessageBox::NoRole}};
    default:
        return {{IDOK, QMessageBox::AcceptRole}};
    }
}

std::size_t DefaultIndex(std::uint32_t style, std::size_t buttonCount)
{
    // Example: MB_YESNO | MB_DEFBUTTON3 asks for index 2, which is out of range for two buttons,
    // so the first button, Yes, is used instead.
    const std::size_t wanted = (style & MB_DEFMASK) == MB_DEFBUTTON3 ? 2 : (style & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : 0;
    return wanted < buttonCount ? wanted : 0;
}

QMessageBox::Icon IconOf(std::uint32_t style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

std::string CaptionOf(int answer, const MessageBoxParams& params)
{
    // Without captions, each button gets a fixed English word, and any answer other than OK,
    // Cancel or Yes is named No.
    if (!params.useCaptions)
        return answer == IDOK ? "OK" : answer == IDCANCEL ? "Cancel" : answer == IDYES ? "Yes" : "No";
    return answer == IDOK ? params.okCaption
        : answer == IDCANCEL ? params.cancelCaption
        : answer == IDYES    ? params.yesCaption
                             : params.noCaption;
}

} // namespace

int CStandInMessageBox::DefaultAnswer(std::uint32_t style)
{
    const auto buttons = ButtonsOf(style);
    return buttons[DefaultIndex(style, buttons.size())].answer;
}

bool CStandInMessageBox::AutomaticAnswer(std::uint32_t style, int& answer)
{
    const char* setting = std::getenv("MARDLE_MESSAGEBOX_ANSWER");
    if (setting == nullptr || *setting == '\0')
        return false;
    answer = DefaultAnswer(style);
    int given = 0;
    const char* end = setting + std::strlen(setting);
    // Only a setting that parses whole as an integer replaces the default: "7" gives 7, while
    // "default" or "7x" keep the style's default answer.
    if (std::from_chars(setting, end, given).ptr == end)
        answer = given;
    return true;
}

int CStandInMessageBox::Show(const std::string& text, const std::string& caption, QWidget* owner,
                             std::uint32_t style, const MessageBoxParams& params)
{
    int answer = 0;
    if (AutomaticAnswer(style, answer)) {
        std::fprintf(stderr, "message box: %s: %s\n", caption.c_str(), text.c_str());
        return answer;
    }
    QMessageBox box(IconOf(style), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, owner);
    // Server and player texts reach the box: markup in them is shown, never interpreted.
    box.setTextFormat(Qt::PlainText);
    const auto buttons = ButtonsOf(style);
    std::vector<QPushButton*> made;
    for (const auto& button : buttons)
        made.push_back(box.addButton(QString::fromStdString(CaptionOf(button.answer, params)), button.role));
    QPushButton* defaultButton = made[DefaultIndex(style, made.size())];
    box.setDefaultButton(defaultButton);
    if (params.timeoutSeconds > 0)
        QTimer::singleShot(params.timeoutSeconds * 1000, defaultButton, &QPushButton::click);
    box.exec();
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (box.clickedButton() == made[i])
            return buttons[i].answer;
    }
    // Reached when the box closed without any of its buttons being clicked.
    return (style & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
}
