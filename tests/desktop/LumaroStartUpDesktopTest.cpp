#include "AccessibilityBusStopped.h"
#include "DesktopTest.h"
#include "LumaroProcess.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace lumaro;

// Start-ups that something would hold up: the program comes up all the same, says what it left out, and
// SIGTERM ends it.
class LumaroStartUpDesktopTest : public DesktopTest {
protected:
    void TearDown() override { program.stop(); }

    LumaroProcess program;
};

TEST_F(LumaroStartUpDesktopTest, AHungAccessibilityBusLeavesOutOnlyQtsOwnBridge)
{
    const AccessibilityBusStopped hung;
    ASSERT_TRUE(hung.stopped());

    const auto failure = program.start();
    ASSERT_FALSE(failure) << failure->toStdString();
    EXPECT_EQ(program.countLogLines(QStringLiteral("The accessibility bus does not answer")), 1)
        << program.log().toStdString();
    EXPECT_EQ(program.terminate(), 0) << program.log().toStdString();
}

TEST_F(LumaroStartUpDesktopTest, ASettingsPathThatIsAFifoIsNeitherWaitedOnNorReplaced)
{
    const QString path = program.settingsFilePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    const auto failure = program.start();
    ASSERT_FALSE(failure) << failure->toStdString();
    EXPECT_EQ(program.countLogLines(QStringLiteral("it is left untouched")), 1)
        << program.log().toStdString();
    EXPECT_EQ(program.terminate(), 0) << program.log().toStdString();

    struct stat status { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}
