#include "Views/SettingsWindow/WindowActionsSettingsView.h"

namespace lumaro {

WindowActionsSettingsView::WindowActionsSettingsView(const SettingsWindowEnvironment&, QWidget* parent)
    : QWidget(parent)
{
}

}  // namespace lumaro
