/*
 * Turns chords into key grabs on the root window and reports their first presses. Each chord
 * becomes a list of keycodes and a list of exact modifier masks, and every pair of the two is one
 * grab. The socket notifier and a zero-delay timer both lead to readEvents(), which drains xcb's
 * queue into handleEvent(). From there presses pass the repeat filter on their way to the handler,
 * and keymap changes rebuild the lists and grab again. connect() has to succeed first, since
 * grabs, key queries and events all use its connection.
 */
#include "Platform/X11/X11KeyGrabber.h"

#include "Platform/X11/X11Screen.h"
#include "Platform/X11/XcbReply.h"

#include <QSocketNotifier>
#include <QTimer>

#include <X11/keysym.h>
// The keyboard extension's C header names a field "explicit", a C++ keyword.
#define explicit xkbExplicit
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>

namespace lumaro {

namespace {

// Shift, Lock, Control and Mod1 to Mod5; pointer buttons never belong to a chord.
constexpr std::uint16_t keyboardModifierBits = 0xff;

}  // namespace

// The first key pressed with nothing recorded becomes the grab key. With 38 held, another press of
// 38 is a repeat, while 39 counts as a first press. Releasing 39 forgets just that key; releasing
// 38 forgets both.
bool KeyPressFilter::isFirstPress(std::uint8_t keycode)
{
    if (!m_grabKey) {
        m_grabKey = keycode;
        m_keysDown = {keycode};
        return true;
    }
    return m_keysDown.insert(keycode).second;
}

void KeyPressFilter::release(std::uint8_t keycode)
{
    m_keysDown.erase(keycode);
    if (m_grabKey == keycode)
        reset();
}

void KeyPressFilter::reset()
{
    m_grabKey.reset();
    m_keysDown.clear();
}

X11KeyGrabber::X11KeyGrabber(const char* categoryName)
    : m_log(categoryName)
{
}

X11KeyGrabber::~X11KeyGrabber()
{
    disconnect();
}

// Can run at any time, also twice or after a half-finished connect(), as each pointer is tested
// and then cleared. The notifier goes before the socket it watches is closed, and the symbol table
// before the connection it was made from. The press handler stays set for the next connection.
void X11KeyGrabber::disconnect()
{
    // The server drops every grab of a closed connection.
    m_notifier.reset();
    m_grabs.clear();
    m_presses.reset();
    if (m_keySymbols)
        xcb_key_symbols_free(m_keySymbols);
    m_keySymbols = nullptr;
    if (m_connection)
        xcb_disconnect(m_connection);
    m_connection = nullptr;
}

int X11KeyGrabber::connect()
{
    // A healthy connection keeps its grabs. A broken one is torn down together with the grab list,
    // so after a reconnection the caller has to grab its chords again.
    if (m_connection && xcb_connection_has_error(m_connection) == 0)
        return 0;
    disconnect();

    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect does not return null: a failed attempt also yields an object that must be
    // disconnected, and its error has to be read before that.
    if (const int error = xcb_connection_has_error(m_connection)) {
        disconnect();
        return error;
    }
    const xcb_screen_t* screen = x11Screen(m_connection, screenNumber);
    if (!screen) {
        disconnect();
        return XCB_CONN_CLOSED_INVALID_SCREEN;
    }
    m_root = screen->root;

    // Change events are selected before the keymap is read, so a change between the two steps
    // still arrives as an event.
    setUpKeyboardExtension();
    loadKeymap();
    m_notifier
        = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    // With the notifier as context object, the callback ends with it and cannot run after
    // disconnect().
    QObject::connect(
        m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { readEvents(); });
    scheduleRead();
    return 0;
}

void X11KeyGrabber::setUpKeyboardExtension()
{
    // Stays 0 unless the selection below is reached, so a code from an earlier connection is not
    // matched against events of this one.
    m_xkbFirstEvent = 0;
    const auto version = xcbReply(xcb_xkb_use_extension_reply(m_connection,
        xcb_xkb_use_extension(m_connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr));
    if (!version || !version->supported) {
        qCInfo(m_log, "X keyboard extension unavailable: held keys may repeat shortcuts");
        return;
    }
    // Without this, a held key arrives as release and press pairs, and every repeat would fire again.
    constexpr std::uint32_t detectableRepeat = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const auto flags = xcbReply(xcb_xkb_per_client_flags_reply(m_connection,
        xcb_xkb_per_client_flags(
            m_connection, XCB_XKB_ID_USE_CORE_KBD, detectableRepeat, detectableRepeat, 0, 0, 0),
        nullptr));
    if (!flags || !(flags->value & detectableRepeat))
        qCInfo(m_log, "Detectable auto-repeat unavailable: held keys may repeat shortcuts");

    // Limited to symbols and the modifier map, the two parts that the keycode and mask lists are
    // built from.
    constexpr std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    constexpr std::uint16_t mapParts = XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP;
    xcb_xkb_select_events(
        m_connection, XCB_XKB_ID_USE_CORE_KBD, events, 0, events, mapParts, mapParts, nullptr);
    m_xkbFirstEvent = xcb_get_extension_data(m_connection, &xcb_xkb_id)->first_event;
}

// The symbol table has to be rebuilt before keycodesOf() looks up NumLock in it. The mask starts
// at 0, so an early return means that no modifier counts as NumLock.
void X11KeyGrabber::loadKeymap()
{
    if (m_keySymbols)
        xcb_key_symbols_free(m_keySymbols);
    m_keySymbols = xcb_key_symbols_alloc(m_connection);

    m_numLockMask = 0;
    const auto numLockKeycodes = keycodesOf(XK_Num_Lock);
    const auto mapping = xcbReply(
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    if (!mapping || numLockKeycodes.empty())
        return;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int index = 0; index < perModifier; ++index) {
            // The table has eight rows, one per modifier, each `perModifier` long. With 4 per row,
            // a NumLock keycode at position 16 is in row 4, which gives the mask 1 << 4 = 0x10.
            // Unused slots hold 0, which keycodesOf() never returns.
            if (std::ranges::binary_search(numLockKeycodes, keycodes[modifier * perModifier + index])) {
                m_numLockMask = static_cast<std::uint16_t>(1u << modifier);
                return;
            }
        }
    }
}

// The list from xcb ends with a 0 entry. The result is sorted because binary searches run on it
// and refreshKeymap() compares it with the previous one, and it is empty when no key produces the
// symbol.
std::vector<std::uint8_t> X11KeyGrabber::keycodesOf(std::uint32_t keysym) const
{
    std::vector<std::uint8_t> keycodes;
    const auto found = xcbReply(xcb_key_symbols_get_keycode(m_keySymbols, keysym));
    for (const xcb_keycode_t* code = found.get(); code && *code != XCB_NO_SYMBOL; ++code)
        keycodes.push_back(*code);
    std::ranges::sort(keycodes);
    keycodes.erase(std::unique(keycodes.begin(), keycodes.end()), keycodes.end());
    return keycodes;
}

// A grab matches the modifier state exactly, so each lock combination needs a grab of its own.
// Control (0x04) with NumLock on 0x10 gives 0x04, 0x06, 0x14 and 0x16; without a NumLock modifier
// the duplicates drop out, leaving 0x04 and 0x06.
std::vector<std::uint16_t> X11KeyGrabber::modifierMasksOf(const KeyChord& chord) const
{
    std::vector<std::uint16_t> masks;
    const std::uint16_t capsLock = XCB_MOD_MASK_LOCK;
    for (const int locks : {0, int {capsLock}, int {m_numLockMask}, capsLock | m_numLockMask}) {
        const auto mask = static_cast<std::uint16_t>(chord.modifiers | locks);
        if (std::ranges::find(masks, mask) == masks.end())
            masks.push_back(mask);
    }
    return masks;
}

int X11KeyGrabber::grab(const KeyChord& chord)
{
    return grabEach({chord}).front();
}

std::vector<int> X11KeyGrabber::grabEach(const std::vector<KeyChord>& chords)
{
    if (!m_connection)
        return std::vector<int>(chords.size(), XCB_CONN_ERROR);
    std::vector<std::pair<Grab, std::vector<GrabRequest>>> pending;
    pending.reserve(chords.size());
    for (const KeyChord& chord : chords) {
        // A symbol that no key produces sends no request and ends with status 0. The chord is
        // still recorded, so refreshKeymap() can grab it once a key has the symbol.
        Grab grab {chord, keycodesOf(chord.keysym), modifierMasksOf(chord)};
        auto requests = sendGrabs(grab);
        pending.emplace_back(std::move(grab), std::move(requests));
    }
    std::vector<int> statuses;
    statuses.reserve(chords.size());
    for (auto& [grab, requests] : pending) {
        const int status = awaitGrabs(grab, requests);
        if (status == 0)
            m_grabs.push_back(std::move(grab));
        statuses.push_back(status);
    }
    // A refused chord may have left ungrab requests in the buffer; they have to go out now.
    xcb_flush(m_connection);
    scheduleRead();
    return statuses;
}

int X11KeyGrabber::grabKeys(Grab& grab)
{
    const int status = awaitGrabs(grab, sendGrabs(grab));
    xcb_flush(m_connection);
    return status;
}

std::vector<X11KeyGrabber::GrabRequest> X11KeyGrabber::sendGrabs(const Grab& grab)
{
    std::vector<GrabRequest> requests;
    for (const std::uint8_t keycode : grab.keycodes) {
        for (const std::uint16_t modifiers : grab.modifierMasks) {
            requests.push_back({keycode, modifiers,
                xcb_grab_key_checked(
                    m_connection, 0, m_root, modifiers, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)});
        }
    }
    return requests;
}

// Reads every answer even after a refusal, because requests later in the list may have been
// granted and must be undone too. The ungrabs are only queued here; the callers flush.
int X11KeyGrabber::awaitGrabs(Grab& grab, const std::vector<GrabRequest>& requests)
{
    int status = 0;
    std::vector<GrabRequest> granted;
    for (const GrabRequest& request : requests) {
        if (const auto error = xcbReply(xcb_request_check(m_connection, request.cookie))) {
            if (status == 0)
                status = error->error_code;
        } else {
            granted.push_back(request);
        }
    }
    if (status != 0) {
        for (const GrabRequest& request : granted)
            xcb_ungrab_key(m_connection, request.keycode, m_root, request.modifiers);
        // An empty list matches no press, and it differs from the list a later keymap change
        // produces, so that change tries the grab again.
        grab.keycodes.clear();
    }
    return status;
}

void X11KeyGrabber::ungrabKeys(const Grab& grab)
{
    for (const std::uint8_t keycode : grab.keycodes) {
        for (const std::uint16_t modifiers : grab.modifierMasks)
            xcb_ungrab_key(m_connection, keycode, m_root, modifiers);
    }
}

void X11KeyGrabber::ungrabAll()
{
    if (!m_connection)
        return;
    for (const Grab& grab : m_grabs)
        ungrabKeys(grab);
    m_grabs.clear();
    // A chord held right now keeps the keyboard grabbed until its release; end that too.
    xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
    // A round trip: once it returns the server has released the keys, so another program (or
    // the next registration batch) can take them at once.
    awaitServer(m_connection);
    // Releases of keys still down may now go to other clients. Without this, the next press of
    // such a key would pass for a repeat.
    m_presses.reset();
}

bool X11KeyGrabber::isKeyDown(std::uint32_t keysym)
{
    if (!m_connection)
        return false;
    const auto keymap
        = xcbReply(xcb_query_keymap_reply(m_connection, xcb_query_keymap(m_connection), nullptr));
    if (!keymap)
        return false;
    // The server returns one bit per keycode, eight to a byte: keycode 38 is bit 6 of byte 4. One
    // pressed key among those with the symbol is enough.
    return std::ranges::any_of(keycodesOf(keysym),
        [&](std::uint8_t keycode) { return (keymap->keys[keycode / 8] >> (keycode % 8)) & 1; });
}

// Compares each chord's fresh lists with the grabbed ones and leaves unchanged chords alone, so a
// second notice of the same change costs no new grabs.
void X11KeyGrabber::refreshKeymap()
{
    const std::uint16_t oldNumLockMask = m_numLockMask;
    loadKeymap();
    for (Grab& grab : m_grabs) {
        auto keycodes = keycodesOf(grab.chord.keysym);
        auto masks = modifierMasksOf(grab.chord);
        if (keycodes == grab.keycodes && masks == grab.modifierMasks)
            continue;
        // Has to come before the lists are replaced, since the old keycodes and masks name the
        // grabs to release.
        ungrabKeys(grab);
        grab.keycodes = std::move(keycodes);
        grab.modifierMasks = std::move(masks);
        if (const int status = grabKeys(grab)) {
            qCCritical(m_log, "Grabbing key symbol 0x%x again after a keymap change failed with status %d",
                grab.chord.keysym, status);
        }
    }
    if (oldNumLockMask != m_numLockMask)
        m_presses.reset();
    xcb_flush(m_connection);
    scheduleRead();
}

// Runs from the event loop, so the press handler is not called from inside a grab. The timer is
// tied to the notifier and lapses when that is gone.
void X11KeyGrabber::scheduleRead()
{
    // Round trips can leave events in xcb's queue without making the socket readable.
    if (m_notifier)
        QTimer::singleShot(0, m_notifier.get(), [this] { readEvents(); });
}

void X11KeyGrabber::readEvents()
{
    // The connection is tested on each turn because the press handler runs inside this loop and
    // may call connect(), which can leave it null.
    while (m_connection) {
        const auto event = xcbReply(xcb_poll_for_event(m_connection));
        if (!event)
            break;
        handleEvent(*event);
    }
    // The broken connection itself is kept, so that the next connect() sees its error and starts
    // afresh.
    if (m_connection && xcb_connection_has_error(m_connection)) {
        qCCritical(m_log, "Lost the X connection for global shortcuts");
        m_notifier.reset();
    }
}

void X11KeyGrabber::handleEvent(const xcb_generic_event_t& event)
{
    // The top bit only marks an event that a client sent; without it, 0x82 reads as 2, a key
    // press.
    const std::uint8_t type = event.response_type & 0x7f;
    switch (type) {
    case XCB_KEY_PRESS: {
        const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(event);
        handlePress(press.detail, press.state, press.time);
        return;
    }
    case XCB_KEY_RELEASE:
        m_presses.release(reinterpret_cast<const xcb_key_release_event_t&>(event).detail);
        return;
    case XCB_MAPPING_NOTIFY:
        if (reinterpret_cast<const xcb_mapping_notify_event_t&>(event).request != XCB_MAPPING_POINTER)
            refreshKeymap();
        return;
    default: break;
    }
    if (m_xkbFirstEvent != 0 && type == m_xkbFirstEvent) {
        // All events of the extension share one code and differ in this second byte, which sits at
        // the same place in each of them, so the map event's layout serves for both kinds.
        const std::uint8_t xkbType = reinterpret_cast<const xcb_xkb_map_notify_event_t&>(event).xkbType;
        if (xkbType == XCB_XKB_MAP_NOTIFY || xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY)
            refreshKeymap();
    }
}

// The filter sees each press before any chord is looked up, so presses that match no chord are
// recorded as well.
void X11KeyGrabber::handlePress(std::uint8_t keycode, std::uint16_t state, std::uint32_t timestamp)
{
    if (!m_presses.isFirstPress(keycode))
        return;
    // Pointer buttons and locks are removed so that the state can equal the chord's own modifiers:
    // Control with NumLock on, 0x14, becomes 0x04 when NumLock is 0x10.
    const auto modifiers
        = static_cast<std::uint16_t>(state & keyboardModifierBits & ~(XCB_MOD_MASK_LOCK | m_numLockMask));
    // The first match in the order of grabbing wins, so one press calls the handler at most once.
    const auto grab = std::ranges::find_if(m_grabs, [&](const Grab& candidate) {
        return candidate.chord.modifiers == modifiers
            && std::ranges::binary_search(candidate.keycodes, keycode);
    });
    if (grab != m_grabs.end() && m_pressHandler)
        m_pressHandler(grab->chord, timestamp);
}

}  // namespace lumaro
