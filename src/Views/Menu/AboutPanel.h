#pragma once

#include <QDialog>

namespace lumaro {

class Localizer;

// Lumaro's small About panel: the icon, the name, the version and the credits line ("Lumaro" and the
// distribution channel), in the system's language.
class AboutPanel final : public QDialog {
    Q_OBJECT
public:
    AboutPanel(const Localizer& localizer, const char* channelLabelKey, const QString& versionSummary,
        QWidget* parent = nullptr);

    // Shows the panel, or brings it forward when it is already open.
    void present();
};

}  // namespace lumaro
