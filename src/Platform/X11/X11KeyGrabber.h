#pragma once

#include <QLoggingCategory>

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

class QSocketNotifier;

namespace lumaro {

// A key symbol with the X modifier bits held with it. CapsLock and NumLock never belong to a chord.
struct KeyChord {
    std::uint32_t keysym = 0;
    std::uint16_t modifiers = 0;

    friend auto operator<=>(const KeyChord&, const KeyChord&) = default;
};

// Desktop-wide key grabs on one X connection.
class KeyGrabbing {
public:
    // Receives each first press of a grabbed chord with the X server time of the press.
    using PressHandler = std::function<void(const KeyChord& chord, std::uint32_t timestamp)>;

    virtual ~KeyGrabbing() = default;

    // Makes sure key events can be received; connects on first use and after a lost connection.
    // Returns 0, or the connection's error code.
    virtual int connect() = 0;
    // Grabs the chord on every key producing its symbol, with and without CapsLock and NumLock.
    // Returns 0, or the X error code of the first refused grab (BadAccess when another client holds
    // the key); a refused chord keeps nothing grabbed.
    virtual int grab(const KeyChord& chord) = 0;
    // Grabs each chord as grab() does: the statuses in the chords' order. An implementation may ask for
    // them all before it awaits the first answer.
    virtual std::vector<int> grabEach(const std::vector<KeyChord>& chords)
    {
        std::vector<int> statuses;
        statuses.reserve(chords.size());
        for (const KeyChord& chord : chords)
            statuses.push_back(grab(chord));
        return statuses;
    }
    virtual void ungrabAll() = 0;
    virtual void setPressHandler(PressHandler handler) = 0;
    // Whether a key producing the symbol is down right now; false when that cannot be read.
    virtual bool isKeyDown(std::uint32_t keysym) = 0;
};

// Tells first presses from auto-repeat while a grab is active: a press of a key already down is a
// repeat. A passive grab ends when the key that started it is released, and keys released after
// that reach other clients, so everything is forgotten then.
class KeyPressFilter {
public:
    bool isFirstPress(std::uint8_t keycode);
    void release(std::uint8_t keycode);
    void reset();

private:
    std::optional<std::uint8_t> m_grabKey;
    std::set<std::uint8_t> m_keysDown;
};

// The X server's key grabs, on a connection of its own read on the main thread. Keycodes follow the
// keymap: a keymap change that moves a grabbed symbol re-grabs it.
class X11KeyGrabber final : public KeyGrabbing {
public:
    // Logs under categoryName, the category of the shortcuts it grabs.
    explicit X11KeyGrabber(const char* categoryName);
    ~X11KeyGrabber() override;

    int connect() override;
    int grab(const KeyChord& chord) override;
    // Every chord's grabs go out before the first answer is awaited: one round trip for the whole set.
    std::vector<int> grabEach(const std::vector<KeyChord>& chords) override;
    void ungrabAll() override;
    void setPressHandler(PressHandler handler) override { m_pressHandler = std::move(handler); }
    bool isKeyDown(std::uint32_t keysym) override;

private:
    struct Grab {
        KeyChord chord;
        std::vector<std::uint8_t> keycodes;
        // The exact modifier masks grabbed: the chord's with every lock combination.
        std::vector<std::uint16_t> modifierMasks;
    };
    // One grab request on its way to the server.
    struct GrabRequest {
        std::uint8_t keycode;
        std::uint16_t modifiers;
        xcb_void_cookie_t cookie;
    };

    void disconnect();
    void setUpKeyboardExtension();
    void loadKeymap();
    std::vector<std::uint8_t> keycodesOf(std::uint32_t keysym) const;
    std::vector<std::uint16_t> modifierMasksOf(const KeyChord& chord) const;
    int grabKeys(Grab& grab);
    std::vector<GrabRequest> sendGrabs(const Grab& grab);
    // The X error code of the first refused request, 0 when none was; a refused grab keeps no key.
    int awaitGrabs(Grab& grab, const std::vector<GrabRequest>& requests);
    void ungrabKeys(const Grab& grab);
    void refreshKeymap();
    void scheduleRead();
    void readEvents();
    void handleEvent(const xcb_generic_event_t& event);
    void handlePress(std::uint8_t keycode, std::uint16_t state, std::uint32_t timestamp);

    QLoggingCategory m_log;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_key_symbols_t* m_keySymbols = nullptr;
    std::uint16_t m_numLockMask = 0;
    // The first event code of the keyboard extension; 0 when it is missing.
    std::uint8_t m_xkbFirstEvent = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::vector<Grab> m_grabs;
    KeyPressFilter m_presses;
    PressHandler m_pressHandler;
};

}  // namespace lumaro
