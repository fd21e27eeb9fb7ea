/*
 * Checks how candidates turns a snapshot of the window list into the applications on offer: which
 * processes are left out, in what order the rest come, and what name, icon and frame they carry.
 * The fixture writes desktop entries to a temporary directory and reads them into a new catalogue
 * on each call, so the locale can differ between calls. A snapshot holds the windows front to
 * back, their identities by window id and, if known, the frontmost process.
 */
#include "Services/AppFinder/SystemAppCandidateProvider.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace lumaro;

namespace app_candidate_provider_test {

namespace {

constexpr std::int32_t ownProcess = 10;
// Marks an application without a window that counts. As the largest int it sorts behind real
// window orders.
constexpr int noWindow = std::numeric_limits<int>::max();
const DesktopCoordinates coordinates(RootRect {0, 0, 1920, 1080});

// The default frame is well over the size limit, so a test that leaves it out gets a window that
// counts.
X11ClientWindow window(xcb_window_t id, std::int32_t process, RootRect frame = {100, 200, 800, 600})
{
    X11ClientWindow result;
    result.window = id;
    result.viewable = true;
    result.processIdentifier = process;
    result.outerFrame = frame;
    return result;
}

// Takes the window by value, so a case table can build a variant inline without altering another
// window.
template <typename Change> X11ClientWindow changed(X11ClientWindow window, Change change)
{
    change(window);
    return window;
}

WindowIdentity named(const QString& windowClass)
{
    return {windowClass.toLower(), windowClass, {}, {}};
}

// The candidates' processes in order, each with its window order.
std::vector<std::pair<std::int32_t, int>> order(const std::vector<AppCandidate>& candidates)
{
    std::vector<std::pair<std::int32_t, int>> result;
    for (const AppCandidate& candidate : candidates)
        result.emplace_back(candidate.processIdentifier, candidate.windowOrder);
    return result;
}

class SystemAppCandidateProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        write("org.example.Editor.desktop",
            "[Desktop Entry]\nName=Editor\nName[ja]=エディタ\nIcon=accessories-text-editor\n");
        write("term.desktop", "[Desktop Entry]\nName=Terminal\nStartupWMClass=XTerm\nIcon=/opt/term.png\n");
    }

    // A failed assertion leaves just this helper, not its caller. GoogleTest then skips the test
    // body, because a fatal failure was recorded during SetUp.
    void write(const char* name, const QByteArray& contents)
    {
        QFile file(applications.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    std::vector<AppCandidate> candidates(const SystemAppCandidateProvider::WindowListSnapshot& snapshot,
        const char* locale = "en_US", const DesktopCoordinates& desktop = coordinates) const
    {
        const DesktopEntryCatalog entries({applications.path()}, QLocale(QString::fromUtf8(locale)));
        return SystemAppCandidateProvider::candidates(snapshot, desktop, ownProcess, entries);
    }

    QTemporaryDir applications;
};

}  // namespace

TEST_F(SystemAppCandidateProviderTest, FiltersAndOrdersTheRunningApplications)
{
    using Snapshot = SystemAppCandidateProvider::WindowListSnapshot;
    struct Case {
        const char* name;
        Snapshot snapshot;
        // Window orders are indexes into the full front-to-back list, counting windows that were
        // passed over. In the case with a small window in front, process 30 gets 2, the index of
        // its document window, and not 0.
        std::vector<std::pair<std::int32_t, int>> expected;
    };
    const auto small = [](int side) { return RootRect {0, 0, side, side}; };
    const Case cases[] = {
        {"front to back by each application's frontmost window",
            {{window(1, 30), window(2, 20), window(3, 30)}, {}, std::nullopt}, {{30, 0}, {20, 1}}},
        {"the frontmost application first, even without a visible window",
            {{window(1, 30), changed(window(2, 20), [](auto& w) { w.hidden = true; })}, {}, 20},
            {{20, noWindow}, {30, 0}}},
        {"a window of 100 x 100 or less in front of the document window does not count",
            {{window(1, 30, small(100)), window(2, 20), window(3, 30)}, {}, std::nullopt},
            {{20, 1}, {30, 2}}},
        {"windows that are only small, transparent, minimized or elsewhere leave their application last",
            {{window(1, 30, small(100)), changed(window(2, 40), [](auto& w) { w.alpha = 0.0; }),
                 changed(window(3, 50), [](auto& w) { w.hidden = true; }),
                 changed(window(4, 60), [](auto& w) { w.onCurrentDesktop = false; }),
                 changed(window(5, 70), [](auto& w) { w.viewable = false; }), window(6, 20)},
                {}, std::nullopt},
            {{20, 5}, {30, noWindow}, {40, noWindow}, {50, noWindow}, {60, noWindow}, {70, noWindow}}},
        {"a window without opacity counts as visible; 101 pixels pass",
            {{window(1, 30, small(101))}, {}, std::nullopt}, {{30, 0}}},
        {"docks, panels, taskbar-less windows, ownerless windows and this program are never offered",
            {{changed(window(1, 30), [](auto& w) { w.kind = X11WindowKind::dock; }),
                 changed(window(2, 40), [](auto& w) { w.kind = X11WindowKind::other; }),
                 changed(window(3, 50), [](auto& w) { w.skipsTaskbar = true; }),
                 changed(window(4, 0), [](auto& w) { w.processIdentifier.reset(); }), window(5, ownProcess),
                 window(6, 20)},
                {}, std::nullopt},
            {{20, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Snapshot snapshot = c.snapshot;
        // Names the windows after their process, since a process without a name is dropped.
        // Otherwise an application could be missing for that reason and not for the one under
        // test. The names App30 to App70 also settle the order among applications that share
        // noWindow.
        for (const X11ClientWindow& w : snapshot.frontToBack)
            snapshot.identities.emplace(
                w.window, named(QStringLiteral("App%1").arg(w.processIdentifier.value_or(0))));
        EXPECT_EQ(order(candidates(snapshot)), c.expected);
    }
}

TEST_F(SystemAppCandidateProviderTest, TiesOrderByNameIgnoringCaseThenByProcess)
{
    // Hidden windows give the four processes the same window order, which leaves the name to
    // decide.
    const auto hidden = [](xcb_window_t id, std::int32_t process) {
        return changed(window(id, process), [](auto& w) { w.hidden = true; });
    };
    SystemAppCandidateProvider::WindowListSnapshot snapshot {
        {hidden(1, 50), hidden(2, 40), hidden(3, 30), hidden(4, 20)},
        {{1, named(QStringLiteral("beta"))}, {2, named(QStringLiteral("Beta"))},
            {3, named(QStringLiteral("alpha"))}, {4, named(QStringLiteral("Gamma"))}},
        std::nullopt};
    const auto result = candidates(snapshot);
    std::vector<std::int32_t> processes;
    for (const AppCandidate& candidate : result)
        processes.push_back(candidate.processIdentifier);
    // alpha comes first, beta and Beta are equal and go by process, 40 before 50, and Gamma is
    // last. A case-sensitive order would give 40, 20, 30, 50.
    EXPECT_EQ(processes, (std::vector<std::int32_t> {30, 40, 50, 20}));
}

TEST_F(SystemAppCandidateProviderTest, NamesByTheDesktopEntryInTheCurrentLanguageElseTheWindowClass)
{
    // Window 4 has an empty identity, so process 50 drops out and english[3] is process 60.
    SystemAppCandidateProvider::WindowListSnapshot snapshot {
        {window(1, 20), window(2, 30), window(3, 40), window(4, 50), window(5, 60)},
        {{1, {QStringLiteral("editor"), QStringLiteral("Editor"), QStringLiteral("org.example.Editor"), {}}},
            {2, {QStringLiteral("xterm"), QStringLiteral("XTerm"), {}, {}}},
            {3, {QStringLiteral("tool"), QStringLiteral("Tool\n<b>%1</b>"), {}, {}}}, {4, {}},
            {5, {{}, {}, {}, QStringLiteral("/usr/share/applications/org.example.Editor.desktop")}}},
        std::nullopt};

    const auto english = candidates(snapshot);
    ASSERT_EQ(english.size(), 4u) << "a process whose windows give no name is not offered";
    EXPECT_EQ(english[0].appName, "Editor");
    EXPECT_EQ(english[0].bundleIdentifier, "org.example.Editor.desktop");
    EXPECT_EQ(english[0].iconName, "accessories-text-editor");
    EXPECT_EQ(english[1].appName, "Terminal");
    EXPECT_EQ(english[1].bundleIdentifier, "term.desktop");
    EXPECT_EQ(english[1].iconName, "/opt/term.png");
    EXPECT_EQ(english[2].appName, "Tool <b>%1</b>") << "plain text, never markup or a format";
    // Without a desktop entry the flattened class also serves as the identifier, and there is no
    // icon to name.
    EXPECT_EQ(english[2].bundleIdentifier, "Tool <b>%1</b>");
    EXPECT_TRUE(english[2].iconName.isEmpty());
    EXPECT_EQ(english[3].appName, "Editor");
    // Processes 20 and 60 share one desktop entry; the process number at the end keeps their ids
    // apart.
    EXPECT_EQ(english[3].id(), "org.example.Editor.desktop:60");

    // The locale ja_JP picks Name[ja], so a key for the language alone is enough.
    EXPECT_EQ(candidates(snapshot, "ja_JP")[0].appName, QStringLiteral("エディタ"));
}

TEST_F(SystemAppCandidateProviderTest, AProcessIsNamedByItsOldestNamedWindowWhateverTheStacking)
{
    // The lowest window id counts as the oldest. Window 4 has no name, so 7 is next and wins over
    // 9, although 9 is in front.
    SystemAppCandidateProvider::WindowListSnapshot snapshot {{window(9, 20), window(4, 20), window(7, 20)},
        {{9, named(QStringLiteral("Later"))}, {4, {}}, {7, named(QStringLiteral("First"))}}, std::nullopt};
    EXPECT_EQ(candidates(snapshot).at(0).appName, "First");
}

TEST_F(SystemAppCandidateProviderTest, FramesAreOuterFramesInDesktopCoordinates)
{
    SystemAppCandidateProvider::WindowListSnapshot snapshot {
        {window(1, 20, {2000, 100, 640, 480})}, {{1, named(QStringLiteral("Side"))}}, std::nullopt};
    // y is turned over against the main display's height: 1080 - 100 - 480 = 500. x stays at 2000,
    // beyond that display's right edge.
    EXPECT_EQ(candidates(snapshot).at(0).visibleWindowFrame, Rect(2000, 500, 640, 480));

    EXPECT_TRUE(candidates(snapshot, "en_US", DesktopCoordinates(RootRect {0, 0, 1920, 0})).empty())
        << "a main display without height yields no candidates";
}

}  // namespace app_candidate_provider_test
