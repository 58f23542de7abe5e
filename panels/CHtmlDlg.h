#pragma once

#include "skin/CSkinDialog.h"

#include <QSize>
#include <string>

class CHtmlCtrl;
struct HtmlCtrlNotify;

// A skinned dialog around one browser control, for the match side panel's pages. The
// page may size it (within the screen) and make it frameless; it shows a loading picture
// while its first page loads.
class CHtmlDlg : public CSkinDialog {
public:
    static constexpr const char* LoadingPicture = "Res/Web/loading.gif";
    // Where the control sits in the framed dialog, and what the frame adds to the page.
    static constexpr int FrameLeft = 3;
    static constexpr int FrameTop = 25;
    static constexpr int FrameWidth = 6;
    static constexpr int FrameHeight = 28;

    explicit CHtmlDlg(QWidget* parent);
    ~CHtmlDlg() override;

    // Before or after creation; an empty address or title keeps the one before.
    void SetPageInfo(const std::string& address, int width, int height, const std::string& title);
    // Creates the control, sizes the dialog to the page and navigates.
    bool OnInitDialog() override;
    void SetFrameless(bool frameless);
    bool IsFrameless() const { return frameless_; }
    virtual void ResizeToPage(int width, int height);

    CHtmlCtrl* Control() const { return control_; }
    QSize PageSize() const { return page_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceControl();
    void OnNotify(const HtmlCtrlNotify& notify);

    CHtmlCtrl* control_ = nullptr;
    std::string address_;
    std::string title_;
    QSize page_{500, 300};
    bool frameless_ = false;
};
