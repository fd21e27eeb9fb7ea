#pragma once

#include "Models/AppearanceMode.h"
#include "Models/Geometry.h"

#include <QChar>
#include <QString>

#include <vector>

namespace lumaro {

// One row of the App Finder's candidate card.
struct AppFinderOverlayCandidate {
    // The candidate's identifier: bundle identifier, ":" and process identifier.
    QString id;
    // The application's name, shown as plain text.
    QString name;
    bool isSelected = false;
    // The application's icon (a theme name or an absolute path); empty: the generic application icon.
    QString iconName {};

    friend bool operator==(const AppFinderOverlayCandidate&, const AppFinderOverlayCandidate&) = default;
};

// What one App Finder panel shows over one screen.
struct AppFinderOverlayPresentation {
    QChar initial;
    // The rows in order: at most eight around the current choice.
    std::vector<AppFinderOverlayCandidate> candidates;
    // The screen's frame in desktop coordinates; the panel covers exactly this.
    Rect screenFrame;
    AppearanceMode appearance = AppearanceMode::system;

    friend bool operator==(const AppFinderOverlayPresentation&, const AppFinderOverlayPresentation&)
        = default;
};

}  // namespace lumaro
