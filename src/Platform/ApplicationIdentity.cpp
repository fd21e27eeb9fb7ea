#include "Platform/ApplicationIdentity.h"

#include <QFileInfo>

namespace lumaro {

namespace {

// Longest application name shown, in UTF-16 code units; longer names are cut.
constexpr qsizetype maximumNameLength = 80;

// A desktop-file id from a hint that may name it with or without its suffix, or by its path.
QString desktopFileId(const QString& hint)
{
    const QString name = QFileInfo(hint).fileName();
    return name.endsWith(QStringLiteral(".desktop")) ? name : name + QStringLiteral(".desktop");
}

}  // namespace

std::optional<DesktopEntry> desktopEntryFor(
    const WindowIdentity& identity, const DesktopEntryCatalog& entries)
{
    for (const QString& hint : {identity.gtkApplicationId, identity.kdeDesktopFile}) {
        if (hint.isEmpty())
            continue;
        if (auto entry = entries.entry(desktopFileId(hint)))
            return entry;
    }
    return entries.entryForWindowClass(identity.windowClass, identity.instance);
}

QString plainApplicationName(const QString& name)
{
    QString line;
    for (const QChar character : name)
        line.append(character.category() == QChar::Other_Control || character == QChar::LineSeparator
                    || character == QChar::ParagraphSeparator
                ? QChar(QLatin1Char(' '))
                : character);
    line = line.simplified();
    if (line.size() > maximumNameLength) {
        qsizetype cut = maximumNameLength;
        if (line[cut - 1].isHighSurrogate())
            --cut;
        line.truncate(cut);
    }
    return line;
}

}  // namespace lumaro
