#include "Settings/ApplicationNameMatcher.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <vector>

namespace lumaro {

namespace {

icu::UnicodeString toUnicodeString(const QString& text)
{
    return icu::UnicodeString(
        reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

std::unique_ptr<icu::Transliterator> makeTransliterator(const char* id)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> transliterator(
        icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? std::move(transliterator) : nullptr;
}

// Texts that differ only in composition (É precomposed or E plus a combining accent) are the same text.
bool canonicallyEqual(const icu::UnicodeString& first, const icu::UnicodeString& second)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return first == second;
    return nfc->normalize(first, status) == nfc->normalize(second, status) && U_SUCCESS(status);
}

bool isLetter(UChar32 codePoint)
{
    return u_isUAlphabetic(codePoint);
}

bool isLetterOrNumber(UChar32 codePoint)
{
    return isLetter(codePoint) || (U_GET_GC_MASK(codePoint) & U_GC_N_MASK) != 0;
}

// One user-perceived character (a grapheme cluster, so E plus a combining accent is one character)
// and the code point it is built on, whose properties count for the whole character.
struct Character {
    icu::UnicodeString text;
    UChar32 base;
};

std::vector<Character> characters(const icu::UnicodeString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> boundaries(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status))
        return {};
    boundaries->setText(text);
    std::vector<Character> result;
    for (int32_t start = boundaries->first(), end = boundaries->next(); end != icu::BreakIterator::DONE;
         start = end, end = boundaries->next())
        result.push_back({text.tempSubStringBetween(start, end), text.char32At(start)});
    return result;
}

bool upperCaseEquals(const icu::UnicodeString& character, const icu::UnicodeString& target)
{
    icu::UnicodeString upper = character;
    upper.toUpper(icu::Locale::getRoot());
    return canonicallyEqual(upper, target);
}

// Every character that is neither a letter nor a number separates words.
bool anyWordStartsWith(const icu::UnicodeString& name, const icu::UnicodeString& target)
{
    bool insideWord = false;
    for (const Character& character : characters(name)) {
        const bool belongsToWord = isLetterOrNumber(character.base);
        if (belongsToWord && !insideWord && upperCaseEquals(character.text, target))
            return true;
        insideWord = belongsToWord;
    }
    return false;
}

bool containsHan(const icu::UnicodeString& text)
{
    for (int32_t index = 0; index < text.length(); index = text.moveIndex32(index, 1)) {
        UErrorCode status = U_ZERO_ERROR;
        if (uscript_getScript(text.char32At(index), &status) == USCRIPT_HAN && U_SUCCESS(status))
            return true;
    }
    return false;
}

bool firstLetterEquals(const icu::UnicodeString& text, const icu::UnicodeString& target)
{
    for (const Character& character : characters(text)) {
        if (isLetter(character.base))
            return upperCaseEquals(character.text, target);
    }
    return false;
}

}  // namespace

ApplicationNameMatcher::ApplicationNameMatcher() = default;

ApplicationNameMatcher::~ApplicationNameMatcher() = default;

bool ApplicationNameMatcher::hasTransforms() const
{
    if (!m_transformsMade) {
        m_transformsMade = true;
        // Only Han characters are transliterated: the full transform also respaces punctuation, which
        // would send names without Han characters down the transliteration path.
        m_mandarinToLatin = makeTransliterator("[:Han:] Han-Latin");
        m_stripDiacritics = makeTransliterator("NFD; [:Nonspacing Mark:] Remove; NFC");
    }
    return m_mandarinToLatin && m_stripDiacritics;
}

bool ApplicationNameMatcher::matches(const QString& name, QChar initial) const
{
    icu::UnicodeString target(static_cast<UChar>(initial.unicode()));
    target.toUpper(icu::Locale::getRoot());

    const icu::UnicodeString text = toUnicodeString(name);
    if (anyWordStartsWith(text, target))
        return true;

    // A Chinese name answers to the first letter of its reading only (its first syllable).
    if (!containsHan(text) || !hasTransforms())
        return false;
    icu::UnicodeString reading = text;
    m_mandarinToLatin->transliterate(reading);
    if (canonicallyEqual(reading, text))
        return false;
    m_stripDiacritics->transliterate(reading);
    return firstLetterEquals(reading, target);
}

}  // namespace lumaro
