/*
 * Fills its whole area, without margins, with one WindowControlSettingsView and hands on the
 * shared environment; that child builds, fills and updates the page's content.
 */
#include "Views/SettingsWindow/Pages/WindowActionsSettingsView.h"

#include "Views/SettingsWindow/Pages/WindowControlSettingsView.h"

#include <QVBoxLayout>

namespace lumaro {

WindowActionsSettingsView::WindowActionsSettingsView(
    const SettingsWindowEnvironment& environment, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WindowControlSettingsView(environment, this));
}

}  // namespace lumaro
