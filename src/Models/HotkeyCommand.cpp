/*
 * Builds hotkey commands through named factories and derives their texts. A command is a kind plus
 * a screen number, a letter and a direction; a factory supplies those its kind uses, and the text
 * methods switch on the kind to read just them. The list of letter commands and the key code table
 * are built once and shared. The hash at the end combines all four fields, so commands can be keys
 * in unordered containers.
 */
#include "Models/HotkeyCommand.h"

#include <QHashFunctions>

namespace lumaro {

// A value in a field the kind does not use shows in no text but still changes the hash, so each
// factory must fill its unused fields the same way on every call.
HotkeyCommand::HotkeyCommand(Kind kind, int screenNumber, QChar letter, ScreenDirection direction)
    : m_kind(kind)
    , m_screenNumber(screenNumber)
    , m_letter(letter)
    , m_direction(direction)
{
}

// Stores the number as given; whether a display holds it is not looked up here.
HotkeyCommand HotkeyCommand::jumpScreen(int screenNumber)
{
    return HotkeyCommand(Kind::jumpScreen, screenNumber);
}

HotkeyCommand HotkeyCommand::jumpLeft()
{
    return HotkeyCommand(Kind::jumpLeft);
}

HotkeyCommand HotkeyCommand::jumpRight()
{
    return HotkeyCommand(Kind::jumpRight);
}

HotkeyCommand HotkeyCommand::jumpUp()
{
    return HotkeyCommand(Kind::jumpUp);
}

HotkeyCommand HotkeyCommand::jumpDown()
{
    return HotkeyCommand(Kind::jumpDown);
}

HotkeyCommand HotkeyCommand::showOverlay()
{
    return HotkeyCommand(Kind::showOverlay);
}

HotkeyCommand HotkeyCommand::findCursor()
{
    return HotkeyCommand(Kind::findCursor);
}

HotkeyCommand HotkeyCommand::activateApp(QChar letter)
{
    // The letter keeps its case. appFinderCommands() passes capitals, which are also the keys of
    // letterKeyCodes(), so a command made with a lower-case letter would find no entry there.
    return HotkeyCommand(Kind::activateApp, 0, letter);
}

HotkeyCommand HotkeyCommand::moveActiveWindow(int screenNumber)
{
    return HotkeyCommand(Kind::moveActiveWindow, screenNumber);
}

HotkeyCommand HotkeyCommand::cycleActiveWindow(ScreenDirection direction)
{
    // The 0 and the empty letter only fill the places before the direction; the text methods do
    // not read them for this kind.
    return HotkeyCommand(Kind::cycleActiveWindow, 0, {}, direction);
}

HotkeyCommand HotkeyCommand::tileActiveWindow(ScreenDirection direction)
{
    return HotkeyCommand(Kind::tileActiveWindow, 0, {}, direction);
}

HotkeyCommand HotkeyCommand::maximizeActiveWindow()
{
    return HotkeyCommand(Kind::maximizeActiveWindow);
}

HotkeyCommand HotkeyCommand::minimizeActiveWindow()
{
    return HotkeyCommand(Kind::minimizeActiveWindow);
}

const std::vector<HotkeyCommand>& HotkeyCommand::appFinderCommands()
{
    // C++ runs this initializer once, on the first call, even when several threads arrive
    // together. The returned reference stays valid until the program's statics are destroyed.
    static const std::vector<HotkeyCommand> commands = [] {
        std::vector<HotkeyCommand> letters;
        // The capitals A to Z are consecutive in UTF-16, so counting up yields all 26 in order.
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
            letters.push_back(activateApp(QChar(letter)));
        return letters;
    }();
    return commands;
}

std::vector<HotkeyCommand> HotkeyCommand::windowMoveCommands(const std::vector<int>& screenIndices)
{
    std::vector<HotkeyCommand> commands;
    // Each screen number adds exactly one command, so one allocation is enough. Order and
    // duplicates carry over: 2, 1, 2 gives three commands.
    commands.reserve(screenIndices.size());
    for (int screenNumber : screenIndices)
        commands.push_back(moveActiveWindow(screenNumber));
    return commands;
}

const std::map<QChar, std::uint32_t>& HotkeyCommand::letterKeyCodes()
{
    // The codes do not follow the alphabet (A is 0, B is 11), so they must be looked up and cannot
    // be computed from the letter. As 0 is a real code, it cannot stand for a missing one; test
    // the result of find() instead.
    static const std::map<QChar, std::uint32_t> codes = {
        {u'A', 0},
        {u'B', 11},
        {u'C', 8},
        {u'D', 2},
        {u'E', 14},
        {u'F', 3},
        {u'G', 5},
        {u'H', 4},
        {u'I', 34},
        {u'J', 38},
        {u'K', 40},
        {u'L', 37},
        {u'M', 46},
        {u'N', 45},
        {u'O', 31},
        {u'P', 35},
        {u'Q', 12},
        {u'R', 15},
        {u'S', 1},
        {u'T', 17},
        {u'U', 32},
        {u'V', 9},
        {u'W', 13},
        {u'X', 7},
        {u'Y', 16},
        {u'Z', 6},
    };
    return codes;
}

// Appends the field that tells commands of one kind apart: screen number 3 gives "jumpScreen3" and
// the letter K gives "activateAppK". Kinds without such a field use a fixed text.
QString HotkeyCommand::logIdentifier() const
{
    switch (m_kind) {
    case Kind::jumpScreen: return QStringLiteral("jumpScreen") + QString::number(m_screenNumber);
    case Kind::jumpLeft: return QStringLiteral("jumpLeft");
    case Kind::jumpRight: return QStringLiteral("jumpRight");
    case Kind::jumpUp: return QStringLiteral("jumpUp");
    case Kind::jumpDown: return QStringLiteral("jumpDown");
    case Kind::showOverlay: return QStringLiteral("showOverlay");
    case Kind::findCursor: return QStringLiteral("findCursor");
    case Kind::activateApp: return QStringLiteral("activateApp") + m_letter;
    case Kind::moveActiveWindow: return QStringLiteral("moveActiveWindow") + QString::number(m_screenNumber);
    case Kind::cycleActiveWindow: return QStringLiteral("cycleActiveWindow") + rawValue(m_direction);
    case Kind::tileActiveWindow: return QStringLiteral("tileActiveWindow") + rawValue(m_direction);
    case Kind::maximizeActiveWindow: return QStringLiteral("maximizeActiveWindow");
    case Kind::minimizeActiveWindow: return QStringLiteral("minimizeActiveWindow");
    }
    return {};
}

namespace {
// Words the direction as a part of the screen, so up ends the tile title as "Tile Active Window
// Top Half".
QString halfTitle(ScreenDirection direction)
{
    switch (direction) {
    case ScreenDirection::left: return QStringLiteral("Left Half");
    case ScreenDirection::right: return QStringLiteral("Right Half");
    case ScreenDirection::up: return QStringLiteral("Top Half");
    case ScreenDirection::down: return QStringLiteral("Bottom Half");
    }
    return {};
}
}  // namespace

// Returns finished English text with the number or letter already inserted, so "Jump to Screen 3"
// and "Jump to Screen 4" are separate strings and not one pattern with a placeholder.
QString HotkeyCommand::title() const
{
    switch (m_kind) {
    case Kind::jumpScreen: return QStringLiteral("Jump to Screen ") + QString::number(m_screenNumber);
    case Kind::jumpLeft: return QStringLiteral("Jump Left");
    case Kind::jumpRight: return QStringLiteral("Jump Right");
    case Kind::jumpUp: return QStringLiteral("Jump Up");
    case Kind::jumpDown: return QStringLiteral("Jump Down");
    case Kind::showOverlay: return QStringLiteral("Show Screen Overlay");
    case Kind::findCursor: return QStringLiteral("Find Cursor");
    case Kind::activateApp: return QStringLiteral("Activate App ") + m_letter;
    case Kind::moveActiveWindow:
        return QStringLiteral("Move Active Window to Screen ") + QString::number(m_screenNumber);
    case Kind::cycleActiveWindow:
        // Four directions share two words, so the arrow in brackets shows which one is meant.
        return (isForwardCycle(m_direction) ? QStringLiteral("Next") : QStringLiteral("Previous"))
            + QStringLiteral(" Screen (") + arrowSymbol(m_direction) + u')';
    case Kind::tileActiveWindow: return QStringLiteral("Tile Active Window ") + halfTitle(m_direction);
    case Kind::maximizeActiveWindow: return QStringLiteral("Maximize Active Window");
    case Kind::minimizeActiveWindow: return QStringLiteral("Minimize Active Window");
    }
    return {};
}

// Names a single key, not the whole shortcut, so it does not identify a command: jumping to screen
// 2 and moving a window to screen 2 both give "2".
QString HotkeyCommand::triggerSymbol() const
{
    switch (m_kind) {
    case Kind::jumpScreen:
    case Kind::moveActiveWindow: return QString::number(m_screenNumber);
    case Kind::jumpLeft: return arrowSymbol(ScreenDirection::left);
    case Kind::jumpRight: return arrowSymbol(ScreenDirection::right);
    case Kind::jumpUp: return arrowSymbol(ScreenDirection::up);
    case Kind::jumpDown: return arrowSymbol(ScreenDirection::down);
    case Kind::showOverlay: return QStringLiteral("Space");
    case Kind::findCursor: return QStringLiteral("Return");
    case Kind::activateApp: return QString(m_letter);
    case Kind::cycleActiveWindow:
    case Kind::tileActiveWindow: return arrowSymbol(m_direction);
    // Maximize and minimize share this symbol; use title() or logIdentifier() to tell them apart.
    case Kind::maximizeActiveWindow:
    case Kind::minimizeActiveWindow: return QStringLiteral("W");
    }
    return {};
}

}  // namespace lumaro

// Unordered containers need equal commands to hash equally, so a field may be added here only if
// equality compares it too.
std::size_t std::hash<lumaro::HotkeyCommand>::operator()(const lumaro::HotkeyCommand& command) const noexcept
{
    // The fixed seed 0 leaves the four fields as the only input that differs between calls.
    return qHashMulti(0, static_cast<int>(command.kind()), command.screenNumber(), command.letter(),
        static_cast<int>(command.direction()));
}
