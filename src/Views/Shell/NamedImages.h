#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QString>

namespace lumaro {

// The one lookup of the program's own pictures by name: monochrome symbols ("gearshape", drawn in any
// colour) and full-colour images ("GuideTextEdit"). A name that has no picture gives a null result and a
// warning in the log, never a crash.
namespace NamedImages {

// The symbol drawn in color in a square of size points at the given device pixel ratio.
QPixmap symbol(const QString& name, int size, const QColor& color, qreal devicePixelRatio = 1.0);
// The symbol in the palette's text colours for the normal, disabled and selected states.
QIcon symbolIcon(const QString& name, const QPalette& palette, int size = 16);
// The image rendered at its own size times scale.
QImage image(const QString& name, double scale = 1.0);

}  // namespace NamedImages

}  // namespace lumaro
