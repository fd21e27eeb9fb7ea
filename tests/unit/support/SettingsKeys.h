#pragma once

#include <QString>

namespace lumaro::testing {

// The program's settings domain: the name of its settings file.
inline const QString settingsDomain = QStringLiteral("com.velderan.lumaro");

// Where the settings window keeps the tab it shows and the workflow page last chosen.
inline const QString tabKey = QStringLiteral("selectedPreferencesTab");
inline const QString workflowKey = QStringLiteral("selectedWorkflowPage");

}  // namespace lumaro::testing
