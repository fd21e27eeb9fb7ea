#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace lumaro {

// A text for the user before it is put into their language: its key (the English text, marked for translation
// where it is written) and the values of its placeholders. A value is a number, a text shown as it is (a name
// from another program), or another LocalizableText, which is put into the same language first.
struct LocalizableText {
    QString key;
    QVariantList arguments;

    // A value that is itself a text to put into the language.
    static QVariant argument(const LocalizableText& text) { return QVariant::fromValue(text); }

    friend bool operator==(const LocalizableText&, const LocalizableText&) = default;
};

}  // namespace lumaro

Q_DECLARE_METATYPE(lumaro::LocalizableText)
