/*
 * Grabs a small set of unmodified keys for a limited time and turns their presses into next or
 * previous commands. Arming resolves each key and grabs it at once if it is up, or polls until it
 * is released. A press then passes from the grabber through a zero-delay task to the command
 * handler. Grabs, waiting keys and the timeout end together in disarm, while presses already
 * queued stay and are dropped later by the missing initial. Scheduled work is held through
 * handles, so clearing a handle cancels it.
 */
#include "Services/AppFinder/X11AppFinderCycleHotkeyRegistrar.h"

#include "Models/HotkeyCommand.h"
#include "Platform/LogCategories.h"
#include "Services/Shortcuts/HotkeyBinding.h"
#include "Services/Shortcuts/HotkeyRegistering.h"
#include "Services/Shortcuts/X11HotkeyRegistrar.h"

namespace lumaro {

namespace {

// A key still held 35 ms after arming is seen down at about 10, 20 and 30 ms and up at 40 ms, so
// its grab comes at about 140 ms.
constexpr std::chrono::milliseconds defaultPollInterval {10};
constexpr std::chrono::milliseconds defaultSettlingDelay {100};

// X protocol error codes the registrar tells apart.
constexpr int badValue = 2;
// The X server answers a grab with this code when another client already holds the same key
// combination.
constexpr int badAccess = 10;

// Cycle keys carry no modifiers.
std::optional<KeyChord> chordOf(std::uint32_t keyCode)
{
    return x11KeyChord(keyCode, 0);
}

}  // namespace

X11AppFinderCycleHotkeyRegistrar::X11AppFinderCycleHotkeyRegistrar(Scheduler& scheduler)
    : X11AppFinderCycleHotkeyRegistrar(std::make_unique<X11KeyGrabber>(logCategory::appFinderCycleHotkey),
        nullptr, defaultPollInterval, defaultSettlingDelay, scheduler)
{
}

X11AppFinderCycleHotkeyRegistrar::X11AppFinderCycleHotkeyRegistrar(std::unique_ptr<KeyGrabbing> grabber,
    KeyStateProvider keyStateProvider, std::chrono::milliseconds keyReleasePollInterval,
    std::chrono::milliseconds keyReleaseSettlingDelay, Scheduler& scheduler)
    : m_log(logCategory::appFinderCycleHotkey)
    , m_grabber(std::move(grabber))
    , m_keyStateProvider(std::move(keyStateProvider))
    , m_keyReleasePollInterval(keyReleasePollInterval)
    , m_keyReleaseSettlingDelay(keyReleaseSettlingDelay)
    , m_scheduler(scheduler)
{
    // The member is tested because the parameter has been moved from. The default captures the raw
    // grabber pointer, which stays valid because this object owns the grabber and destroys it
    // after the provider.
    if (!m_keyStateProvider) {
        m_keyStateProvider = [grabber = m_grabber.get()](std::uint32_t keyCode) {
            const auto chord = chordOf(keyCode);
            return chord && grabber->isKeyDown(chord->keysym);
        };
    }
    m_grabber->setPressHandler(
        [this](const KeyChord& chord, std::uint32_t timestamp) { handlePress(chord, timestamp); });
}

X11AppFinderCycleHotkeyRegistrar::~X11AppFinderCycleHotkeyRegistrar()
{
    // Queued presses capture this object and disarm leaves them alone, so they are dropped here.
    m_pendingPresses.clear();
    disarm();
}

void X11AppFinderCycleHotkeyRegistrar::arm(
    QChar initial, std::chrono::milliseconds timeout, CommandHandler handler)
{
    // Repeating the same initial while keys are grabbed or waiting keeps those grabs and waits,
    // and only the handler and the timeout are replaced.
    if (m_armedInitial == initial && (!m_hotkeys.empty() || !m_registrationTasks.empty())) {
        m_commandHandler = std::move(handler);
        scheduleDisarm(timeout);
        return;
    }
    disarm();

    // The previous arming is already gone here, so a failed connection leaves the registrar
    // disarmed, with no initial, handler or timeout.
    if (const int status = m_grabber->connect()) {
        qCCritical(m_log, "Unable to install cycle handler: %d", status);
        return;
    }
    m_armedInitial = initial;
    m_commandHandler = std::move(handler);

    const auto letterCode = HotkeyCommand::letterKeyCodes().find(initial.toUpper());
    std::vector<CycleKey> keys;
    // An initial missing from the letter table still arms Down and Up.
    if (letterCode != HotkeyCommand::letterKeyCodes().end())
        keys.push_back({letterIdentifier, letterCode->second});
    keys.push_back({downIdentifier, key_code::downArrow});
    keys.push_back({upIdentifier, key_code::upArrow});
    for (const CycleKey& key : keys) {
        if (m_keyStateProvider(key.keyCode))
            registerWhenReleased(key);
        else
            registerKey(key);
    }
    // The timeout also covers keys still waiting for release: one held longer than that is never
    // grabbed, because disarm clears its wait.
    scheduleDisarm(timeout);
}

void X11AppFinderCycleHotkeyRegistrar::disarm()
{
    m_disarmTask.reset();
    m_registrationTasks.clear();
    // Keys enter this map only after a successful grab, so an empty map means there is nothing to
    // ungrab and repeated calls do no harm.
    if (!m_hotkeys.empty()) {
        m_grabber->ungrabAll();
        qCDebug(m_log, "Disarmed %d candidate navigation shortcuts", int(m_hotkeys.size()));
    }
    m_hotkeys.clear();
    m_armedInitial.reset();
    m_commandHandler = nullptr;
}

void X11AppFinderCycleHotkeyRegistrar::scheduleDisarm(std::chrono::milliseconds timeout)
{
    m_disarmTask = m_scheduler.schedule(timeout, [this] { disarm(); });
}

void X11AppFinderCycleHotkeyRegistrar::registerKey(const CycleKey& key)
{
    const auto chord = chordOf(key.keyCode);
    int status = hotkey_status::noError;
    if (!chord) {
        status = badValue;
    } else if (const int grabStatus = m_grabber->grab(*chord)) {
        // Only the conflict with another client gets its own status; other grab errors are passed
        // on unchanged. One failed key does not stop the others from being armed.
        status = grabStatus == badAccess ? hotkey_status::hotKeyExists : grabStatus;
    }
    if (status != hotkey_status::noError) {
        qCCritical(m_log, "Unable to arm candidate navigation shortcut %u: %d", key.identifier, status);
        return;
    }
    m_hotkeys[key.identifier] = *chord;
    qCDebug(m_log, "Armed candidate navigation shortcut %u", key.identifier);
}

void X11AppFinderCycleHotkeyRegistrar::registerWhenReleased(const CycleKey& key)
{
    // Each step is a handle in registrationTasks, so a disarm (or the registrar's end) cancels the wait.
    m_registrationTasks[key.identifier]
        = m_scheduler.schedule(m_keyReleasePollInterval, [this, key] { awaitRelease(key); });
}

void X11AppFinderCycleHotkeyRegistrar::awaitRelease(const CycleKey& key)
{
    if (m_keyStateProvider(key.keyCode)) {
        registerWhenReleased(key);
        return;
    }
    // The settling task takes over the map slot of the poll, so disarm can cancel the wait in this
    // phase too.
    m_registrationTasks[key.identifier] = m_scheduler.schedule(m_keyReleaseSettlingDelay, [this, key] {
        m_registrationTasks.erase(key.identifier);
        registerKey(key);
    });
}

void X11AppFinderCycleHotkeyRegistrar::handlePress(const KeyChord& chord, std::uint32_t timestamp)
{
    const auto key
        = std::ranges::find_if(m_hotkeys, [&](const auto& entry) { return entry.second == chord; });
    if (key == m_hotkeys.end())
        return;
    // Stored at once rather than in the queued task, so the handler already finds the time of this
    // press when it runs.
    m_lastPressTimestamp = timestamp;
    // Handled on the next turn of the event loop, outside the key grabber's event dispatch.
    const int number = m_nextPressNumber++;
    // Each press has its own number, so two quick Down presses occupy separate slots and both run
    // instead of the second replacing the first.
    m_pendingPresses[number]
        = m_scheduler.schedule(std::chrono::milliseconds {0}, [this, number, identifier = key->first] {
              m_pendingPresses.erase(number);
              performArmedCommand(identifier);
          });
}

void X11AppFinderCycleHotkeyRegistrar::performArmedCommand(std::uint32_t identifier)
{
    // A press queued before a disarm ends here, since disarm clears both values.
    if (!m_armedInitial || !m_commandHandler)
        return;
    qCDebug(m_log, "Handling candidate navigation %u for %s", identifier,
        qUtf8Printable(QString(*m_armedInitial)));
    // Both are copied because the handler may arm or disarm again, which would replace or clear
    // the members during the call.
    const QChar initial = *m_armedInitial;
    const CommandHandler handler = m_commandHandler;
    handler(initial,
        identifier == upIdentifier ? AppFinderCycleDirection::previous : AppFinderCycleDirection::next);
}

}  // namespace lumaro
