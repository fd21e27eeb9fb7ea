/*
 * An empty widget: the environment is ignored and nothing is stored.
 */
#include "Views/SettingsWindow/ShortcutsSettingsView.h"

namespace lumaro {

ShortcutsSettingsView::ShortcutsSettingsView(const SettingsWindowEnvironment&, QWidget* parent)
    : QWidget(parent)
{
}

}  // namespace lumaro
