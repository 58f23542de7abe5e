/*
 * Draws a prop icon from the process's picture cache, stretching the whole picture into the target
 * rectangle; draws nothing when loading failed.
 */
#include "panels/PropIcon.h"

#include "skin/CSkinPicture.h"
#include "skin/CUtilitFun.h"

#include <QRect>

void PropIcon::Draw(QPainter& painter, const std::string& path, const QRect& target)
{
    const CSkinPicture* icon = CUtilitFun::GetCachedImage(path, CUtilitFun::FormatPng);
    if (IsPictureLoaded(icon))
        icon->Draw(painter, target, QRect(0, 0, icon->Width(), icon->Height()));
}
