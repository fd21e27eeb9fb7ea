#include "support/BusStopped.h"
#include "support/DesktopTest.h"
#include "support/TestApp.h"

#include "Platform/AtSpi/AccessibleFocusCache.h"
#include "Platform/AtSpi/AtSpiAccessibilityTree.h"
#include "Platform/AtSpi/AtSpiBusConnection.h"
#include "Platform/AtSpi/AtSpiFocusListener.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QStringList>

#include <memory>
#include <optional>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

// Far past the start of the long child list, which is all the search reads of it.
const QByteArray deepControl = "control-201";

// The messages of the focus listener's log category while it lives.
class FocusLog {
public:
    FocusLog() { s_previous = qInstallMessageHandler(&FocusLog::handle); }
    ~FocusLog() { qInstallMessageHandler(s_previous); }
    FocusLog(const FocusLog&) = delete;
    FocusLog& operator=(const FocusLog&) = delete;

    static bool contains(const QString& text)
    {
        const QMutexLocker lock(&s_mutex);
        return s_lines.filter(text).size() > 0;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (context.category
            && QLatin1String(context.category) == "com.velderan.pintrel.AccessibilityFocus") {
            const QMutexLocker lock(&s_mutex);
            s_lines.append(message);
        }
        s_previous(type, context, message);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline QMutex s_mutex;
    static inline QStringList s_lines;
};

}  // namespace

// The focus listener on the test desktop's accessibility bus and the accessible tree that reads what it
// heard, with the tests' application: a window of 300 controls, all siblings, which announces its focus
// changes as a user's application does.
class AtSpiFocusListenerDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_app.setControls(300);
        ASSERT_TRUE(m_app.start());
        // The keyboard focus shows only inside the active window.
        ASSERT_TRUE(xdotool(
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_app.window())}));
        ASSERT_TRUE(waitUntil([&] { return m_app.ask("focus?").startsWith("focus line-edit "); }));
        ASSERT_TRUE(m_tree.isConnected());
        ASSERT_TRUE(waitUntil(
            [&] { return (application = m_tree.application(m_app.processIdentifier())).has_value(); }));
    }

    // Starts the listener and waits until it follows the announcements and the application announces to it.
    void listen()
    {
        listener = std::make_unique<AtSpiFocusListener>(sharedFocus, messageTimeout);
        listener->listen();
        ASSERT_TRUE(waitUntil([&] { return focus.isFollowing(); }));
        ASSERT_TRUE(aFocusMoveIsHeard(m_app, application->busName));
    }

    // Moves the application's focus between two controls until the listener hears a move. An application's
    // bridge sends only the events some listener registered for, and learns of the listeners from the
    // registry, at its start and by a signal when one comes: on a loaded machine the answer may come after
    // the next focus change, whose announcement then goes unsent.
    bool aFocusMoveIsHeard(TestApp& app, const QString& busName)
    {
        bool onButton = false;
        return waitUntil([&] {
            onButton = !onButton;
            const auto rect = focusOn(app, onButton ? "button" : "line-edit");
            return rect && waitUntil([&] { return announcedRect(busName) == rect; }, 500ms);
        });
    }

    std::optional<AccessibleElement> applicationOf(qint32 processIdentifier)
    {
        return m_tree.application(processIdentifier);
    }

    // Gives the widget the focus; its rectangle in root pixels.
    std::optional<RootRect> focusOn(const QByteArray& widget) { return focusOn(m_app, widget); }
    static std::optional<RootRect> focusOn(TestApp& app, const QByteArray& widget)
    {
        const QByteArray answer = app.ask("focus " + widget);
        EXPECT_TRUE(answer.startsWith("focus " + widget + ' ')) << answer.constData();
        return TestApp::answeredRect(answer);
    }

    // The rectangle of the element the application last announced focused.
    std::optional<RootRect> announcedRect() { return announcedRect(application->busName); }
    std::optional<RootRect> announcedRect(const QString& busName)
    {
        const auto known = focus.known(busName).focused;
        return known ? m_tree.extents(*known) : std::nullopt;
    }

    // The rectangle of the element the tree reads as focused.
    std::optional<RootRect> focusedRect()
    {
        const auto focused = m_tree.focusedElement(*application);
        return focused ? focused->facts.extents : std::nullopt;
    }

    std::shared_ptr<AccessibleFocusCache> sharedFocus = std::make_shared<AccessibleFocusCache>();
    AccessibleFocusCache& focus = *sharedFocus;
    std::unique_ptr<AtSpiFocusListener> listener;
    std::optional<AccessibleElement> application;

private:
    TestApp m_app {QStringLiteral("Announcing form"), {300, 150, 600, 700}};
    AtSpiBusConnection m_bus;
    AtSpiAccessibilityTree m_tree {m_bus, focus, messageTimeout, {}};
};

TEST_F(AtSpiFocusListenerDesktopTest, FollowsTheFocusFromControlToControlAndForgetsAnApplicationThatLeaves)
{
    ASSERT_NO_FATAL_FAILURE(listen());
    for (const QByteArray& widget : {QByteArray("button"), deepControl, QByteArray("line-edit")}) {
        SCOPED_TRACE(widget.constData());
        const auto rect = focusOn(widget);
        ASSERT_TRUE(rect);
        EXPECT_TRUE(waitUntil([&] { return announcedRect() == rect; }));
    }

    std::optional<TestApp> other;
    other.emplace(QStringLiteral("Leaving form"), RootRect {1000, 150, 400, 300});
    ASSERT_TRUE(other->start());
    ASSERT_TRUE(xdotool(
        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(other->window())}));
    std::optional<AccessibleElement> otherApplication;
    ASSERT_TRUE(waitUntil(
        [&] { return (otherApplication = applicationOf(other->processIdentifier())).has_value(); }));
    ASSERT_TRUE(aFocusMoveIsHeard(*other, otherApplication->busName));

    other.reset();

    EXPECT_TRUE(waitUntil([&] { return !focus.known(otherApplication->busName).focused.has_value(); }));
}

TEST_F(AtSpiFocusListenerDesktopTest, TheTreeReadsTheAnnouncedFocusWhereItsSearchDoesNotReach)
{
    ASSERT_TRUE(focusOn(deepControl));
    // Unheard, the focus is looked for, and the search reads only the start of the long child list.
    EXPECT_EQ(focusedRect(), std::nullopt);

    ASSERT_NO_FATAL_FAILURE(listen());
    ASSERT_TRUE(focusOn("line-edit"));
    const auto deep = focusOn(deepControl);
    ASSERT_TRUE(deep);

    EXPECT_TRUE(waitUntil([&] { return focusedRect() == deep; }));
}

TEST_F(AtSpiFocusListenerDesktopTest, AnAnnouncedElementThatIsGoneGivesWayToTheFocusTheSearchFinds)
{
    const auto lineEdit = focusOn("line-edit");
    ASSERT_TRUE(lineEdit);
    // The test plays the announcements: an element of the application that no longer exists.
    focus.setFollowing(true);
    const AccessibleElement gone {application->busName, QStringLiteral("/org/a11y/atspi/accessible/4242")};
    focus.focusGained(gone);

    EXPECT_EQ(focusedRect(), lineEdit);
    // Kept, so the next read confirms it instead of searching again.
    EXPECT_NE(focus.known(application->busName).focused, gone);
    EXPECT_EQ(announcedRect(), lineEdit);
}

TEST_F(AtSpiFocusListenerDesktopTest, AStoppedBusIsReportedAndHoldsUpNeitherTheTreeNorTheListener)
{
    const FocusLog log;
    ASSERT_NO_FATAL_FAILURE(listen());
    {
        const BusStopped hung(BusStopped::Bus::accessibility);
        ASSERT_TRUE(hung.stopped());
        QElapsedTimer held;
        held.start();
        EXPECT_EQ(focusedRect(), std::nullopt);
        EXPECT_LT(held.elapsed(), giveUpBound.count()) << "the tree's read waited on the stopped bus";
        held.restart();
        listener.reset();
        EXPECT_LT(held.elapsed(), giveUpBound.count()) << "the listener's end waited on the stopped bus";

        held.restart();
        listener = std::make_unique<AtSpiFocusListener>(sharedFocus, messageTimeout);
        listener->listen();
        EXPECT_TRUE(
            waitUntil([] { return FocusLog::contains(QStringLiteral("not followed")); }, giveUpBound));
        EXPECT_FALSE(focus.isFollowing());
    }

    // Once the bus answers again, the next focus return's request subscribes anew.
    listener->listen();
    EXPECT_TRUE(waitUntil([&] { return focus.isFollowing(); }));
}
