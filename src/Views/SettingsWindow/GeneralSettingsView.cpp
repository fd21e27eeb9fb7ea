/*
 * Passes the parent on to QWidget and creates no child widgets.
 */
#include "Views/SettingsWindow/GeneralSettingsView.h"

namespace lumaro {

GeneralSettingsView::GeneralSettingsView(const SettingsWindowEnvironment&, PlainTabBinding, QWidget* parent)
    : QWidget(parent)
{
}

}  // namespace lumaro
