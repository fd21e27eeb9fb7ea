/*
 * An empty widget that ignores both the environment and the tab binding.
 */
#include "Views/SettingsWindow/StartHereSettingsView.h"

namespace lumaro {

StartHereSettingsView::StartHereSettingsView(
    const SettingsWindowEnvironment&, PlainTabBinding, QWidget* parent)
    : QWidget(parent)
{
}

}  // namespace lumaro
