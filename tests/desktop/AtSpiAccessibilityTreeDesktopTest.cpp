/*
 * Reads a live test form through the AT-SPI accessibility tree and compares the answers with what
 * the X server and the form itself report. SetUp starts the form, activates its window, builds the
 * tree and waits until the form appears on the bus, so a test body begins with m_application set.
 * From there the tests go down to the window and its children, or up from an element to its
 * ancestors. The last ones cover an application that doesn't answer, a requested stop and a read
 * from a worker thread.
 */
#include "support/DesktopTest.h"
#include "support/ProcessStopped.h"
#include "support/TestApp.h"

#include "Platform/AtSpi/AccessibleFocusCache.h"
#include "Platform/AtSpi/AtSpiAccessibilityTree.h"
#include "Platform/AtSpi/AtSpiBusConnection.h"
#include "Platform/Process/BackgroundRunner.h"

#include <QElapsedTimer>

#include <memory>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

// The form's client area in root pixels.
constexpr RootRect formArea {300, 200, 420, 320};

// The division rounds down, so formArea gives (300 + 210, 200 + 160) = (510, 360). The point lies
// inside a rectangle of at least one pixel, which the hit tests rely on.
RootPoint centre(const RootRect& rect)
{
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

class AtSpiAccessibilityTreeDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // A skip or failed ASSERT in the base class returns only from its own SetUp, so it has to
        // be checked here before the form is started.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_form.start());
        // The keyboard focus shows only inside the active window.
        ASSERT_TRUE(runTool(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_form.window())}));
        // The token ties the tree to m_stopSource, which lets a test stop it by a request.
        m_tree = std::make_unique<AtSpiAccessibilityTree>(
            m_bus, m_focus, messageTimeout, m_stopSource.get_token());
        ASSERT_TRUE(m_tree->isConnected());
        // The form registers on the accessibility bus shortly after it starts.
        ASSERT_TRUE(waitUntil(
            [&] { return (m_application = m_tree->application(m_form.processIdentifier())).has_value(); }));
    }

    // A missing window is recorded as a failure but doesn't end the test. The caller then gets an
    // empty window, so nothing reads from a list that isn't there.
    AccessibleWindow formWindow()
    {
        const auto windows = m_tree->windows(*m_application);
        EXPECT_TRUE(windows && windows->size() == 1);
        return windows && !windows->empty() ? windows->front() : AccessibleWindow {};
    }

    // The window's child with the role, among the form's line edit, text area and button.
    std::optional<AccessibleElement> formChild(AccessibleRole role)
    {
        // The call takes several parents at once. Only one is asked about here, so its answer is
        // the first.
        const auto children = m_tree->children({formWindow().element}).front();
        if (!children)
            return std::nullopt;
        // The first child with the role wins, and a child whose role can't be read is passed over.
        for (const auto& child : *children) {
            if (const auto info = m_tree->role(child); info && info->role == role)
                return child;
        }
        return std::nullopt;
    }

    std::optional<AccessibleElement> focusedElement()
    {
        const auto focused = m_tree->focusedElement(*m_application);
        return focused ? std::optional(focused->element) : std::nullopt;
    }

    // Polls because the focus may show on the bus later than the window became active. A timeout
    // isn't reported here but comes back as nullopt, so the callers assert on the result.
    std::optional<AccessibleElement> settledFocus()
    {
        std::optional<AccessibleElement> focused;
        waitUntil([&] { return (focused = focusedElement()).has_value(); });
        return focused;
    }

    RootRect clientArea(xcb_window_t window) const
    {
        const QRect area = rootGeometry(window);
        return {area.x(), area.y(), area.width(), area.height()};
    }

    // The name of the widget with the keyboard focus, as the form itself sees it.
    QByteArray focusedWidget() { return m_form.ask("focus?").split(' ').value(1); }

    TestApp m_form {QStringLiteral("Accessible form"), formArea};
    // The stop source, the bus connection and the focus cache stand before m_tree, which is built
    // from them, so they outlive it.
    std::stop_source m_stopSource;
    AtSpiBusConnection m_bus;
    // Not following any announcements: the tree finds the focus by its search.
    AccessibleFocusCache m_focus;
    std::unique_ptr<AtSpiAccessibilityTree> m_tree;
    // Tests read this without a check, which holds because SetUp asserts that it was found.
    std::optional<AccessibleElement> m_application;
};

}  // namespace

TEST_F(AtSpiAccessibilityTreeDesktopTest, listsTheApplicationsWindowAtItsClientArea)
{
    const auto window = formWindow();

    EXPECT_EQ(window.extents, clientArea(m_form.window()));
    // An ancestry starts with the element itself and ends at the application. Asked for three
    // entries, the window has only two, and the application asked for two has only itself.
    EXPECT_EQ(m_tree->ancestry(window.element, 3), (std::vector {window.element, *m_application}));
    EXPECT_EQ(m_tree->ancestry(*m_application, 2), std::vector {*m_application});
}

TEST_F(AtSpiAccessibilityTreeDesktopTest, findsTheFocusedLineEditAsAnEditableFieldAtItsScreenRectangle)
{
    const auto focused = settledFocus();
    ASSERT_TRUE(focused);
    // Asks the form which widget has the focus, so the checks below are known to describe the line
    // edit.
    ASSERT_EQ(focusedWidget(), "line-edit");

    EXPECT_EQ(m_tree->role(*focused), AccessibleRoleInfo(AccessibleRole::textField));
    EXPECT_EQ(m_tree->states(*focused),
        (AccessibleStates {.isEnabled = true, .isHidden = false, .isFocused = true}));
    const auto extents = m_tree->extents(*focused);
    ASSERT_TRUE(extents);
    // An intersection equal to the extents means that the whole field lies within the window.
    EXPECT_TRUE(extents->intersected(formWindow().extents) == extents) << "inside the window on the screen";
    EXPECT_EQ(m_tree->elementAt(formWindow().element, centre(*extents)), focused);
}

TEST_F(AtSpiAccessibilityTreeDesktopTest, readsTheRoleAndExtentsOfTheEditableInputsAmongManyElements)
{
    const auto lineEdit = formChild(AccessibleRole::textField);
    // The button is the one child that isn't a text input, so the role "other" finds it.
    const auto button = formChild(AccessibleRole::other);
    ASSERT_TRUE(lineEdit && button);

    // One call for both elements. The facts must come back in the order asked and agree with the
    // single reads.
    const auto facts = m_tree->inputFacts({*lineEdit, *button});

    ASSERT_EQ(facts.size(), 2u);
    EXPECT_EQ(facts[0].role, AccessibleRoleInfo(AccessibleRole::textField));
    EXPECT_EQ(facts[0].extents, m_tree->extents(*lineEdit));
    EXPECT_EQ(facts[0].states, m_tree->states(*lineEdit));
    // No editable input: its states are enough to tell.
    EXPECT_EQ(facts[1].states, m_tree->states(*button));
    EXPECT_EQ(facts[1].role, std::nullopt);
}

TEST_F(AtSpiAccessibilityTreeDesktopTest, aHitInsideTheTextAreaLeadsUpToTheTextArea)
{
    const auto textArea = formChild(AccessibleRole::textArea);
    ASSERT_TRUE(textArea);
    const auto extents = m_tree->extents(*textArea);
    ASSERT_TRUE(extents);

    // The point lands on the text area's viewport; its parent is the text area.
    const auto hit = m_tree->elementAt(formWindow().element, centre(*extents));
    ASSERT_TRUE(hit);
    // The hit has to be a deeper element, or the climb to the parent below would show nothing.
    EXPECT_NE(hit, textArea);
    const auto ancestry = m_tree->ancestry(*hit, 2);
    // Entry 0 is the hit itself and entry 1 its parent, so there must be two before the second is
    // read.
    ASSERT_EQ(ancestry.size(), 2u);
    EXPECT_EQ(ancestry[1], textArea);
}

TEST_F(AtSpiAccessibilityTreeDesktopTest, grabbingTheFocusOnTheButtonMovesTheKeyboardFocusThere)
{
    ASSERT_TRUE(settledFocus());
    const auto button = formChild(AccessibleRole::other);
    ASSERT_TRUE(button);

    EXPECT_TRUE(m_tree->grabFocus(*button));

    // The move may take effect after grabFocus has returned, so the form is polled first. Only
    // then is the tree expected to name the button.
    EXPECT_TRUE(waitUntil([&] { return focusedWidget() == "button"; }));
    EXPECT_EQ(focusedElement(), button);
}

TEST_F(AtSpiAccessibilityTreeDesktopTest, aStoppedApplicationAnswersNothing)
{
    const auto focused = settledFocus();
    ASSERT_TRUE(focused);

    // The focused element is looked up before the stop, because afterwards the application can't
    // answer for it.
    const ProcessStopped stopped(m_form.processIdentifier());
    ASSERT_TRUE(stopped.stopped());

    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(m_tree->role(*focused), std::nullopt);
    EXPECT_EQ(focusedElement(), std::nullopt);
    EXPECT_FALSE(m_tree->grabFocus(*focused));
    // The bound covers the three calls together, not each one.
    EXPECT_LT(waited.elapsed(), giveUpBound.count()) << "the tree waited on the stopped application";
}

TEST_F(AtSpiAccessibilityTreeDesktopTest, onceStoppedTheTreeAsksNothingMore)
{
    // The form is still running and m_application was found earlier, so the empty answers below
    // come from the stop request.
    m_stopSource.request_stop();

    EXPECT_EQ(m_tree->application(m_form.processIdentifier()), std::nullopt);
    EXPECT_EQ(m_tree->children({*m_application}).front(), std::nullopt);
}

TEST_F(AtSpiAccessibilityTreeDesktopTest, aWorkerThreadReadsTheTreeOnTheSharedConnection)
{
    // The worker reads the focus once, without polling, so it has to be settled beforehand.
    ASSERT_TRUE(settledFocus());
    BackgroundRunner runner;
    // The outer optional tells whether the runner has delivered, the inner one whether a role was
    // found. An empty answer therefore ends the wait and fails at the comparison instead of timing
    // out.
    std::optional<std::optional<AccessibleRoleInfo>> result;

    // The process number is copied on the test's thread, so the worker doesn't touch m_form.
    runner.start(
        [this, pid = m_form.processIdentifier()](
            std::stop_token stopToken) -> std::optional<AccessibleRoleInfo> {
            // The worker builds its own tree with the runner's stop token, but on the fixture's
            // bus connection and focus cache, which are thus used from a second thread.
            AtSpiAccessibilityTree tree(m_bus, m_focus, messageTimeout, std::move(stopToken));
            const auto application = tree.application(pid);
            const auto focused = application ? tree.focusedElement(*application) : std::nullopt;
            return focused ? focused->facts.role : std::nullopt;
        },
        [&](std::optional<AccessibleRoleInfo> role) { result = role; });

    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, AccessibleRoleInfo(AccessibleRole::textField));
}
