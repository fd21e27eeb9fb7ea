/*
 * Turns key bindings into X key grabs and routes each reported press to the handler of the current
 * batch. Registering drops the previous batch, connects, filters out duplicates, translates the
 * remaining bindings to X chords, grabs those together and pairs the returned statuses with their
 * bindings. Granted chords go into a map that the press callback searches, so grabs, map and
 * handler are replaced together.
 */
#include "Services/Shortcuts/X11HotkeyRegistrar.h"

#include "Platform/LogCategories.h"
#include "Services/Shortcuts/HotkeyRegistrationPreflight.h"

#include <X11/keysym.h>

namespace lumaro {

namespace {

// X protocol error codes the registrar tells apart.
constexpr int badValue = 2;
constexpr int badAccess = 10;

std::optional<std::uint32_t> keysymOf(std::uint32_t keyCode)
{
    switch (keyCode) {
    case key_code::returnKey: return XK_Return;
    case key_code::space: return XK_space;
    case key_code::leftArrow: return XK_Left;
    case key_code::rightArrow: return XK_Right;
    case key_code::downArrow: return XK_Down;
    case key_code::upArrow: return XK_Up;
    default: break;
    }
    const auto& digits = key_code::screenNumberDigits;
    // The position in the digit list is the offset from XK_1, so position 2 gives XK_3.
    if (const auto digit = std::ranges::find(digits, keyCode); digit != digits.end())
        return XK_1 + static_cast<std::uint32_t>(digit - digits.begin());
    // Letters become lowercase keysyms: C lies 2 past A, so it gives XK_c. The table must hold
    // uppercase letters for this offset to work.
    for (const auto& [letter, letterCode] : HotkeyCommand::letterKeyCodes()) {
        if (letterCode == keyCode)
            return XK_a + static_cast<std::uint32_t>(letter.unicode() - u'A');
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyChord> x11KeyChord(std::uint32_t keyCode, std::uint32_t modifierMask)
{
    const auto keysym = keysymOf(keyCode);
    if (!keysym)
        return std::nullopt;
    const std::pair<std::uint32_t, std::uint16_t> modifierBits[] = {
        {HotkeyBinding::controlMask, XCB_MOD_MASK_CONTROL},
        {HotkeyBinding::optionMask, XCB_MOD_MASK_1},
        {HotkeyBinding::shiftMask, XCB_MOD_MASK_SHIFT},
        {HotkeyBinding::commandMask, XCB_MOD_MASK_4},
    };
    std::uint16_t modifiers = 0;
    // Control with shift gives XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT; mask bits outside the
    // table are ignored.
    for (const auto& [bit, xBit] : modifierBits) {
        if (modifierMask & bit)
            modifiers |= xBit;
    }
    return KeyChord {*keysym, modifiers};
}

X11HotkeyRegistrar::X11HotkeyRegistrar()
    : X11HotkeyRegistrar(std::make_unique<X11KeyGrabber>(logCategory::carbonHotkeys))
{
}

X11HotkeyRegistrar::X11HotkeyRegistrar(std::unique_ptr<KeyGrabbing> grabber)
    : m_log(logCategory::carbonHotkeys)
    , m_grabber(std::move(grabber))
{
    m_grabber->setPressHandler(
        [this](const KeyChord& chord, std::uint32_t timestamp) { handlePress(chord, timestamp); });
}

X11HotkeyRegistrar::~X11HotkeyRegistrar()
{
    // The map and the handler are destroyed before the grabber, so the grabs are released while
    // both still exist.
    m_grabber->ungrabAll();
}

HotkeyRegistrationReport X11HotkeyRegistrar::registerBindings(
    const std::vector<HotkeyBinding>& bindings, CommandHandler handler)
{
    qCDebug(m_log, "Starting registration batch with %ld bindings", static_cast<long>(bindings.size()));
    // Must come before the new handler is stored, because it clears the handler as well.
    unregisterAll();
    m_commandHandler = std::move(handler);
    // A nonzero status ends the batch before anything is grabbed, with one failure that names no
    // command.
    if (const int status = m_grabber->connect()) {
        m_commandHandler = nullptr;
        return {{}, {HotkeyRegistrationFailure {std::nullopt, status, std::nullopt}}};
    }

    const HotkeyRegistrationPreflight preflight(bindings);
    HotkeyRegistrationReport report {{}, preflight.failures};
    // Grabbed as one set: the server answers them all in one round trip.
    std::vector<std::optional<KeyChord>> chords;
    std::vector<KeyChord> grabbable;
    // One slot is kept per binding, empty where no keysym exists, so chords and bindings share an
    // index; grabbable holds just the translated ones.
    for (const HotkeyBinding& binding : preflight.bindings) {
        chords.push_back(x11KeyChord(binding.keyCode, binding.modifierMask));
        if (chords.back())
            grabbable.push_back(*chords.back());
    }
    const std::vector<int> statuses = m_grabber->grabEach(grabbable);
    auto nextStatus = statuses.begin();
    for (std::size_t i = 0; i < preflight.bindings.size(); ++i) {
        const HotkeyBinding& binding = preflight.bindings[i];
        const auto& chord = chords[i];
        // A status is consumed only for a binding that has a chord. If the second of three
        // bindings has none, statuses holds two entries: the first binding takes one, the second
        // gets badValue and the third takes the other.
        const int grabStatus = chord ? *nextStatus++ : badValue;
        if (grabStatus == 0) {
            m_commandsByChord.insert_or_assign(*chord, binding.command);
            report.registeredCommands.push_back(binding.command);
            continue;
        }
        // X answers BadAccess when another client already grabbed the chord. Other codes are
        // passed on unchanged, without a conflict source.
        const bool isTaken = grabStatus == badAccess;
        const std::int32_t status = isTaken ? hotkey_status::hotKeyExists : grabStatus;
        qCCritical(m_log, "Registration failed for %s with status %d",
            qUtf8Printable(binding.command.logIdentifier()), status);
        report.failures.push_back({binding.command, status,
            isTaken ? std::optional<HotkeyConflictSource>(hotkey_conflict::AnotherAppOrMacOS {})
                    : std::nullopt});
    }
    return report;
}

void X11HotkeyRegistrar::unregisterAll()
{
    m_grabber->ungrabAll();
    m_commandsByChord.clear();
    m_commandHandler = nullptr;
}

void X11HotkeyRegistrar::handlePress(const KeyChord& chord, std::uint32_t timestamp)
{
    // A press of a chord outside the current batch is ignored and leaves the last timestamp as it
    // was.
    const auto found = m_commandsByChord.find(chord);
    if (found == m_commandsByChord.end())
        return;
    m_lastPressTimestamp = timestamp;
    // Copies: the handler may register a new batch, which replaces both.
    const HotkeyCommand command = found->second;
    const CommandHandler handler = m_commandHandler;
    if (handler)
        handler(command);
}

}  // namespace lumaro
