#include "Services/WindowControl/SystemActiveApplicationProvider.h"

#include <QFileInfo>

#include <cerrno>
#include <csignal>

namespace lumaro {

namespace {

// Longest application name shown, in UTF-16 code units; longer names are cut.
constexpr qsizetype maximumNameLength = 80;

const QString fallbackName = QStringLiteral("Active App");

bool isRunning(std::int32_t processIdentifier)
{
    return ::kill(processIdentifier, 0) == 0 || errno == EPERM;
}

// One line without control characters, never longer than the bound.
QString plainName(const QString& name)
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

// A desktop-file id from a hint that may name it with or without its suffix, or by its path.
QString desktopFileId(const QString& hint)
{
    const QString name = QFileInfo(hint).fileName();
    return name.endsWith(QStringLiteral(".desktop")) ? name : name + QStringLiteral(".desktop");
}

}  // namespace

SystemActiveApplicationProvider::SystemActiveApplicationProvider(std::int32_t excludedProcessIdentifier,
    std::unique_ptr<X11Connection> x11, DesktopEntryCatalog desktopEntries)
    : m_excludedProcessIdentifier(excludedProcessIdentifier)
    , m_desktopEntries(std::move(desktopEntries))
{
    if (x11)
        m_activeWindow.emplace(std::move(x11));
}

std::optional<ActiveApplication> SystemActiveApplicationProvider::activeApplication()
{
    const auto window = m_activeWindow ? m_activeWindow->window() : std::nullopt;
    if (!window)
        return std::nullopt;
    const auto processIdentifier = m_activeWindow->owner(*window);
    if (!processIdentifier || *processIdentifier == m_excludedProcessIdentifier
        || !isRunning(*processIdentifier))
        return std::nullopt;
    return ActiveApplication {
        *processIdentifier, applicationName(m_activeWindow->identity(*window), m_desktopEntries)};
}

QString SystemActiveApplicationProvider::applicationName(
    const WindowIdentity& identity, const DesktopEntryCatalog& desktopEntries)
{
    std::optional<DesktopEntry> entry;
    for (const QString& hint : {identity.gtkApplicationId, identity.kdeDesktopFile}) {
        if (!entry && !hint.isEmpty())
            entry = desktopEntries.entry(desktopFileId(hint));
    }
    if (!entry)
        entry = desktopEntries.entryForWindowClass(identity.windowClass, identity.instance);
    for (const QString& name : {entry ? entry->name : QString(), identity.windowClass}) {
        const QString plain = plainName(name);
        if (!plain.isEmpty())
            return plain;
    }
    return fallbackName;
}

}  // namespace lumaro
