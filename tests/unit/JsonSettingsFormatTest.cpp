/*
 * Checks how a settings document is turned into variant values and back. Whole numbers that fit 64
 * bits become integers, fractions become doubles, and what fits neither rule is carried as its
 * original text, so it can be written out again unchanged. Only text that is not one complete JSON
 * object is rejected, while blank text counts as empty settings.
 */
#include "Platform/JsonSettingsFormat.h"

#include <gtest/gtest.h>

using namespace lumaro;

namespace {

// Wraps the JSON text as the placeholder value that the decoder is expected to return.
QVariant unreadable(const char* json)
{
    return QVariant::fromValue(UnreadableSettingsValue {json});
}

struct NumberCase {
    const char* name;
    const char* document;
    QVariant expected;
};

}  // namespace

TEST(JsonSettingsFormatTest, NumbersDecodeExactlyOrStayTheirTextOutsideTheIntegerRange)
{
    // The first row is 2^53 + 1, which a double would round to 9007199254740992. The upper edge is
    // 2^63 - 1; one more and the number stays text. 1e3 is whole and therefore becomes the integer
    // 1000.
    const NumberCase cases[] = {
        {"above 2^53", R"({"n": 9007199254740993})", QVariant::fromValue(qint64(9007199254740993))},
        {"largest integer", R"({"n": 9223372036854775807})",
            QVariant::fromValue(qint64(9223372036854775807))},
        {"smallest integer", R"({"n": -9223372036854775808})",
            QVariant::fromValue(std::numeric_limits<qint64>::min())},
        {"whole in exponent form", R"({"n": 1e3})", QVariant::fromValue(qint64(1000))},
        {"fraction", R"({"n": 1.5})", QVariant(1.5)},
        {"2^63", R"({"n": 9223372036854775808})", unreadable("9223372036854775808")},
        {"far beyond", R"({"n": 1e300})", unreadable("1e300")},
        {"far below", R"({"n": -1e300})", unreadable("-1e300")},
    };
    for (const auto& [name, document, expected] : cases) {
        SCOPED_TRACE(name);
        const auto values = decodeSettingsDocument(QByteArray(document));
        ASSERT_TRUE(values);
        const QVariant decoded = values->value(QStringLiteral("n"));
        // QVariant can compare numbers of different types as equal, so 1000.0 would pass for the
        // integer 1000 without this check.
        EXPECT_EQ(decoded.typeId(), expected.typeId());
        EXPECT_EQ(decoded, expected);
    }
}

TEST(JsonSettingsFormatTest, IntegersAndKindsSurviveARoundTrip)
{
    const QVariantMap values {
        {QStringLiteral("big"), QVariant::fromValue(qint64(9007199254740993))},
        {QStringLiteral("flag"), false},
        {QStringLiteral("data"), QByteArray("\x00\x01", 2)},
        {QStringLiteral("map"), QVariantMap {{QStringLiteral("a"), QVariant::fromValue(qint64(-1))}}},
        {QStringLiteral("later"), unreadable(R"({"a": [1, 18446744073709551616]})")},
    };
    EXPECT_EQ(decodeSettingsDocument(encodeSettingsDocument(values)), values);
    EXPECT_EQ(decodeSettingsDocument("  \n"), QVariantMap());
    EXPECT_EQ(decodeSettingsDocument("[1]"), std::nullopt);
    EXPECT_EQ(decodeSettingsDocument("{\"a\":"), std::nullopt);
}

TEST(JsonSettingsFormatTest, OnlyTextThatIsNoJsonObjectAtAllIsUnreadable)
{
    const char* const documents[] = {
        "garbage",
        "[1]",
        R"({"a": 1,})",
        R"({"a" 1})",
        R"({"a": 1 "b": 2})",
        R"({"a": [1, })",
        R"({"a": [1]]})",
        R"({"a": {1: 2}})",
        R"({"a": tru})",
        R"({"a": -})",
        R"({"a": 1e})",
        R"({"a": "unterminated})",
        R"({"a": 1} and more)",
    };
    for (const char* document : documents)
        EXPECT_EQ(SettingsDocument::parse(document), std::nullopt) << document;
}
