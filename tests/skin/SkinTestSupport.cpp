/*
 * Helpers shared by the skin tests: finding the staged platform folder, loading its common skin,
 * building and saving pictures with exact magenta pixels, and sending synthetic mouse events.
 * CommonSkinFolder and LoadStagedSkin both rest on StagedPlatformFolder, so an environment
 * override reaches every path they produce.
 */
#include "tests/skin/SkinTestSupport.h"

#include "skin/CSkinAttribute.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>

namespace skin_testing {

std::filesystem::path StagedPlatformFolder()
{
    const char* stage = std::getenv("MARDLE_STAGE");
    // An unset or empty MARDLE_STAGE falls back to the build-time MARDLE_STAGE_DIR; any other
    // value wins.
    return stage != nullptr && *stage != '\0' ? std::filesystem::path(stage) : std::filesystem::path(MARDLE_STAGE_DIR);
}

std::string CommonSkinFolder()
{
    // The trailing slash is appended to the string, since joining paths would not add it.
    return (StagedPlatformFolder() / "Res" / "Common").string() + "/";
}

void LoadStagedSkin()
{
    LoadSkin(CommonSkinFolder());
}

QImage PictureWithMagenta(QSize size, const QColor& fill, const std::vector<QPoint>& magenta)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(fill);
    for (const QPoint& point : magenta)
        picture.setPixel(point, qRgb(255, 0, 255));
    return picture;
}

std::string SavePicture(const std::filesystem::path& path, const QImage& picture)
{
    std::filesystem::create_directories(path.parent_path());
    const QString name = QString::fromStdString(path.string());
    // Only an exact lower-case ".png" extension selects PNG; every other extension, ".PNG"
    // included, is written as BMP.
    const QByteArray format = path.extension() == ".png" ? "PNG" : "BMP";
    picture.save(name, format.constData());
    return path.string();
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint point, Qt::MouseButtons held, Qt::MouseButton button)
{
    const QPointF local(point);
    // The global position is mapped from the widget, so a receiver reading screen coordinates sees
    // the same point.
    const QPointF global(widget.mapToGlobal(point));
    QMouseEvent event(type, local, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace skin_testing
