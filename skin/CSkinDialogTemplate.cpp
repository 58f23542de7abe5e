/*
 * Builds and runs a skinned message box. The constructor measures the text, icon and button face,
 * lets MessageBoxLayout::Compute place everything, and creates the icon, text label, buttons and
 * optional check box at the computed rects. OnInitDialog starts two timers: a countdown that
 * presses the default button, and a period with the controls and close button disabled. Every
 * click goes through OnCommand, which maps the id to a result, adds a don't bit when the check box
 * is ticked, stores that answer and ends the box.
 */
#include "skin/CSkinDialogTemplate.h"

#include "skin/CDontAskAnswers.h"
#include "skin/CSkinButton.h"
#include "skin/CSkinPicture.h"
#include "skin/ScreenPlacement.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinColor.h"
#include "skin/SkinText.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QTimerEvent>

namespace {

constexpr int IdOk = 1;
constexpr int IdCancel = 2;
constexpr int LastButtonId = 26;
constexpr int MaxCaptionBytes = 99;
constexpr int MaxDefaultCaptionBytes = 100;
constexpr int LongestWait = 1000;
constexpr int WaitCut = 10;
constexpr int FaceCells = 5;

// The built-in captions, in the record's order.
constexpr const char* BuiltInCaptions[] = {
    "&Abort", "Cancel", "&Continue", "Don't ask me again", "Don't tell me again", "Don't show again", "&Help",
    "&Ignore", "I&gnore All", "&No", "N&o to All", "OK", "Re&port", "&Retry", "&Skip", "S&kip All", "&Try Again",
    "&Yes", "Y&es to All"};
// CaptionText indexes the table by MsgBoxCaption, so it must hold one entry per value.
static_assert(std::size(BuiltInCaptions) == std::size_t(MsgBoxCaption::Count));

int Wait(int seconds)
{
    // Waits of LongestWait seconds or more are cut to WaitCut: 1000 becomes 10, 999 stays.
    return seconds >= LongestWait ? WaitCut : seconds;
}

QPixmap SystemIcon(std::uint32_t kind)
{
    // 0x10, 0x20 and 0x40 pick the critical, question and information pixmaps; any other value
    // gets the warning one.
    const QStyle::StandardPixmap which = kind == 0x10   ? QStyle::SP_MessageBoxCritical
                                         : kind == 0x20 ? QStyle::SP_MessageBoxQuestion
                                         : kind == 0x40 ? QStyle::SP_MessageBoxInformation
                                                        : QStyle::SP_MessageBoxWarning;
    return QApplication::style()->standardIcon(which).pixmap(32, 32);
}

} // namespace

MessageBoxLayout::Input CSkinDialogTemplate::MeasuresFor(const QFont& font)
{
    const QFontMetrics metrics(font);
    MessageBoxLayout::Input input;
    // Half the width of "My" stands for the average character width.
    input.averageWidth = metrics.horizontalAdvance(QStringLiteral("My")) / 2;
    input.charHeight = metrics.height();
    // The metrics are captured by value so the measure outlives this function; '&' markers are
    // removed because they draw as underlines, not characters.
    input.textWidth = [metrics](const QString& text) {
        return metrics.horizontalAdvance(QString(text).remove(QLatin1Char('&')));
    };
    return input;
}

CSkinDialogTemplate::CSkinDialogTemplate(QWidget* owner, const QString& text, const QString& caption,
                                         std::uint32_t type, const SkinMsgBoxParams& params,
                                         const SkinMsgBoxPictures* pictures)
    : CSkinDialog(owner, WS_CAPTION | WS_SYSMENU),
      text_(text),
      caption_(caption.isEmpty() ? QStringLiteral("Error") : caption),
      type_(type),
      params_(params)
{
    // Both waits are cut before use, so the layout and the timers see the same values.
    params_.timeoutSeconds = Wait(params_.timeoutSeconds);
    params_.disabledSeconds = Wait(params_.disabledSeconds);
    setWindowTitle(caption_);
    SetUseRegion(true);
    if (pictures != nullptr)
        UsePictures(*pictures);

    CSkinPicture picture;
    // An icon file named in the parameters wins; failing that, the type's icon bits pick a system
    // icon, and with neither the box has none.
    if (picture.Load(params_.iconPath))
        icon_ = QPixmap::fromImage(picture.Image());
    else if ((type_ & 0xF0) != 0)
        icon_ = SystemIcon(type_ & 0xF0);

    MessageBoxLayout::Input input = MeasuresFor(font());
    if (params_.richText) {
        QTextDocument document;
        document.setDefaultFont(font());
        document.setDocumentMargin(0);
        document.setHtml(text_);
        // The rich text is measured at its ideal width; adding 1 makes up for the truncated
        // fractions.
        input.textSize = QSize(int(document.idealWidth()) + 1, int(document.size().height()) + 1);
    } else {
        // A 2^20 square leaves plain text on its own line breaks, with tabs expanded.
        input.textSize = fontMetrics().boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextExpandTabs, text_).size();
    }
    input.iconSize = icon_.isNull() ? QSize() : icon_.size();
    input.type = type_;
    input.timeoutSeconds = params_.timeoutSeconds;
    input.rightJustify = params_.options & SkinMsgBoxParams::RightJustifyButtons;
    input.report = bool(params_.report);
    // Custom captions come one per line; empty lines are skipped and each is cut to
    // MaxCaptionBytes bytes.
    for (const QString& custom : QString::fromStdString(params_.customButtons).split(QLatin1Char('\n'),
                                                                                     Qt::SkipEmptyParts))
        input.customCaptions.push_back(CutToBytes(custom, MaxCaptionBytes));
    // The button size comes from the caller's face if it is loaded, else from the skin's, one of
    // FaceCells cells wide.
    const CSkinPicture* face = pictures != nullptr && IsPictureLoaded(pictures->buttonFace)
        ? pictures->buttonFace
        : SkinAttributes::Instance().Button().Face();
    if (IsPictureLoaded(face))
        input.buttonFace = QSize(face->Width() / FaceCells, face->Height());
    // The layout gets its captions through CaptionText, so overrides from the parameters reach it.
    input.caption = [this](MsgBoxCaption which) { return CaptionText(which); };
    layout_ = MessageBoxLayout::Compute(input);
    setFixedSize(layout_.boxSize);
    if (type_ & MB_TOPMOST)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    // A place given is kept, pulled back inside the screen where the box would stick out.
    if (const QPoint asked(params_.x, params_.y); !asked.isNull())
        move(KeepOnScreen(QRect(asked, size()), asked).topLeft());
    // Controls are built only once the layout is fixed, since each takes its rect from layout_.
    BuildControls(pictures);
}

CSkinDialogTemplate::~CSkinDialogTemplate() = default;

QString CSkinDialogTemplate::CaptionText(MsgBoxCaption which) const
{
    // A report caption always overrides; other given captions count only with useCaptions set,
    // else the built-in table is used.
    if (which == MsgBoxCaption::Report && !params_.reportCaption.empty())
        return CutToBytes(QString::fromStdString(params_.reportCaption), MaxCaptionBytes);
    const std::string& given = params_.Caption(which);
    if (params_.useCaptions && !given.empty())
        return CutToBytes(QString::fromStdString(given), MaxCaptionBytes);
    return QString::fromLatin1(BuiltInCaptions[std::size_t(which)]);
}

void CSkinDialogTemplate::UsePictures(const SkinMsgBoxPictures& pictures)
{
    const std::pair<Picture, CSkinPicture*> replaced[] = {
        {TopLeft, pictures.topLeft},       {TopMiddle, pictures.top},         {TopRight, pictures.topRight},
        {Left, pictures.left},             {Right, pictures.right},           {BottomLeft, pictures.bottomLeft},
        {BottomMiddle, pictures.bottom},   {BottomRight, pictures.bottomRight}, {Background, pictures.background},
        {ClosePicture, pictures.closeButton}};
    // Only pictures the caller gave replace the frame's; null entries keep the skin's.
    for (const auto& [slot, picture] : replaced) {
        if (picture != nullptr)
            SetPicture(slot, picture);
    }
}

void CSkinDialogTemplate::BuildControls(const SkinMsgBoxPictures* pictures)
{
    if (!icon_.isNull()) {
        auto* icon = new QLabel(this);
        icon->setGeometry(layout_.iconRect);
        icon->setScaledContents(true);
        icon->setPixmap(icon_);
    }
    textLabel_ = new QLabel(this);
    textLabel_->setTextFormat(params_.richText ? Qt::RichText : Qt::PlainText);
    textLabel_->setText(text_);
    textLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textLabel_->setGeometry(layout_.textRect);
    QPalette colours = textLabel_->palette();
    // NoColor takes the application palette's text colour, not the skin colour the dialog's
    // palette carries.
    colours.setColor(QPalette::WindowText, params_.textColor != SkinMsgBoxParams::NoColor
                                               ? ColorFromColorRef(params_.textColor)
                                               : QApplication::palette().color(QPalette::WindowText));
    textLabel_->setPalette(colours);

    CSkinPicture* face = pictures != nullptr && IsPictureLoaded(pictures->buttonFace) ? pictures->buttonFace : nullptr;
    for (std::size_t i = 0; i < layout_.buttons.size(); ++i) {
        const MessageBoxLayout::Button& place = layout_.buttons[i];
        auto* button = new CSkinButton(place.caption, this);
        button->setGeometry(place.rect);
        // The caller's face goes only on buttons with ids up to LastButtonId.
        if (face != nullptr && place.id <= LastButtonId)
            button->SetButtonImage(CSkinButton::LayoutFiveCells, true, face);
        button->SetRegionFlag(true);
        // With autoDefault off, moving the focus between buttons does not move the default away
        // from the layout's choice.
        button->setAutoDefault(false);
        if (params_.textColor != SkinMsgBoxParams::NoColor)
            button->SetTextColor(params_.textColor);
        const int id = place.id;
        connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(std::uint32_t(id)); });
        buttons_[id] = button;
        if (int(i) == layout_.defaultButton) {
            button->setDefault(true);
            // The plain caption is kept so the countdown can append its seconds and
            // RestoreDefaultCaption can put it back.
            defaultCaption_ = CutToBytes(place.caption, MaxDefaultCaptionBytes);
        }
    }
    if (!layout_.checkBoxRect.isEmpty()) {
        checkBox_ = new CSkinButton(layout_.checkBoxCaption, this, CSkinButton::Kind::CheckBox);
        checkBox_->setGeometry(layout_.checkBoxRect);
        if (params_.textColor != SkinMsgBoxParams::NoColor)
            checkBox_->SetTextColor(params_.textColor);
    }
}

bool CSkinDialogTemplate::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    // With neither a cancel button nor an OK-only box, cancelling would return nothing, so close
    // starts disabled.
    if (!layout_.hasCancel && !layout_.okOnly)
        SetTitleButtonState(CloseButton, ButtonDisabled);
    if (params_.disabledSeconds > 0) {
        // Every button, the check box and close stay off until DisabledTick ends the period.
        SetButtonsEnabled(false);
        SetTitleButtonState(CloseButton, ButtonDisabled);
        disabledLeft_ = params_.disabledSeconds;
        disabled_.start(TickMs, this);
    }
    if (params_.timeoutSeconds > 0) {
        countdownLeft_ = params_.timeoutSeconds;
        countdown_.start(TickMs, this);
    }
    if (CSkinButton* button = Button(layout_.buttons[layout_.defaultButton].id))
        button->setFocus();
    // Brought to the foreground once it is on the screen (a window not yet shown cannot
    // take the focus); with MB_SETFOREGROUND that is what the caller asked for.
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
    return true;
}

CSkinButton* CSkinDialogTemplate::Button(int id) const
{
    const auto found = buttons_.find(id);
    return found != buttons_.end() ? found->second : nullptr;
}

QString CSkinDialogTemplate::MessageText() const
{
    return textLabel_->text();
}

void CSkinDialogTemplate::SetButtonsEnabled(bool enabled)
{
    for (const auto& [id, button] : buttons_)
        button->setEnabled(enabled);
    if (checkBox_ != nullptr)
        checkBox_->setEnabled(enabled);
}

void CSkinDialogTemplate::timerEvent(QTimerEvent* event)
{
    // The two timers are told apart by id; any other timer goes to the base.
    if (event->timerId() == countdown_.timerId())
        CountdownTick();
    else if (event->timerId() == disabled_.timerId())
        DisabledTick();
    else
        CSkinDialog::timerEvent(event);
}

void CSkinDialogTemplate::CountdownTick()
{
    CSkinButton* button = Button(layout_.buttons[layout_.defaultButton].id);
    // Each tick shows the seconds left and then counts down: from 3 the caption reads (3), (2),
    // (1), and the fourth tick presses the default button with MB_TIMEOUT added.
    if (countdownLeft_ > 0) {
        if (button != nullptr)
            button->setText(QStringLiteral("%1 (%2)").arg(defaultCaption_).arg(countdownLeft_));
        --countdownLeft_;
        return;
    }
    countdown_.stop();
    OnCommand(std::uint32_t(layout_.buttons[layout_.defaultButton].id) | MB_TIMEOUT);
}

void CSkinDialogTemplate::DisabledTick()
{
    if (disabledLeft_ > 0) {
        // The title counts down the same way; the last tick re-enables everything.
        setWindowTitle(caption_ + QLatin1Char(' ') + QString::number(disabledLeft_));
        --disabledLeft_;
        return;
    }
    disabled_.stop();
    SetButtonsEnabled(true);
    // Close comes back only where cancelling has a result, as in OnInitDialog.
    if (layout_.hasCancel || layout_.okOnly)
        SetTitleButtonState(CloseButton, ButtonShown);
    setWindowTitle(caption_);
    update();
}

void CSkinDialogTemplate::RestoreDefaultCaption()
{
    // Stopping here means any command cancels a pending timeout.
    countdown_.stop();
    if (CSkinButton* button = Button(layout_.buttons[layout_.defaultButton].id))
        button->setText(defaultCaption_);
}

void CSkinDialogTemplate::reject()
{
    // Escape and the close button do nothing while the controls are disabled.
    if (disabled_.isActive())
        return;
    OnCommand(IdCancel);
}

void CSkinDialogTemplate::OnCommand(std::uint32_t id)
{
    RestoreDefaultCaption();
    // Cancel ends with IdCancel when there is a cancel button, with IdOk for an OK-only box, and
    // otherwise leaves the box open.
    if (id == IdCancel) {
        if (layout_.hasCancel)
            End(IdCancel);
        else if (layout_.okOnly)
            End(IdOk);
        return;
    }
    // These ids carry no result of their own, so the box stays open.
    if (id == MessageBoxLayout::HelpId || id == MessageBoxLayout::CheckBoxId || id == MessageBoxLayout::TextId)
        return;
    if (id == MessageBoxLayout::ReportId) {
        // Report hands the message text and the caller's data to the callback and leaves the box
        // open.
        if (params_.report)
            params_.report(text_.toStdString(), params_.reportData);
        return;
    }
    std::uint32_t result = id;
    if (checkBox_ != nullptr && checkBox_->isChecked()) {
        // One bit is picked in the order ask, tell, show, and kept only where both type_ and
        // MB_DONOTMASK carry it.
        result |= type_ & MB_DONOTMASK & (type_ & MB_DONOTASKAGAIN ? MB_DONOTASKAGAIN
                                          : type_ & MB_DONOTTELLAGAIN ? MB_DONOTTELLAGAIN
                                                                      : MB_DONOTSHOWAGAIN);
        // With a module text, the answer is stored under a key made from the company and the
        // program's file name, and a value made from the module text and line.
        if (!params_.moduleText.empty()) {
            const std::string program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
            CDontAskAnswers::Write(CDontAskAnswers::KeyName(params_.companyName, program),
                                   CDontAskAnswers::ValueName(params_.moduleText, params_.line), result);
        }
    }
    End(result);
}

void CSkinDialogTemplate::End(std::uint32_t result)
{
    // The result, with any added bits, is passed to done() as an int.
    done(static_cast<int>(result));
}
