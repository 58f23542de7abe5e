#pragma once

#include <QImage>
#include <QMouseEvent>
#include <filesystem>
#include <string>

class QWidget;

namespace skin_testing {

// The build's staged platform folder (read only).
std::filesystem::path StagedPlatformFolder();
// The platform folder's common skin folder as the program passes it: trailing separator.
std::string CommonSkinFolder();
// Loads the staged common skin into the process's attributes.
void LoadStagedSkin();

// A picture of `size` in one colour with the given pixels in exact magenta.
QImage PictureWithMagenta(QSize size, const QColor& fill, const std::vector<QPoint>& magenta);
// Saves a picture as a file (format from the extension) and returns its path.
std::string SavePicture(const std::filesystem::path& path, const QImage& picture);

// Sends a mouse event of `type` at a client point of `widget`.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint point, Qt::MouseButtons held = Qt::LeftButton,
               Qt::MouseButton button = Qt::LeftButton);

} // namespace skin_testing
