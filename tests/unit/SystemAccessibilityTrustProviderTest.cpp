#include "Services/Accessibility/SystemAccessibilityTrustProvider.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace lumaro;

namespace {

// Replaces PATH with a directory of stand-in programs that write their arguments to a file.
class FakeSettingsPrograms {
public:
    FakeSettingsPrograms()
        : m_savedPath(qgetenv("PATH"))
    {
        qputenv("PATH", m_directory.path().toLocal8Bit());
    }
    ~FakeSettingsPrograms() { qputenv("PATH", m_savedPath); }

    void install(const QString& name)
    {
        QFile script(m_directory.filePath(name));
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\necho \"%1 $*\" > '%2.tmp' && /bin/mv '%2.tmp' '%2'\n")
                         .arg(name, recordPath())
                         .toLocal8Bit());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The command line the started program recorded, once it has run.
    QString startedCommand() const
    {
        QFile record(recordPath());
        const QDeadlineTimer deadline(10000);
        while (!record.exists() && !deadline.hasExpired())
            QThread::msleep(10);
        record.open(QIODevice::ReadOnly);
        return QString::fromLocal8Bit(record.readAll()).trimmed();
    }

private:
    QString recordPath() const { return m_directory.filePath(QStringLiteral("started")); }

    QTemporaryDir m_directory;
    QByteArray m_savedPath;
};

}  // namespace

TEST(SystemAccessibilityTrustProviderTest, OpensTheFirstKnownSettingsProgramOnItsAccessibilityPage)
{
    struct Case {
        QStringList installed;
        QString expected;
    };
    const Case cases[] = {
        {{"gnome-control-center", "systemsettings"}, "gnome-control-center universal-access"},
        {{"systemsettings"}, "systemsettings kcm_access"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        FakeSettingsPrograms programs;
        for (const QString& name : c.installed)
            programs.install(name);
        EXPECT_TRUE(SystemAccessibilityTrustProvider().openSystemSettings());
        EXPECT_EQ(programs.startedCommand().toStdString(), c.expected.toStdString());
    }
}

TEST(SystemAccessibilityTrustProviderTest, AnswersFalseWithoutASettingsProgram)
{
    const FakeSettingsPrograms programs;
    EXPECT_FALSE(SystemAccessibilityTrustProvider().openSystemSettings());
}

TEST(SystemAccessibilityTrustProviderTest, WithoutASessionBusNothingIsGrantedAndNothingCanBeRepaired)
{
    SystemAccessibilityTrustProvider provider(QDBusConnection(QStringLiteral("lumaro-test-no-such-bus")));
    EXPECT_EQ(provider.readTrust(), AccessibilityTrust {});
    EXPECT_EQ(provider.requestAccess(), AccessibilityTrust {});
    EXPECT_FALSE(provider.canRepairAccess());
    EXPECT_FALSE(provider.resetAccessibilityRecord(QStringLiteral("com.velderan.lumaro")));
}
