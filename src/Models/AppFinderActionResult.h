#pragma once

#include <QChar>
#include <QString>

#include <variant>

namespace lumaro {

// An application was activated; cursorMoved tells whether the pointer was moved onto it.
struct AppFinderActivated {
    QString bundleIdentifier;
    bool cursorMoved = false;

    friend bool operator==(const AppFinderActivated&, const AppFinderActivated&) = default;
};

// No running application answers to the letter.
struct AppFinderNoCandidates {
    QChar initial;

    friend bool operator==(const AppFinderNoCandidates&, const AppFinderNoCandidates&) = default;
};

// Activating the chosen application failed and no further attempt was left.
struct AppFinderActivationFailed {
    QString bundleIdentifier;

    friend bool operator==(const AppFinderActivationFailed&, const AppFinderActivationFailed&) = default;
};

using AppFinderActionResult
    = std::variant<AppFinderActivated, AppFinderNoCandidates, AppFinderActivationFailed>;

}  // namespace lumaro
