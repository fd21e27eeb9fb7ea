/*
 * Checks the text and JSON forms of the jump points. Converting from raw text accepts current
 * names only, while reading JSON also maps three older names to the screen centre and throws on
 * other text or types.
 */
#include "Models/JumpPoint.h"
#include "Models/JsonCoding.h"

#include <gtest/gtest.h>

using namespace lumaro;

TEST(JumpPointTest, RawValuesRoundTripAndOnlyCurrentValuesConstruct)
{
    for (JumpPoint jumpPoint : allJumpPoints) {
        EXPECT_EQ(jumpPointFromRawValue(rawValue(jumpPoint)), jumpPoint);
        EXPECT_EQ(jumpPointFromJson(jumpPointToJson(jumpPoint)), jumpPoint);
    }
    EXPECT_EQ(rawValue(JumpPoint::activeWindowFocus), QStringLiteral("activeWindowFocus"));
    // Older names are refused here; only the JSON reader translates them.
    EXPECT_FALSE(jumpPointFromRawValue(QStringLiteral("custom")));
    EXPECT_FALSE(jumpPointFromRawValue(QStringLiteral("visibleCenter")));
}

TEST(JumpPointTest, ValuesOfEarlierReleasesDecodeAsScreenCenter)
{
    for (const char* legacy : {"custom", "topWindowCenter", "visibleCenter"}) {
        SCOPED_TRACE(legacy);
        EXPECT_EQ(jumpPointFromJson(QJsonValue(QString::fromLatin1(legacy))), JumpPoint::screenCenter);
    }
}

TEST(JumpPointTest, UnknownTextFailsNamingTheText)
{
    // The exception is caught by hand because its message is checked as well. FAIL covers the case
    // where nothing is thrown.
    try {
        jumpPointFromJson(QJsonValue(QStringLiteral("corner")));
        FAIL() << "expected a decoding error";
    } catch (const json::DecodingError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Unknown jump point: corner"));
    }
    EXPECT_THROW(jumpPointFromJson(QJsonValue(QStringLiteral("ScreenCenter"))), json::DecodingError);
    EXPECT_THROW(jumpPointFromJson(QJsonValue(1)), json::DecodingError);
}
