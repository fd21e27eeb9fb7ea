/*
 * Loads the settings into members and handles each later change as a member update, a save and a
 * signal, in that order. A stored value that fails to decode is replaced by a default in memory
 * only; save first has keepUnreadableValue copy the original aside, and parks the new value in
 * m_heldBack while that fails. publishWriteError follows every write and starts or stops the timer
 * behind retryFailedWrite. The editing operations check a request and change a copy of the current
 * settings, so a refused request neither saves nor signals.
 */
#include "Settings/SettingsStore.h"

#include "Models/JsonCoding.h"

#include <algorithm>

namespace lumaro {

namespace {

const QString appearanceKey = QStringLiteral("appearance");
const QString languageKey = QStringLiteral("language");
const QString displayPreferencesKey = QStringLiteral("displayPreferences");
const QString hotkeySettingsKey = QStringLiteral("hotkeySettings");
const QString appFinderSettingsKey = QStringLiteral("appFinderSettings");
const QString windowControlSettingsKey = QStringLiteral("windowControlSettings");
const QString hideDockIconKey = QStringLiteral("hideDockIcon");
const QString showMenuBarIconKey = QStringLiteral("showMenuBarIcon");

const ModifierChord allModifiersInOrder(allHotkeyModifiers.begin(), allHotkeyModifiers.end());

bool holds(const ModifierChord& chord, HotkeyModifier modifier)
{
    return std::find(chord.begin(), chord.end(), modifier) != chord.end();
}

// The chord with the modifier at the position, or none when the position lies outside the chord
// or another position already holds the modifier.
std::optional<ModifierChord> replacingModifier(ModifierChord chord, int position, HotkeyModifier modifier)
{
    if (position < 0 || position >= static_cast<int>(chord.size()))
        return std::nullopt;
    for (int other = 0; other < static_cast<int>(chord.size()); ++other) {
        // The position itself is skipped, so choosing the modifier it already has succeeds. For
        // {control, shift}, control at position 1 is refused because position 0 holds it, while
        // option there gives {control, option}.
        if (other != position && chord[other] == modifier)
            return std::nullopt;
    }
    chord[position] = modifier;
    return chord;
}

// Shrinks the chord to its first modifiers, or grows it by appending, one at a time, the first
// modifier missing from the first source that still has one.
ModifierChord resizedChord(
    ModifierChord chord, std::size_t count, std::initializer_list<ModifierChord> sources)
{
    if (count < chord.size()) {
        chord.resize(count);
        return chord;
    }
    // Each round starts again from the first source, because the chord now holds one modifier
    // more. With {shift}, a count of 3 and one source listing control, option, shift, the chord
    // becomes {shift, control} and then {shift, control, option}.
    while (chord.size() < count) {
        std::optional<HotkeyModifier> addition;
        for (const ModifierChord& source : sources) {
            const auto free = std::find_if(source.begin(), source.end(),
                [&](HotkeyModifier modifier) { return !holds(chord, modifier); });
            if (free != source.end()) {
                addition = *free;
                break;
            }
        }
        // No source has a free modifier left, so the chord stays shorter than asked instead of
        // looping forever.
        if (!addition)
            break;
        chord.push_back(*addition);
    }
    return chord;
}

// Both bounds are inclusive. The chord's present size is refused too, so asking for the count
// already in use causes no save and no signal.
bool isAllowedCount(int count, int minimum, int maximum, const ModifierChord& chord)
{
    return count >= minimum && count <= maximum && count != static_cast<int>(chord.size());
}

// Absent data and data that fails to decode both give none; readable tells them apart by looking
// at the stored value itself.
template <typename Settings> std::optional<Settings> decoded(const std::optional<QByteArray>& data)
{
    if (!data)
        return std::nullopt;
    try {
        return Settings::fromJson(json::parseObject(*data));
    } catch (const json::DecodingError&) {
        return std::nullopt;
    }
}

template <typename Value>
std::optional<Value> parsedText(
    const std::optional<QString>& text, std::optional<Value> (*parse)(const QString& rawValue))
{
    return text ? parse(*text) : std::nullopt;
}

std::optional<QJsonObject> parsedObject(const QVariant& value)
{
    // toByteArray would also convert a text value, so the type is checked first; stored text is
    // then treated as unreadable instead of being parsed.
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    try {
        return json::parseObject(value.toByteArray());
    } catch (const json::DecodingError&) {
        return std::nullopt;
    }
}

}  // namespace

SettingsStore::SettingsStore(UserDefaults& defaults, std::chrono::milliseconds retryInterval, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_unreadableFileCopy(defaults.unreadableFileCopy())
{
    // The timer is only configured here; it runs once publishWriteError finds something to retry.
    m_retry.setInterval(retryInterval);
    connect(&m_retry, &QTimer::timeout, this, &SettingsStore::retryFailedWrite);
    m_appearance
        = readable(appearanceKey, parsedText(defaults.string(appearanceKey), appearanceModeFromRawValue))
              .value_or(AppearanceMode::system);
    m_language = readable(languageKey, parsedText(defaults.string(languageKey), appLanguageFromRawValue))
                     .value_or(AppLanguage::system);
    loadDisplayPreferences();
    m_hotkeySettings = readable(hotkeySettingsKey, decoded<HotkeySettings>(defaults.data(hotkeySettingsKey)))
                           .value_or(HotkeySettings {})
                           .normalized();
    m_appFinderSettings
        = readable(appFinderSettingsKey, decoded<AppFinderSettings>(defaults.data(appFinderSettingsKey)))
              .value_or(AppFinderSettings {})
              .normalized();
    m_windowControlSettings = readable(
        windowControlSettingsKey, decoded<WindowControlSettings>(defaults.data(windowControlSettingsKey)))
                                  .value_or(WindowControlSettings {});
    m_hideDockIcon = readable(hideDockIconKey, defaults.boolean(hideDockIconKey)).value_or(true);

    const bool storedShowMenuBarIcon
        = readable(showMenuBarIconKey, defaults.boolean(showMenuBarIconKey)).value_or(true);
    // At least one icon must show. A stored false together with a hidden dock icon becomes true
    // and is saved at once; a stored false with a visible dock icon is kept.
    m_showMenuBarIcon = storedShowMenuBarIcon || m_hideDockIcon;
    if (m_showMenuBarIcon != storedShowMenuBarIcon)
        save(showMenuBarIconKey, true);
}

// A missing key is not recorded, as only a value that exists but gave no result needs a copy. The
// setting then runs on its default, and the stored original stays in place until the first save of
// that key.
template <typename Value>
std::optional<Value> SettingsStore::readable(const QString& key, std::optional<Value> value)
{
    const QVariant stored = m_defaults.object(key);
    if (!value && stored.isValid())
        m_unreadableValues.insert_or_assign(key, stored);
    return value;
}

void SettingsStore::loadDisplayPreferences()
{
    const auto parsed
        = readable(displayPreferencesKey, parsedObject(m_defaults.object(displayPreferencesKey)));
    if (!parsed)
        return;
    const QJsonObject& stored = *parsed;
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        // Decoding is guarded per record, so the remaining displays still load after a bad one.
        // setDisplayPreferences later merges the bad records back in.
        try {
            m_displayPreferences.insert_or_assign(it.key(), DisplayPreference::fromJson(it.value()));
        } catch (const json::DecodingError&) {
            m_unreadableDisplayPreferences.insert(it.key(), it.value());
        }
    }
}

void SettingsStore::saveJson(const QString& key, const QJsonObject& object)
{
    save(key, json::serialize(object));
}

void SettingsStore::save(const QString& key, const QVariant& value)
{
    // While the copy fails, the newest value replaces an earlier one held for the same key, so a
    // later retry writes just the latest choice.
    if (!keepUnreadableValue(key)) {
        m_heldBack.insert_or_assign(key, value);
        return;
    }
    // This must come before publishWriteError, which keeps the timer going while m_heldBack has
    // entries.
    m_heldBack.erase(key);
    m_defaults.setObject(key, value);
    publishWriteError();
}

void SettingsStore::retryFailedWrite()
{
    if (m_writeError) {
        m_defaults.retryWrite();
        publishWriteError();
    }
    // The map is emptied before the loop because save puts a value back into m_heldBack when its
    // copy fails again. The loop also runs without a write error: saving another setting may have
    // cleared the error while this value still waits.
    for (const auto& [key, value] : std::exchange(m_heldBack, {}))
        save(key, value);
}

void SettingsStore::publishWriteError()
{
    auto error = m_defaults.writeError();
    // A failed write may succeed later, and then a setting held back for its copy may follow; a file kept
    // because it could not be read stays as it is.
    const bool retries = error ? error->kind == SettingsWriteError::Kind::writeFailed : !m_heldBack.empty();
    // Starting a running QTimer restarts its interval, so a change that fails again puts the next
    // automatic attempt off by a full interval.
    if (retries)
        m_retry.start();
    else
        m_retry.stop();
    // An unchanged error ends here, so repeated retries neither log nor signal it again.
    if (error == m_writeError)
        return;
    m_writeError = std::move(error);
    if (m_writeError) {
        qWarning("Settings could not be saved to %s: %s", qUtf8Printable(m_writeError->filePath),
            qUtf8Printable(m_writeError->detail));
    }
    emit writeErrorChanged(m_writeError);
}

// True means the key may now be overwritten, either because nothing unreadable is stored there or
// because its copy has been saved.
bool SettingsStore::keepUnreadableValue(const QString& key)
{
    const auto unreadable = m_unreadableValues.find(key);
    if (unreadable == m_unreadableValues.end())
        return true;
    QString copyKey;
    // Copies with other content are skipped, and one that already equals this value is reused, so
    // a repeated attempt need not add another. If "-1" holds something different and "-2" is free,
    // "-2" is taken; once it holds the value, a retry settles on "-2" again.
    for (int number = 1; copyKey.isEmpty(); ++number) {
        const QString candidate = key + QStringLiteral(".unreadable-%1").arg(number);
        const QVariant existing = m_defaults.object(candidate);
        if (!existing.isValid() || existing == unreadable->second)
            copyKey = candidate;
    }
    m_defaults.setObject(copyKey, unreadable->second);
    publishWriteError();
    // publishWriteError has just refreshed m_writeError, so it tells whether the copy was saved.
    // An error of either kind leaves the original in place and the entry in m_unreadableValues for
    // the next attempt.
    if (m_writeError)
        return false;
    qWarning("The stored value of \"%s\" could not be read; it was kept as \"%s\" in the settings file.",
        qUtf8Printable(key), qUtf8Printable(copyKey));
    // Forgotten only after the copy is saved; from then on save writes this key directly.
    m_unreadableValues.erase(unreadable);
    return true;
}

void SettingsStore::setAppearance(AppearanceMode appearance)
{
    // The member changes before save, because save can emit writeErrorChanged and a slot reading
    // the store must already see the new value. The other assigning methods keep this order.
    m_appearance = appearance;
    save(appearanceKey, rawValue(appearance));
    emit appearanceChanged(appearance);
}

void SettingsStore::setLanguage(AppLanguage language)
{
    m_language = language;
    save(languageKey, rawValue(language));
    emit languageChanged(language);
}

void SettingsStore::setDisplayPreferences(DisplayPreferenceMap preferences)
{
    m_displayPreferences = std::move(preferences);
    // Starting from the unreadable records and inserting the current ones over them lets a new
    // preference win when both have the same key.
    QJsonObject stored = m_unreadableDisplayPreferences;
    for (const auto& [key, preference] : m_displayPreferences)
        stored.insert(key, preference.toJson());
    saveJson(displayPreferencesKey, stored);
    emit displayPreferencesChanged(m_displayPreferences);
}

void SettingsStore::setAppFinderSettings(AppFinderSettings settings)
{
    m_appFinderSettings = std::move(settings);
    saveJson(appFinderSettingsKey, m_appFinderSettings.toJson());
    emit appFinderSettingsChanged(m_appFinderSettings);
}

void SettingsStore::assignHotkeySettings(HotkeySettings settings)
{
    m_hotkeySettings = std::move(settings);
    saveJson(hotkeySettingsKey, m_hotkeySettings.toJson());
    emit hotkeySettingsChanged(m_hotkeySettings);
}

void SettingsStore::assignWindowControlSettings(WindowControlSettings settings)
{
    m_windowControlSettings = std::move(settings);
    saveJson(windowControlSettingsKey, m_windowControlSettings.toJson());
    emit windowControlSettingsChanged(m_windowControlSettings);
}

void SettingsStore::assignHideDockIcon(bool hide)
{
    m_hideDockIcon = hide;
    save(hideDockIconKey, hide);
    emit hideDockIconChanged(hide);
}

void SettingsStore::assignShowMenuBarIcon(bool show)
{
    m_showMenuBarIcon = show;
    save(showMenuBarIconKey, show);
    emit showMenuBarIconChanged(show);
}

void SettingsStore::setHotkeyModifier(HotkeyGroup group, int position, HotkeyModifier modifier)
{
    const auto chord = replacingModifier(m_hotkeySettings.modifiers(group), position, modifier);
    if (!chord)
        return;
    // The edit goes to a copy, so the live settings change only in assignHotkeySettings, together
    // with the save and the signal.
    HotkeySettings settings = m_hotkeySettings;
    settings.modifiers(group) = *chord;
    assignHotkeySettings(std::move(settings));
}

void SettingsStore::setAppFinderModifierCount(int count)
{
    if (!isAllowedCount(count, 2, 3, m_appFinderSettings.modifiers))
        return;
    // The default modifiers are preferred when growing; the full list is used only if the chord
    // already holds all of them.
    ModifierChord chord = resizedChord(m_appFinderSettings.modifiers, static_cast<std::size_t>(count),
        {AppFinderSettings::defaultModifiers, allModifiersInOrder});
    // A resize that found nothing to add leaves the chord as it was, and then nothing is saved or
    // signalled.
    if (chord == m_appFinderSettings.modifiers)
        return;
    AppFinderSettings settings = m_appFinderSettings;
    settings.modifiers = std::move(chord);
    setAppFinderSettings(std::move(settings));
}

void SettingsStore::setAppFinderModifier(int position, HotkeyModifier modifier)
{
    const auto chord = replacingModifier(m_appFinderSettings.modifiers, position, modifier);
    if (!chord)
        return;
    AppFinderSettings settings = m_appFinderSettings;
    settings.modifiers = *chord;
    setAppFinderSettings(std::move(settings));
}

void SettingsStore::setWindowMoveFeedbackEnabled(bool enabled)
{
    if (enabled == m_windowControlSettings.showsMoveFeedback)
        return;
    WindowControlSettings settings = m_windowControlSettings;
    settings.showsMoveFeedback = enabled;
    assignWindowControlSettings(std::move(settings));
}

void SettingsStore::setWindowTilingModifierCount(int count)
{
    if (!isAllowedCount(count, 2, 3, m_windowControlSettings.tilingModifiers))
        return;
    WindowControlSettings settings = m_windowControlSettings;
    // Shrinking from three to two drops the last modifier; growing appends the first one in the
    // full list that the chord lacks.
    settings.tilingModifiers
        = resizedChord(settings.tilingModifiers, static_cast<std::size_t>(count), {allModifiersInOrder});
    assignWindowControlSettings(std::move(settings));
}

void SettingsStore::setWindowTilingModifier(int position, HotkeyModifier modifier)
{
    const auto chord = replacingModifier(m_windowControlSettings.tilingModifiers, position, modifier);
    if (!chord)
        return;
    WindowControlSettings settings = m_windowControlSettings;
    settings.tilingModifiers = *chord;
    assignWindowControlSettings(std::move(settings));
}

void SettingsStore::setWindowStateModifierCount(int count, WindowStateShortcut shortcut)
{
    // This refers into the live settings and stays valid here, because resizedChord works on its
    // own copy and the member is replaced only in the last step. One modifier is enough for these
    // shortcuts, where the app finder and tiling chords need two.
    const ModifierChord& current = m_windowControlSettings.modifiers(shortcut);
    if (!isAllowedCount(count, 1, 3, current))
        return;
    WindowControlSettings settings = m_windowControlSettings;
    settings.modifiers(shortcut)
        = resizedChord(current, static_cast<std::size_t>(count), {allModifiersInOrder});
    assignWindowControlSettings(std::move(settings));
}

void SettingsStore::setWindowStateModifier(
    int position, HotkeyModifier modifier, WindowStateShortcut shortcut)
{
    const auto chord = replacingModifier(m_windowControlSettings.modifiers(shortcut), position, modifier);
    if (!chord)
        return;
    WindowControlSettings settings = m_windowControlSettings;
    settings.modifiers(shortcut) = *chord;
    assignWindowControlSettings(std::move(settings));
}

void SettingsStore::setShowMenuBarIcon(bool show)
{
    if (show == m_showMenuBarIcon)
        return;
    // With the dock icon hidden and the menu bar icon shown, a call with false first saves and
    // signals hideDockIcon as false, then showMenuBarIcon as false.
    if (!show && m_hideDockIcon)
        assignHideDockIcon(false);
    assignShowMenuBarIcon(show);
}

void SettingsStore::setHideDockIcon(bool hide)
{
    if (hide == m_hideDockIcon)
        return;
    // The mirror case: hiding the dock icon while the menu bar icon is off emits
    // showMenuBarIconChanged(true) and then hideDockIconChanged(true).
    if (hide && !m_showMenuBarIcon)
        assignShowMenuBarIcon(true);
    assignHideDockIcon(hide);
}

}  // namespace lumaro
