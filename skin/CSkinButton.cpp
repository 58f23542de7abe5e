/*
 * Draws a QPushButton from skin pictures while Qt keeps the click, check and keyboard behaviour.
 * The kind given at construction fixes the focus, mouse, checkable and exclusive settings. The
 * picture and cell layout come from the shared button attribute until SetButtonImage supplies one.
 * The drawn cell is picked from the enabled, pressed, hover and check state, and the widget can be
 * clipped to a shape taken from the picture. The three-state indeterminate mark is kept in the
 * button's own flags because Qt's check state only knows on and off.
 */
#include "skin/CSkinButton.h"

#include "skin/CSkinButtonTheme.h"
#include "skin/CSkinPicture.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinButtonStyles.h"

#include <QEvent>

CSkinButton::CSkinButton(QWidget* parent, Kind kind) : CSkinButton(QString(), parent, kind) {}

CSkinButton::CSkinButton(const QString& text, QWidget* parent, Kind kind)
    : QPushButton(text, parent),
      kind_(kind),
      textColor_(SkinAttributes::Instance().Button().TextColor()),
      theme_(std::make_unique<CSkinButtonTheme>(palette()))
{
    if (kind_ == Kind::GroupBox) {
        // A frame around other controls: it takes neither the focus nor the mouse.
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    } else if (kind_ != Kind::Push) {
        setCheckable(true);
        // Auto-exclusive radios uncheck their sibling radios under the same parent when one is
        // checked.
        setAutoExclusive(kind_ == Kind::Radio);
    }
    ChooseDefaultPicture();
}

CSkinButton::~CSkinButton() = default;

// Check boxes and radios take their glyph strip unless drawn push-like; everything else
// the push-button face.
void CSkinButton::ChooseDefaultPicture()
{
    CSkinButtonAttribute& attribute = SkinAttributes::Instance().Button();
    const bool glyph = !IsPushLike() && kind_ != Kind::GroupBox;
    picture_ = !glyph ? attribute.Face() : kind_ == Kind::Radio ? attribute.Radio() : attribute.Check();
    // The default pictures are always laid out as five stretched cells.
    layout_ = LayoutFiveCells;
    stretch_ = true;
}

bool CSkinButton::IsPushLike() const
{
    return kind_ == Kind::Push || ((style_ & BS_PUSHLIKE) != 0 && kind_ != Kind::GroupBox);
}

void CSkinButton::SetButtonStyle(std::uint32_t style)
{
    style_ = style;
    // A picture given through SetButtonImage survives style changes; otherwise BS_PUSHLIKE
    // switches between the face and the glyph strip.
    if (!pictureGiven_)
        ChooseDefaultPicture();
    update();
}

Qt::CheckState CSkinButton::CheckState() const
{
    if (!isChecked())
        return Qt::Unchecked;
    return kind_ == Kind::ThreeState && indeterminate_ ? Qt::PartiallyChecked : Qt::Checked;
}

void CSkinButton::SetCheckState(Qt::CheckState state)
{
    // PartiallyChecked on a kind other than ThreeState becomes plain checked.
    settingIndeterminate_ = state == Qt::PartiallyChecked && kind_ == Kind::ThreeState;
    setChecked(state != Qt::Unchecked);
    settingIndeterminate_ = false;
}

// Every change of the check state passes here; only SetCheckState makes it indeterminate.
void CSkinButton::checkStateSet()
{
    // Any other path to a check change, such as a click or setChecked, clears the indeterminate
    // mark.
    indeterminate_ = settingIndeterminate_ && isChecked();
    update();
}

// A three-state box goes from unchecked to checked to indeterminate and back to unchecked.
void CSkinButton::nextCheckState()
{
    if (kind_ != Kind::ThreeState) {
        QPushButton::nextCheckState();
        return;
    }
    const Qt::CheckState now = CheckState();
    // Example: Checked gives PartiallyChecked, and PartiallyChecked gives Unchecked.
    SetCheckState(now == Qt::Unchecked ? Qt::Checked : now == Qt::Checked ? Qt::PartiallyChecked : Qt::Unchecked);
}

int CSkinButton::CellCount(int layout)
{
    switch (layout) {
    case LayoutOneCell:
        return 1;
    case LayoutThreeCells:
        return 3;
    case LayoutFourCells:
        return 4;
    default:
        // Unknown layout codes count as five cells, matching the default branch of CellIndex.
        return 5;
    }
}

int CSkinButton::CellIndex(int layout, bool disabled, bool pressed, bool hover)
{
    switch (layout) {
    case LayoutOneCell:
        return 0;
    case LayoutThreeCells:
        return pressed ? 2 : hover ? 1 : 0;
    case LayoutFourCells:
        // Pressed and hover are checked before disabled, so a disabled four-cell button shows cell
        // 3 only when neither is set.
        return pressed ? 2 : hover ? 1 : disabled ? 3 : 0;
    default:
        // Disabled comes first here: a disabled, hovered five-cell button shows cell 4, and an
        // enabled, pressed one shows cell 3.
        return disabled ? 4 : pressed ? 3 : hover ? 1 : 0;
    }
}

int CSkinButton::GlyphCell(bool checked, bool disabled)
{
    // Example: checked and disabled give 2 + 1 = 3; unchecked and enabled give 0.
    return (disabled ? 2 : 0) + (checked ? 1 : 0);
}

// A push-like check box or radio looks pressed while it is checked.
int CSkinButton::CurrentCell() const
{
    const bool pressed = isDown() || (IsPushLike() && isCheckable() && isChecked());
    return CellIndex(layout_, !isEnabled(), pressed, hover_ || isDown());
}

QSize CSkinButton::IconSlot() const
{
    return icon().isNull() ? QSize() : QSize(IconSide, IconSide);
}

bool CSkinButton::SetButtonImage(int layout, bool stretch, CSkinPicture* picture)
{
    if (picture == nullptr)
        return false;
    picture_ = picture;
    pictureGiven_ = true;
    stretch_ = stretch;
    // Example: layout -1 becomes 0, a single cell.
    layout_ = layout < 0 ? 0 : layout;
    if (!stretch_)
        SizeToImage();
    UpdateRegion();
    update();
    return true;
}

bool CSkinButton::SizeToImage()
{
    if (!IsPictureLoaded(picture_))
        return false;
    // Example: a 300 x 24 strip in layout 3 (five cells) makes the button 60 x 24.
    resize(picture_->Width() / CellCount(layout_), picture_->Height());
    return true;
}

void CSkinButton::SetTextColor(std::uint32_t colorRef)
{
    textColor_ = colorRef;
    update();
}

void CSkinButton::SetRegionFlag(bool on)
{
    regionFlag_ = on;
    UpdateRegion();
}

QRegion CSkinButton::ButtonRegion(QSize size, const CSkinPicture* picture, int cells)
{
    const int w = size.width();
    const int h = size.height();
    QRegion region(0, 0, w, h);
    // The fixed cuts are 4 x 3 at top left, 4 x 4 at bottom left, 3 x 3 at top right and 3 x 4 at
    // bottom right.
    region -= QRegion(0, 0, 4, 3);
    region -= QRegion(0, h - 4, 4, 4);
    region -= QRegion(w - 3, 0, 3, 3);
    region -= QRegion(w - 3, h - 4, 3, 4);
    if (IsPictureLoaded(picture) && cells > 0) {
        const int cellWidth = picture->Width() / cells;
        const int cellHeight = picture->Height();
        const QRegion& magenta = picture->MagentaRegion();
        // The magenta region is shifted to the top-left of a cell-sized box in each of the four
        // corners; for a 100 x 30 button with 20 x 24 cells the shifts are (0,0), (0,6), (80,0)
        // and (80,6).
        for (const QPoint corner : {QPoint(0, 0), QPoint(0, h - cellHeight), QPoint(w - cellWidth, 0),
                                    QPoint(w - cellWidth, h - cellHeight)})
            region -= magenta.translated(corner);
    }
    return region;
}

void CSkinButton::UpdateRegion()
{
    if (regionFlag_)
        setMask(ButtonRegion(size(), picture_, CellCount(layout_)));
}

void CSkinButton::enterEvent(QEnterEvent* event)
{
    // A group box never shows the hover cell.
    hover_ = kind_ != Kind::GroupBox;
    update();
    QPushButton::enterEvent(event);
}

void CSkinButton::leaveEvent(QEvent* event)
{
    hover_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void CSkinButton::resizeEvent(QResizeEvent* event)
{
    // The base class runs first, so the mask is built from the new size.
    QPushButton::resizeEvent(event);
    UpdateRegion();
}

void CSkinButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // The theme is rebuilt from the new palette; any other change, such as enabling, only triggers
    // a repaint.
    if (event->type() == QEvent::PaletteChange)
        theme_->Reload(palette());
    update();
}

// A check box or radio button answers clicks on its text as well as on its glyph.
bool CSkinButton::hitButton(const QPoint& pos) const
{
    // Any point inside the rectangle counts, not only the glyph.
    return kind_ != Kind::GroupBox && rect().contains(pos);
}
