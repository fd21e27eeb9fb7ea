/*
 * Passes the parent on to QWidget and creates no child widgets.
 */
#include "Views/SettingsWindow/DisplaySettingsView.h"

namespace lumaro {

DisplaySettingsView::DisplaySettingsView(const SettingsWindowEnvironment&, QWidget* parent)
    : QWidget(parent)
{
}

}  // namespace lumaro
