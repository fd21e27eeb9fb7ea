#pragma once

#include <QChar>
#include <QString>

#include <unicode/uversion.h>

#include <memory>

U_NAMESPACE_BEGIN
class Transliterator;
U_NAMESPACE_END

namespace lumaro {

// Decides whether an application name answers to a letter: through the first character of any of
// its words, or, for a name with Han characters, through the first letter of its Mandarin reading.
// The transforms cost a tenth of a second and several megabytes, so they are made for the first name
// with Han characters, and whoever matches many names keeps one matcher.
class ApplicationNameMatcher {
public:
    ApplicationNameMatcher();
    ~ApplicationNameMatcher();
    ApplicationNameMatcher(const ApplicationNameMatcher&) = delete;
    ApplicationNameMatcher& operator=(const ApplicationNameMatcher&) = delete;

    bool matches(const QString& name, QChar initial) const;

private:
    // Whether both transforms are available, making them on the first call.
    bool hasTransforms() const;

    mutable bool m_transformsMade = false;
    // Null when the transform is not available; matching through it then answers false.
    mutable std::unique_ptr<icu::Transliterator> m_mandarinToLatin;
    mutable std::unique_ptr<icu::Transliterator> m_stripDiacritics;
};

}  // namespace lumaro
