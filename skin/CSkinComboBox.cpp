/*
 * Paints a QComboBox as a flat frame with a drop button cut from a four-cell picture strip, plus
 * the current text when the box is not editable. Four flags kept by the mouse, enter, leave and
 * popup handlers (hover on the button, press on it, pointer inside, list open) pick the button
 * cell and whether the frame takes its hover colour. An editable box's line edit is placed by hand
 * left of the button on each resize and picture change.
 */
#include "skin/CSkinComboBox.h"

#include "skin/CSkinPicture.h"
#include "skin/ScreenPlacement.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinColor.h"
#include "skin/SkinControlPainting.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int TextIndent = 3;
constexpr int ButtonWidthWithoutPicture = 16;

// The drop-button strips are drawn on magenta outside the arrow: the key colour shows the
// control's own face there instead.
CSkinPicture* Keyed(CSkinPicture* picture)
{
    // A null picture passes through unchanged, and the box then draws a text arrow instead.
    if (picture != nullptr)
        picture->SetTransparentColor(SkinKeyColorRef);
    return picture;
}

} // namespace

CSkinComboBox::CSkinComboBox(QWidget* parent)
    : QComboBox(parent), dropButton_(Keyed(SkinAttributes::Instance().ComboBox().DropButton()))
{
    setMouseTracking(true);
}

void CSkinComboBox::SetDropButtonImage(CSkinPicture* picture)
{
    dropButton_ = Keyed(picture);
    PlaceEditor();
    update();
}

void CSkinComboBox::SetBorderColors(std::uint32_t normal, std::uint32_t hover)
{
    border_ = normal;
    hoverBorder_ = hover;
    update();
}

int CSkinComboBox::ButtonWidth() const
{
    // Without a loaded strip the button is a fixed 16 px wide.
    return IsPictureLoaded(dropButton_) ? dropButton_->Width() / ButtonCells : ButtonWidthWithoutPicture;
}

QRect CSkinComboBox::DropButtonRect() const
{
    // Kept inside a 1 px border: in a box 120 wide with a 16 px button, the button covers x 103 to
    // 118 and leaves 119 for the border.
    return QRect(width() - 1 - ButtonWidth(), 1, ButtonWidth(), height() - 2);
}

int CSkinComboBox::DropButtonCell(bool disabled, bool pressed, bool hover)
{
    // Disabled outranks pressed, which outranks hover.
    return disabled ? 3 : pressed ? 2 : hover ? 1 : 0;
}

int CSkinComboBox::CurrentDropButtonCell() const
{
    // An open list counts as pressed, so the button stays down while the list shows.
    return DropButtonCell(!isEnabled(), buttonPressed_ || dropped_, buttonHover_);
}

void CSkinComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintFlatFrame(painter, *this, border_, hoverBorder_, pointerInside_ || dropped_);
    const QRect button = DropButtonRect();
    if (IsPictureLoaded(dropButton_)) {
        const int cell = dropButton_->Width() / ButtonCells;
        dropButton_->Draw(painter, button, QRect(CurrentDropButtonCell() * cell, 0, cell, dropButton_->Height()));
    } else {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(button, Qt::AlignCenter, QStringLiteral("▾"));
    }
    // An editable box's line edit draws its own text.
    if (isEditable())
        return;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QRect text(TextIndent, 1, button.left() - TextIndent, height() - 2);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(currentText(), Qt::ElideRight, text.width()));
}

void CSkinComboBox::mouseMoveEvent(QMouseEvent* event)
{
    const bool over = DropButtonRect().contains(event->position().toPoint());
    // While pressed, the hover flag is frozen so the cell does not change; only the button area is
    // repainted.
    if (over != buttonHover_ && !buttonPressed_) {
        buttonHover_ = over;
        update(DropButtonRect());
    }
    QComboBox::mouseMoveEvent(event);
}

void CSkinComboBox::mousePressEvent(QMouseEvent* event)
{
    buttonHover_ = false;
    // Only a left press inside the button marks it pressed; hover is cleared either way.
    buttonPressed_ = event->button() == Qt::LeftButton && DropButtonRect().contains(event->position().toPoint());
    update();
    QComboBox::mousePressEvent(event);
}

void CSkinComboBox::mouseReleaseEvent(QMouseEvent* event)
{
    buttonPressed_ = false;
    update();
    QComboBox::mouseReleaseEvent(event);
}

void CSkinComboBox::enterEvent(QEnterEvent* event)
{
    pointerInside_ = true;
    update();
    QComboBox::enterEvent(event);
}

void CSkinComboBox::leaveEvent(QEvent* event)
{
    pointerInside_ = false;
    buttonHover_ = false;
    update();
    QComboBox::leaveEvent(event);
}

void CSkinComboBox::resizeEvent(QResizeEvent* event)
{
    // The base runs first so the editor is placed against the new size.
    QComboBox::resizeEvent(event);
    PlaceEditor();
}

// The editor of an editable box fills the inside left of the drop button.
void CSkinComboBox::PlaceEditor()
{
    if (QLineEdit* editor = lineEdit())
        editor->setGeometry(TextIndent, 1, DropButtonRect().left() - TextIndent, height() - 2);
}

void CSkinComboBox::showPopup()
{
    // Set before the base call so the button paints pressed as the list opens; afterwards the
    // list's window is pulled back onto the screen.
    dropped_ = true;
    update();
    QComboBox::showPopup();
    KeepWindowOnScreen(*view()->window());
}

void CSkinComboBox::hidePopup()
{
    QComboBox::hidePopup();
    dropped_ = false;
    buttonPressed_ = false;
    update();
}
