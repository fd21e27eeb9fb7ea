#include "Views/Shell/NamedImages.h"

#include "Platform/LogCategories.h"

#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>

#include <cmath>
#include <optional>

namespace lumaro::NamedImages {

namespace {

// pixelSize: the size to render at, or none for the picture's own size times scale.
QImage render(const QString& path, const QString& name, std::optional<QSize> pixelSize, double scale = 1.0)
{
    if (!QFile::exists(path)) {
        const QLoggingCategory log(logCategory::images);
        qCWarning(log, "No picture is named \"%s\"", qUtf8Printable(name));
        return {};
    }
    QImageReader reader(path);
    // The picture's own size costs a parse of its own, so it is asked for only when needed.
    reader.setScaledSize(pixelSize ? *pixelSize : (QSizeF(reader.size()) * scale).toSize());
    QImage rendered = reader.read();
    if (rendered.isNull()) {
        const QLoggingCategory log(logCategory::images);
        qCWarning(log, "The picture \"%s\" cannot be drawn: %s", qUtf8Printable(name),
            qUtf8Printable(reader.errorString()));
    }
    return rendered;
}

// A symbol's coverage, pixels square.
QImage symbolShape(const QString& name, int pixels)
{
    const QImage shape = render(QStringLiteral(":/symbols/%1.svg").arg(name), name, QSize(pixels, pixels));
    return shape.isNull() ? shape : shape.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The shape's coverage stays; its colour becomes the requested one.
QPixmap tinted(QImage shape, const QColor& color, qreal devicePixelRatio)
{
    if (shape.isNull())
        return {};
    QPainter painter(&shape);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(shape.rect(), color);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(shape);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace

QPixmap symbol(const QString& name, int size, const QColor& color, qreal devicePixelRatio)
{
    return tinted(symbolShape(name, int(std::ceil(size * devicePixelRatio))), color, devicePixelRatio);
}

QIcon symbolIcon(const QString& name, const QPalette& palette, int size)
{
    // Drawn once, coloured for each mode.
    const QImage shape = symbolShape(name, size);
    QIcon icon;
    const auto add = [&](QPalette::ColorGroup group, QPalette::ColorRole role, QIcon::Mode mode) {
        const QPixmap pixmap = tinted(shape, palette.color(group, role), 1.0);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap, mode);
    };
    add(QPalette::Active, QPalette::WindowText, QIcon::Normal);
    add(QPalette::Active, QPalette::WindowText, QIcon::Active);
    add(QPalette::Disabled, QPalette::WindowText, QIcon::Disabled);
    add(QPalette::Active, QPalette::HighlightedText, QIcon::Selected);
    return icon;
}

QImage image(const QString& name, double scale)
{
    return render(QStringLiteral(":/images/%1.svg").arg(name), name, std::nullopt, scale);
}

}  // namespace lumaro::NamedImages
