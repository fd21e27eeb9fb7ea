/*
 * Operates the settings window through mouse, key, wheel and accessibility input and compares what
 * its controls show with what the store and services recorded. open() builds a new window over the
 * fixture's services and selects a page, and child() then finds controls by object name. Settings
 * and connected displays live in the services and so outlast a window, while pointers to widgets
 * do not. Several tests walk all the pages, to check focus order, the focus ring, the wheel rule
 * and the fit of texts in each language. State a page needs when it is built is set up before
 * open().
 */
#include "Views/SettingsWindow/Controls/FocusRing.h"
#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/SettingsWindow/Controls/PopUpPicker.h"
#include "Views/SettingsWindow/Controls/SegmentedPicker.h"
#include "Views/SettingsWindow/PreferencesView.h"

#include "fakes/FakeUserDefaults.h"
#include "fakes/SettingsWindowServices.h"
#include "support/SettingsKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

using namespace lumaro;

namespace settings_input_test {

// The settings window as a user has it: shown at its smallest size, active, on one page.
class SettingsInputTest : public ::testing::Test {
protected:
    // Replaces any earlier window, which destroys its widgets; pointers obtained before this call
    // must not be used after it. The wait for activation matters because keyboard focus works in
    // the active window.
    PreferencesView& open(const char* tab)
    {
        window = std::make_unique<PreferencesView>(services.environment());
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        showTab(tab);
        return *window;
    }

    // Looks the tabs up in the current window on each call, so open() has to come first.
    QTabWidget& tabs() const { return *window->findChild<QTabWidget*>(QStringLiteral("settingsTabs")); }

    // The assertion leaves this function, not the test that called it; a missing page is reported
    // but the caller carries on.
    void showTab(const char* tab)
    {
        QWidget* page = window->findChild<QWidget*>(QString::fromLatin1(tab));
        ASSERT_NE(page, nullptr) << tab;
        tabs().setCurrentWidget(page);
        // A page made when its tab is first shown settles its wrapped rows over two turns.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // Uses an expectation because a fatal assertion needs a function returning void. The reference
    // belongs to the current window and ends with it.
    template <typename Widget> Widget& child(const char* name) const
    {
        auto* found = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // One display, so the Screens page has its rows.
    void connectOneDisplay()
    {
        DisplayInfo display;
        display.displayID = 1;
        display.systemName = QStringLiteral("DUMMY0");
        display.frame = display.visibleFrame = Rect(0, 0, 1920, 1080);
        services.screenProvider().displays = {display};
        // The screen manager exists before this display is put into the provider, so it needs a
        // refresh to pick it up.
        services.screenManager.refresh();
    }

    // How often the store wrote the key.
    qsizetype writes(const char* key) const { return defaults.writtenKeys.count(QString::fromLatin1(key)); }

    lumaro::testing::FakeUserDefaults defaults;
    lumaro::testing::SettingsWindowServices services {defaults};
    // Declared last and therefore destroyed first, while the services and defaults it was built on
    // still exist.
    std::unique_ptr<PreferencesView> window;
};

// Notches of the mouse wheel over the middle of the widget; true when the widget took them. Ignored, the
// wheel of the user's mouse goes on to the page, which scrolls.
bool turnWheel(QWidget* widget, int notches)
{
    // One notch is an angle delta of 120. Positive notches turn the wheel up, which moves a picker
    // to the item before; negative ones move it to the item after.
    const QPointF centre = QRectF(widget->rect()).center();
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event is delivered before the call returns, so its accepted state can be read on the
    // next line.
    QApplication::sendEvent(widget, &wheel);
    return wheel.isAccepted();
}

// Gives null when the widget has no accessible interface or that interface offers no actions.
QAccessibleActionInterface* actionsOf(QWidget* widget)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    return interface ? interface->actionInterface() : nullptr;
}

// The ways a user changes a switch or a choice.
enum class Way { click, spaceKey, toggleAction, pressAction };

// Brings about exactly one change by the given way and returns once the page has had time to store
// it. The action ways go through the accessibility interface, as a screen reader would.
void change(QAbstractButton* control, Way way)
{
    switch (way) {
    case Way::click: QTest::mouseClick(control, Qt::LeftButton); break;
    case Way::spaceKey:
        // The space key acts on the control that has the focus, so the focus is given first.
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_Space);
        break;
    case Way::toggleAction: actionsOf(control)->doAction(QAccessibleActionInterface::toggleAction()); break;
    // A press animates a click, which ends a moment later.
    case Way::pressAction: {
        actionsOf(control)->doAction(QAccessibleActionInterface::pressAction());
        // Read after the action has begun: the state flips when the animated click ends, so the
        // wait below still sees the change. A flip that never comes runs into the timeout and
        // fails the expectation.
        const bool wasChecked = control->isChecked();
        EXPECT_TRUE(QTest::qWaitFor([&] { return control->isChecked() != wasChecked; }));
        break;
    }
    }
    // The pages store some changes once the event has ended.
    QApplication::processEvents();
    QApplication::processEvents();
}

const char* nameOf(Way way)
{
    switch (way) {
    case Way::click: return "click";
    case Way::spaceKey: return "Space";
    case Way::toggleAction: return "toggle action";
    case Way::pressAction: return "press action";
    }
    return "";
}

// WCAG's contrast ratio of two colours, from 1 (none) to 21.
double contrast(const QColor& first, const QColor& second)
{
    // Turns a colour into its relative luminance, from 0 for black to 1 for white. Each channel is
    // made linear first, with a straight line for very dark values and a power curve above them.
    const auto luminance = [](const QColor& color) {
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF())
            + 0.0722 * linear(color.blueF());
    };
    const double one = luminance(first);
    const double other = luminance(second);
    // Taking the larger value on top makes the order of the arguments irrelevant. Black and white
    // give 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// Each control is changed once in each of the four ways, and its effect is counted before and
// after. A count that rises by two would reveal a handler that runs twice, and one that stays put
// a way that does nothing.
TEST_F(SettingsInputTest, EveryWayOfChangingASwitchOrAChoiceTakesEffectExactlyOnce)
{
    // A segment of a picker: the first one not chosen, so that choosing it is a change.
    const auto unchosenSegment = [](SegmentedPicker& picker) {
        for (QAbstractButton* segment : picker.findChildren<QAbstractButton*>())
            if (!segment->isChecked())
                return segment;
        return static_cast<QAbstractButton*>(nullptr);
    };
    const struct {
        const char* tab;
        // Functions rather than pointers: the table is built before any window exists, and the
        // unchosen segment is a different one after each change.
        std::function<QAbstractButton*()> control;
        // How often the change took effect so far, and whether what the control shows is what took effect.
        std::function<qsizetype()> effects;
        std::function<bool(QAbstractButton*)> shownIsStored;
    } controls[] = {
        {"settings", [this] { return &child<QAbstractButton>("launchAtLoginToggle"); },
            [this] {
                // Switching on registers and switching off unregisters, so both entries are
                // counted to follow the switch in either direction.
                return services.launchAtLoginLog.count(QStringLiteral("register"))
                    + services.launchAtLoginLog.count(QStringLiteral("unregister"));
            },
            [this](QAbstractButton* control) {
                return control->isChecked()
                    == (services.launchAtLoginController.status() == LaunchAtLoginStatus::enabled);
            }},
        {"settings", [this] { return &child<QAbstractButton>("hideDockIconToggle"); },
            [this] { return writes("hideDockIcon"); },
            [this](QAbstractButton* control) {
                return control->isChecked() == services.settingsStore.hideDockIcon();
            }},
        {"settings",
            [this, &unchosenSegment] { return unchosenSegment(child<SegmentedPicker>("appearancePicker")); },
            [this] { return writes("appearance"); },
            [this](QAbstractButton*) {
                return child<SegmentedPicker>("appearancePicker").value()
                    == int(services.settingsStore.appearance());
            }},
        {"cursorAndApps",
            [this, &unchosenSegment] {
                return unchosenSegment(child<SegmentedPicker>("shortcuts.appFinder.modifierCount"));
            },
            [this] { return writes("appFinderSettings"); },
            [this](QAbstractButton*) {
                // A segment's value is the number of modifiers, so it is compared with the size of
                // the stored set.
                return child<SegmentedPicker>("shortcuts.appFinder.modifierCount").value()
                    == int(services.settingsStore.appFinderSettings().modifiers.size());
            }},
        {"windows", [this] { return &child<QAbstractButton>("windowControl.showMoveFeedback"); },
            [this] { return writes("windowControlSettings"); },
            [this](QAbstractButton* control) {
                return control->isChecked()
                    == services.settingsStore.windowControlSettings().showsMoveFeedback;
            }},
    };
    for (const auto& entry : controls) {
        // The four ways run on the same window, one after another. Each starts from the state the
        // previous one left, so a switch is turned both on and off.
        open(entry.tab);
        for (Way way : {Way::click, Way::spaceKey, Way::toggleAction, Way::pressAction}) {
            // Asked for anew in every round, since the segment chosen last time can no longer
            // serve as the unchosen one.
            QAbstractButton* control = entry.control();
            ASSERT_NE(control, nullptr);
            SCOPED_TRACE(::testing::Message()
                << entry.tab << ' ' << control->text().toStdString() << ", " << nameOf(way));
            const bool wasChecked = control->isChecked();
            const qsizetype before = entry.effects();
            change(control, way);
            EXPECT_NE(control->isChecked(), wasChecked);
            EXPECT_EQ(entry.effects(), before + 1);
            EXPECT_TRUE(entry.shownIsStored(control));
        }
    }
}

TEST_F(SettingsInputTest, ADisabledControlIgnoresClicksKeysWheelAndAssistiveActions)
{
    // Set before the window opens, so that the page builds its switch for an unavailable service
    // and disables it.
    services.launchAtLoginService.currentStatus = LaunchAtLoginStatus::unavailable;
    open("settings");
    auto& launchAtLogin = child<QAbstractButton>("launchAtLoginToggle");
    auto& checkForUpdates = child<QAbstractButton>("checkForUpdatesButton");
    ASSERT_FALSE(launchAtLogin.isEnabled());
    ASSERT_FALSE(checkForUpdates.isEnabled());
    // Opening the window may already have added entries, so the logs are compared with this point
    // and not with an empty list.
    const QStringList launchLog = services.launchAtLoginLog;
    const QStringList updateLog = services.updateLog;
    for (QAbstractButton* control : {&launchAtLogin, &checkForUpdates}) {
        SCOPED_TRACE(control->objectName().toStdString());
        QTest::mouseClick(control, Qt::LeftButton);
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_Space);
        turnWheel(control, -1);
        // A disabled control offers no actions, but an assistive client can still ask for one by
        // name. Both are therefore checked: the empty list here and the direct requests below.
        EXPECT_TRUE(actionsOf(control)->actionNames().isEmpty());
        for (const QString& action :
            {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()})
            actionsOf(control)->doAction(action);
        QApplication::processEvents();
        EXPECT_FALSE(control->isChecked());
    }
    EXPECT_EQ(services.launchAtLoginLog, launchLog);
    EXPECT_EQ(services.updateLog, updateLog);

    // A picker the page has switched off.
    auto& language = child<PopUpPicker>("languagePicker");
    // Disabled by the test itself, to cover the picker's own handling of input. One notch down and
    // the Down key would both select the next language, and the menu action would open the list.
    language.setEnabled(false);
    const int shown = language.currentIndex();
    turnWheel(&language, -1);
    QTest::keyClick(&language, Qt::Key_Down);
    EXPECT_TRUE(actionsOf(&language)->actionNames().isEmpty());
    actionsOf(&language)->doAction(QAccessibleActionInterface::showMenuAction());
    QApplication::processEvents();
    EXPECT_EQ(language.currentIndex(), shown);
    EXPECT_FALSE(language.view()->isVisible());
    EXPECT_FALSE(writes("language"));
}

// Without the focus a picker must ignore the wheel, so that scrolling the page over it changes no
// setting; with the focus it takes the wheel and moves to another item. Each picker is tried both
// ways.
TEST_F(SettingsInputTest, ThePickersOfEveryPageTakeTheWheelOnlyWithTheFocusAndElseLeaveItToThePage)
{
    connectOneDisplay();
    // Counts the pickers really tried. The total expected at the end, 17, keeps the test from
    // passing when a page shows fewer pickers or a new one goes unnoticed.
    int pickers = 0;
    for (const char* tab : {"screens", "cursorAndApps", "windows", "settings"}) {
        open(tab);
        QWidget* page = tabs().currentWidget();
        std::vector<QWidget*> controls;
        for (QComboBox* picker : page->findChildren<QComboBox*>())
            controls.push_back(picker);
        // Spin boxes are collected too, although the pages have none visible: should one appear,
        // the assertion below stops the test until the wheel rule covers it.
        for (QAbstractSpinBox* spinner : page->findChildren<QAbstractSpinBox*>())
            controls.push_back(spinner);
        for (QWidget* control : controls) {
            // Some pickers exist without being shown, and a hidden one could not take the focus
            // needed below.
            if (!control->isVisible())
                continue;
            ++pickers;
            SCOPED_TRACE(::testing::Message() << tab << ' ' << control->objectName().toStdString());
            auto* picker = qobject_cast<QComboBox*>(control);
            ASSERT_NE(picker, nullptr) << "a spin control: give it the picker's wheel rule";
            ASSERT_GT(picker->count(), 1);
            // Towards an item that exists.
            const int notches = picker->currentIndex() == 0 ? -1 : 1;
            const int shown = picker->currentIndex();
            // A copy of the whole list of written keys, so that a write under any key is noticed.
            const QStringList written = defaults.writtenKeys;
            // A page may have given this picker the focus on opening, which would defeat the first
            // half of the check.
            picker->clearFocus();
            EXPECT_FALSE(turnWheel(picker, notches)) << "the page does not get the wheel";
            QApplication::processEvents();
            EXPECT_EQ(picker->currentIndex(), shown);
            EXPECT_EQ(defaults.writtenKeys, written);

            picker->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(picker->hasFocus());
            EXPECT_TRUE(turnWheel(picker, notches));
            QApplication::processEvents();
            EXPECT_NE(picker->currentIndex(), shown);
        }
    }
    // Two on the screen's row, the six of the pointer shortcuts, the App Finder's three, five shown on the
    // Windows page for the default chords, and the language.
    EXPECT_EQ(pickers, 2 + 6 + 3 + 5 + 1);
}

TEST_F(SettingsInputTest, EscapeAndCtrlWCloseTheWindowWhereverTheFocusIs)
{
    // Ctrl+W where the platform binds closing to it, as desktops do.
    QList<QKeySequence> closing = QKeySequence::keyBindings(QKeySequence::Close);
    // Escape is added by hand because it closes this window whatever the platform's own bindings
    // are.
    closing << QKeySequence(Qt::Key_Escape);
    for (const QKeySequence& sequence : closing) {
        const QKeyCombination keys = sequence[0];
        SCOPED_TRACE(sequence.toString().toStdString());
        // The previous round closed its window, so each key sequence needs a new one.
        open("settings");
        auto& language = child<PopUpPicker>("languagePicker");
        language.setFocus(Qt::TabFocusReason);
        // The key is sent to a picker inside the window, not to the window itself, so the shortcut
        // has to work past a control that handles keys of its own.
        QTest::keyClick(&language, keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(SettingsInputTest, CtrlTabAndTheCtrlPageKeysSwitchPagesFromAnywhereInTheWindow)
{
    // The Screens page has its name field, the focused control of two cases, once a display is
    // connected.
    connectOneDisplay();
    // The pages run startHere, screens, cursorAndApps, windows, settings. Going forward from the
    // last page wraps to the first, and going back from the first wraps to the last.
    const struct {
        const char* tab;
        const char* focused;
        // Shift with Tab reaches a Qt widget as the Backtab key, which is why the second case does
        // not name Tab.
        QKeyCombination keys;
        const char* next;
    } cases[] = {
        {"settings", "languagePicker", Qt::CTRL | Qt::Key_Tab, "startHere"},
        {"startHere", "startHereFindAppButton", Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, "settings"},
        {"screens", "displayNameField", Qt::CTRL | Qt::Key_PageDown, "cursorAndApps"},
        {"screens", "displayNameField", Qt::CTRL | Qt::Key_PageUp, "startHere"},
        {"windows", "windowControl.tilingModifier1", Qt::CTRL | Qt::Key_PageUp, "cursorAndApps"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(::testing::Message()
            << entry.focused << ' ' << QKeySequence(entry.keys).toString().toStdString());
        open(entry.tab);
        auto& focused = child<QWidget>(entry.focused);
        focused.setFocus(Qt::TabFocusReason);
        // Without this check a hidden or missing focus would turn the case into a test of the
        // window alone.
        ASSERT_TRUE(focused.hasFocus());
        QTest::keyClick(&focused, entry.keys.key(), entry.keys.keyboardModifiers());
        EXPECT_EQ(tabs().currentWidget()->objectName(), entry.next);
        // The page reached is also stored, so a switch by keyboard is remembered in the defaults.
        EXPECT_EQ(defaults.string(lumaro::testing::tabKey), QString::fromLatin1(entry.next));
    }
}

// The ring depends on how the focus came about: Tab shows it, a click hides it, and focus set by
// the program leaves it hidden until the next key that is more than a modifier.
TEST_F(SettingsInputTest, TheRingShowsWhileTheKeyboardIsInUseAndNotOnAClick)
{
    open("settings");
    auto* ring = window->findChild<FocusRing*>();
    ASSERT_NE(ring, nullptr);
    // A window that opens gives its first control the focus without a key.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(ring->ringed(), nullptr);

    // The focus already sits on a control here; Tab moves it on, and the ring has to follow to the
    // new one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(ring->ringed(), QApplication::focusWidget());

    auto& language = child<PopUpPicker>("languagePicker");
    // Hides the ring again, giving the steps below a starting point without one.
    QTest::mouseClick(&child<QAbstractButton>("hideDockIconToggle"), Qt::LeftButton);
    EXPECT_EQ(ring->ringed(), nullptr);
    // A control the program focuses keeps it hidden until a key is pressed.
    language.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ring->ringed(), nullptr);
    QTest::keyClick(&language, Qt::Key_Shift);
    EXPECT_EQ(ring->ringed(), nullptr) << "a modifier alone showed the ring";
    QTest::keyClick(&language, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(ring->ringed(), nullptr);
}

// Walks the whole Tab cycle of each page, starting and ending at the tab bar. At each stop either
// the shared ring surrounds the control or the control draws its own mark and the shared ring
// stays hidden.
TEST_F(SettingsInputTest, EveryTabStopOfEveryPageIsMarkedByTheRingOrByItsOwn)
{
    connectOneDisplay();
    for (const char* tab : {"startHere", "screens", "cursorAndApps", "windows", "settings"}) {
        open(tab);
        auto* ring = window->findChild<FocusRing*>();
        ASSERT_NE(ring, nullptr);
        QWidget* bar = tabs().tabBar();
        bar->setFocus(Qt::TabFocusReason);
        int stops = 0;
        // The walk starts on the bar, so the first round must run although focused equals bar. The
        // increment also runs after the continue below, so stops that mark themselves are counted
        // too.
        for (QWidget* focused = bar; stops == 0 || focused != bar; ++stops) {
            ASSERT_LT(stops, 100) << tab << ": Tab never came back to the tab bar";
            QTest::keyClick(focused, Qt::Key_Tab);
            QApplication::processEvents();
            focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            SCOPED_TRACE(::testing::Message() << tab << ": " << focused->metaObject()->className() << ' '
                                              << focused->objectName().toStdString());
            EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(focused), nullptr) << "a page is a Tab stop";
            if (FocusRing::drawsOwnRing(focused)) {
                EXPECT_EQ(ring->ringed(), nullptr);
                continue;
            }
            ASSERT_EQ(ring->ringed(), focused);
            // The marked area is in the control's own coordinates; it is moved into the window's
            // so that it can be compared with the ring's geometry.
            const QRect control
                = FocusRing::markedArea(focused).translated(focused->mapTo(window.get(), QPoint(0, 0)));
            EXPECT_TRUE(ring->geometry().contains(control))
                << "the ring is not around the control: " << ring->geometry().x() << ','
                << ring->geometry().y() << ' ' << ring->geometry().width() << 'x' << ring->geometry().height()
                << " around " << control.x() << ',' << control.y() << ' ' << control.width() << 'x'
                << control.height();
        }
        // The count includes the final return to the bar, so more than 2 means at least two stops
        // on the page itself.
        EXPECT_GT(stops, 2) << tab;
    }
}

// Tab walks a page from its top to its bottom, and a segmented picker, like a group of radio buttons, is one
// stop: its chosen segment.
TEST_F(SettingsInputTest, TabFollowsThePageFromTopToBottomStoppingOnceAtAChosenSegment)
{
    connectOneDisplay();
    // Collects the widgets Tab reaches after the tab bar, in order, and ends when the focus
    // returns to the bar or is lost. The limit of 100 ends a walk that never returns.
    const auto stopsOf = [this](const char* tab) {
        open(tab);
        QWidget* bar = tabs().tabBar();
        bar->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> stops;
        for (QWidget* focused = bar; stops.size() < 100;) {
            QTest::keyClick(focused, Qt::Key_Tab);
            QApplication::processEvents();
            focused = QApplication::focusWidget();
            if (focused == nullptr || focused == bar)
                break;
            stops.push_back(focused);
        }
        return stops;
    };

    // These pointers belong to the window just opened. They are checked before the next walk,
    // which opens another window and destroys them.
    const std::vector<QWidget*> screens = stopsOf("screens");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.front()->objectName(), QStringLiteral("displayNameField"));
    EXPECT_EQ(screens.back()->objectName(), QStringLiteral("refreshDisplaysButton"));

    // Set before the page is built. Dark is the third segment, so stopping there shows that Tab
    // goes to the chosen segment and not simply to the first.
    services.settingsStore.setAppearance(AppearanceMode::dark);
    const std::vector<QWidget*> settings = stopsOf("settings");
    auto& appearance = child<SegmentedPicker>("appearancePicker");
    std::vector<QWidget*> segmentStops;
    // Segments are direct children of their picker, so the parent tells them from the page's other
    // stops.
    std::ranges::copy_if(settings, std::back_inserter(segmentStops),
        [&](QWidget* stop) { return stop->parentWidget() == &appearance; });
    ASSERT_EQ(segmentStops.size(), 1u);
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(segmentStops[0])->isChecked());
    EXPECT_EQ(segmentStops[0]->accessibleName(), QStringLiteral("Dark"));
}

TEST_F(SettingsInputTest, AtTheSmallestSizeNothingIsCutOffInAnyLanguage)
{
    connectOneDisplay();
    // The widest rows: three modifiers and a refused shortcut, whose chip carries a warning.
    services.settingsStore.setWindowStateModifierCount(3, WindowStateShortcut::maximize);
    services.settingsStore.setWindowTilingModifierCount(3);
    // Refuses two commands, maximising and the jump to screen 2, and reports the others as
    // registered. That puts a warning on more than one page.
    services.registrar.report = [](const std::vector<HotkeyBinding>& bindings) {
        HotkeyRegistrationReport report;
        for (const HotkeyBinding& binding : bindings) {
            if (binding.command == HotkeyCommand::maximizeActiveWindow()
                || binding.command == HotkeyCommand::jumpScreen(2))
                report.failures.push_back({binding.command, hotkey_status::hotKeyExists, std::nullopt});
            else
                report.registeredCommands.push_back(binding.command);
        }
        return report;
    };
    services.hotkeyManager.start();
    for (AppLanguage language : allAppLanguages) {
        // The language is stored first and the window built afterwards, so all texts and widths
        // come from that language.
        services.settingsStore.setLanguage(language);
        for (const char* tab : {"startHere", "screens", "cursorAndApps", "windows", "settings"}) {
            open(tab);
            // A layout that forced the window wider would make everything fit and hide the problem
            // this test looks for.
            ASSERT_EQ(window->size(), PreferencesView::minimumContentSize);
            QWidget* page = tabs().currentWidget();
            const QRect pageArea = page->rect();
            for (QWidget* widget : page->findChildren<QWidget*>()) {
                // Hidden widgets take no part in the layout, and those with an ignored horizontal
                // size are allowed to be narrower than their content.
                if (!widget->isVisibleTo(page)
                    || widget->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
                    continue;
                SCOPED_TRACE(::testing::Message()
                    << rawValue(language).toStdString() << ' ' << tab << ": "
                    << widget->metaObject()->className() << ' ' << widget->objectName().toStdString());
                // Positions are taken relative to the page, so nested widgets are measured like
                // direct children. Just the left and right edges are compared.
                const QRect area(widget->mapTo(page, QPoint(0, 0)), widget->size());
                EXPECT_GE(area.left(), pageArea.left());
                EXPECT_LE(area.right(), pageArea.right()) << "runs off the page's right edge";
                auto* label = qobject_cast<QLabel*>(widget);
                // A wrapping label answers a narrow width with more lines, so its size hint says
                // nothing about text being cut off.
                if (label && !label->wordWrap() && !label->text().isEmpty()) {
                    EXPECT_GE(label->width(), label->sizeHint().width())
                        << '"' << label->text().toStdString() << "\" is cut off";
                }
                // Buttons and pickers of a fixed width (segments, modifier pickers) may be narrower than the
                // style would make them; their text must still fit.
                const auto textFits = [widget](const QString& text, int padding) {
                    return widget->fontMetrics().horizontalAdvance(text) + padding <= widget->width();
                };
                if (auto* button = qobject_cast<QPushButton*>(widget)) {
                    // An icon takes its own width and 4 more for the gap, and 8 are added for the
                    // edges. With a 16-wide icon the text must leave 28 free.
                    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
                    EXPECT_TRUE(textFits(button->text(), icon + 8))
                        << '"' << button->text().toStdString() << "\" is cut off";
                } else if (auto* picker = qobject_cast<QComboBox*>(widget)) {
                    QStyleOptionComboBox option;
                    option.initFrom(picker);
                    // Asks the style for the part of the picker that holds the text. In a picker
                    // 120 wide with a field of 90, the padding is 30 and the text may take up to
                    // 90.
                    const int field = picker->style()
                                          ->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, picker)
                                          .width();
                    EXPECT_TRUE(textFits(picker->currentText(), picker->width() - field))
                        << '"' << picker->currentText().toStdString() << "\" is cut off";
                } else if (qobject_cast<QAbstractButton*>(widget)) {
                    // Other buttons, such as switches, have parts besides their text, so they are
                    // held to their own minimum size.
                    EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << "squeezed";
                }
            }
        }
    }
}

TEST_F(SettingsInputTest, TheFocusRingAndTheChosenSegmentStandOutInLightAndDark)
{
    // A mark that is not text needs 3:1 against what lies next to it.
    constexpr double enough = 3.0;
    for (AppearanceMode appearance : {AppearanceMode::light, AppearanceMode::dark}) {
        SCOPED_TRACE(rawValue(appearance).toStdString());
        services.settingsStore.setAppearance(appearance);
        open("settings");
        auto& picker = child<SegmentedPicker>("appearancePicker");
        // The picker is painted into an image so that the colours checked are those on screen, not
        // those of the palette.
        const QImage shot = picker.grab().toImage();
        // Each segment's fill, away from its text and border.
        std::vector<QColor> fills;
        for (QAbstractButton* segment : picker.findChildren<QAbstractButton*>())
            fills.push_back(
                shot.pixelColor(segment->geometry().topLeft() + QPoint(6, segment->height() / 2)));
        // The chosen one in the accent's blue, the others grey, as every segmented picker shows them.
        const int chosen = appearance == AppearanceMode::light ? 1 : 2;
        const int accentHue = PageStyle::accent(window->palette()).hslHue();
        for (int i = 0; i < int(fills.size()); ++i) {
            SCOPED_TRACE(i);
            const QColor fill = fills[std::size_t(i)];
            if (i == chosen) {
                EXPECT_GT(fill.hslSaturationF(), 0.5);
                // The hues are compared with some tolerance, because the fill need not be exactly
                // the accent colour.
                EXPECT_LT(std::abs(fill.hslHue() - accentHue), 15);
            } else {
                EXPECT_LT(fill.hslSaturationF(), 0.15);
            }
        }

        // Tab from the appearance picker to the language.
        auto& language = child<PopUpPicker>("languagePicker");
        // Taken from the same child list that filled the colours above, so the index means the
        // same segment.
        QWidget* segment = picker.findChildren<QAbstractButton*>().at(chosen);
        segment->setFocus(Qt::TabFocusReason);
        // The ring appears in answer to a key, so the language picker is reached by Tab instead of
        // being given the focus directly.
        QTest::keyClick(segment, Qt::Key_Tab);
        QApplication::processEvents();
        auto* ring = window->findChild<FocusRing*>();
        ASSERT_EQ(ring->ringed(), &language);
        const QImage page = window->grab().toImage();
        const QRect around = ring->geometry();
        // The middle of the ring's left side, and the window just outside it.
        const QColor mark = page.pixelColor(around.left() + 1, around.center().y());
        // Three pixels left of the ring's edge lies plain window background, the colour the mark
        // has to stand out from.
        const QColor beside = page.pixelColor(around.left() - 3, around.center().y());
        EXPECT_GE(contrast(mark, beside), enough);
    }
}

}  // namespace settings_input_test
