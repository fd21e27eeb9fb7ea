/*
 * Checks that each screen direction converts to its raw string and to JSON and back unchanged, and
 * that other values are refused. The raw conversion answers with an empty optional, the JSON one
 * with a DecodingError.
 */
#include "Models/ScreenDirection.h"
#include "Models/JsonCoding.h"

#include <gtest/gtest.h>

using namespace lumaro;

TEST(ScreenDirectionTest, EachDirectionRoundTripsThroughItsRawValue)
{
    const struct {
        ScreenDirection direction;
        const char* raw;
    } cases[] = {
        {ScreenDirection::left, "left"},
        {ScreenDirection::right, "right"},
        {ScreenDirection::up, "up"},
        {ScreenDirection::down, "down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(rawValue(c.direction), QString::fromLatin1(c.raw));
        EXPECT_EQ(screenDirectionFromRawValue(QString::fromLatin1(c.raw)), c.direction);
        EXPECT_EQ(screenDirectionToJson(c.direction), QJsonValue(QString::fromLatin1(c.raw)));
        EXPECT_EQ(screenDirectionFromJson(screenDirectionToJson(c.direction)), c.direction);
    }
}

TEST(ScreenDirectionTest, AnyOtherValueIsADecodingError)
{
    // "Left" shows that case matters. For the number and for null, toString() gives an empty
    // string, so the raw check sees just that, while the JSON check gets the value with its real
    // type.
    for (const QJsonValue& value : {QJsonValue(QStringLiteral("Left")), QJsonValue(QStringLiteral("")),
             QJsonValue(QStringLiteral("north")), QJsonValue(1), QJsonValue(QJsonValue::Null)}) {
        SCOPED_TRACE(value.toVariant().toString().toStdString());
        EXPECT_FALSE(screenDirectionFromRawValue(value.toString()).has_value());
        EXPECT_THROW(screenDirectionFromJson(value), json::DecodingError);
    }
}
