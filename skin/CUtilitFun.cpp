/*
 * Keeps one picture per path for the whole process, loaded on first request, and draws parts of
 * pictures through a clip.
 */
#include "skin/CUtilitFun.h"

#include "skin/CSkinButton.h"
#include "skin/CSkinPicture.h"

#include <QPainter>
#include <QString>
#include <map>
#include <memory>

namespace {

// Entries live until the process ends: controls keep the addresses.
std::map<std::string, std::unique_ptr<CSkinPicture>>& PictureCache()
{
    static std::map<std::string, std::unique_ptr<CSkinPicture>> cache;
    return cache;
}

} // namespace

CSkinPicture* CUtilitFun::GetCachedImage(const std::string& path, int format, bool reload)
{
    if (path.empty())
        return nullptr;
    // Keys are lower-cased, so "A.PNG" and "a.png" share one entry.
    const std::string key = QString::fromStdString(path).toLower().toStdString();
    auto& entry = PictureCache()[key];
    if (!entry) {
        entry = std::make_unique<CSkinPicture>();
        // Only FormatGif sets Load's second argument; a reload passes the path alone.
        entry->Load(path, format == FormatGif);
    } else if (reload) {
        entry->Load(path);
    }
    return entry.get();
}

void CUtilitFun::DrawImagePart(QPainter& painter, const CSkinPicture* picture, int x, int y, int width, int height,
                               int sourceX, int sourceY)
{
    if (!IsPictureLoaded(picture) || width <= 0 || height <= 0)
        return;
    painter.save();
    painter.setClipRect(QRect(x, y, width, height), Qt::IntersectClip);
    // The picture is drawn at full size and shifted so that the source point lands on (x, y):
    // sourceX 40 at x 10 places it at -30 and shows its columns from 40 on. Save and restore give
    // the caller its clip back.
    picture->Draw(painter, QPoint(x - sourceX, y - sourceY));
    painter.restore();
}

bool CUtilitFun::LoadButtonImage(CSkinButton& button, const std::string& path, int layout)
{
    CSkinPicture* picture = GetCachedImage(path, FormatPng);
    if (!IsPictureLoaded(picture))
        return false;
    return button.SetButtonImage(layout, false, picture);
}
