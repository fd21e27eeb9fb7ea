/*
 * Converts a desktop rectangle using the primary screen's geometry, read anew on each call so that
 * a changed screen layout counts at once; a failed conversion is passed on as none.
 */
#include "Platform/PrimaryScreenGeometry.h"

#include "Platform/DesktopCoordinates.h"

#include <QGuiApplication>
#include <QScreen>

namespace lumaro {

std::optional<QRect> rootGeometryFromPrimaryScreen(const Rect& rect)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const QRect main = screen->geometry();
    const auto root = DesktopCoordinates({main.x(), main.y(), main.width(), main.height()}).toRoot(rect);
    if (!root)
        return std::nullopt;
    return QRect(root->x, root->y, root->width, root->height);
}

}  // namespace lumaro
