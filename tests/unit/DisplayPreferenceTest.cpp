/*
 * Checks how DisplayPreference is read from and written to JSON. The display's number and
 * isManaged are required, the other fields optional; what cannot be read throws
 * json::DecodingError instead of getting a default.
 */
#include "Models/DisplayPreference.h"
#include "Models/JsonCoding.h"
#include "support/Json.h"

#include <gtest/gtest.h>

using namespace lumaro;
using lumaro::testing::decode;

TEST(DisplayPreferenceTest, BareRecordDecodesWithoutOptionalsAndIgnoresOtherKeys)
{
    // The null counts as an absent name, and the unknown key is passed over. The number is the
    // largest that fits in 32 unsigned bits.
    const DisplayPreference preference = decode<DisplayPreference>(
        R"({"displayID": 4294967295, "isManaged": false, "customName": null, "note": 1})");
    EXPECT_EQ(preference, (DisplayPreference {4294967295u, std::nullopt, std::nullopt, false, std::nullopt}));
}

TEST(DisplayPreferenceTest, FullRecordRoundTrips)
{
    const DisplayPreference preference {
        724, QStringLiteral("Left desk"), 2, true, JumpPoint::activeWindowFocus};
    const QJsonObject object = preference.toJson();
    // Looks at the JSON itself, as a round trip alone would also pass if both directions shared a
    // wrong key or spelling.
    EXPECT_EQ(object.value(QStringLiteral("displayID")), QJsonValue(724));
    EXPECT_EQ(
        object.value(QStringLiteral("defaultJumpPoint")), QJsonValue(QStringLiteral("activeWindowFocus")));
    EXPECT_EQ(DisplayPreference::fromJson(object), preference);
}

TEST(DisplayPreferenceTest, EncodingLeavesOutAbsentOptionals)
{
    const QJsonObject object = DisplayPreference {4294967295u, {}, {}, false, {}}.toJson();
    // QJsonObject gives its keys sorted, so this compares the whole set: an absent optional may
    // not appear even as null.
    EXPECT_EQ(object.keys(), (QStringList {QStringLiteral("displayID"), QStringLiteral("isManaged")}));
    EXPECT_EQ(DisplayPreference::fromJson(object).displayID, 4294967295u);
}

TEST(DisplayPreferenceTest, EarlierJumpPointIsRewrittenAsScreenCenter)
{
    const DisplayPreference preference = decode<DisplayPreference>(
        R"({"displayID": 1, "isManaged": true, "defaultJumpPoint": "visibleCenter"})");
    // The old name is replaced on reading, so a record that is read and written again carries the
    // new one.
    EXPECT_EQ(preference.defaultJumpPoint, JumpPoint::screenCenter);
    EXPECT_EQ(preference.toJson().value(QStringLiteral("defaultJumpPoint")),
        QJsonValue(QStringLiteral("screenCenter")));
}

TEST(DisplayPreferenceTest, MalformedRecordsFailToDecode)
{
    // Values are not converted: the texts "1" and "true" are refused, and 4294967296 is one past
    // the 32-bit range. A malformed optional field fails the whole record rather than counting as
    // absent.
    const char* records[] = {
        R"({"displayID": 1})",
        R"({"displayID": 1, "isManaged": null})",
        R"({"isManaged": true})",
        R"({"displayID": -1, "isManaged": true})",
        R"({"displayID": 4294967296, "isManaged": true})",
        R"({"displayID": 1.5, "isManaged": true})",
        R"({"displayID": "1", "isManaged": true})",
        R"({"displayID": 1, "isManaged": "true"})",
        R"({"displayID": 1, "isManaged": true, "customName": 7})",
        R"({"displayID": 1, "isManaged": true, "assignedIndex": 1.5})",
        R"({"displayID": 1, "isManaged": true, "assignedIndex": "2"})",
        R"({"displayID": 1, "isManaged": true, "defaultJumpPoint": "corner"})",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        EXPECT_THROW(decode<DisplayPreference>(record), json::DecodingError);
    }
    EXPECT_THROW(DisplayPreference::fromJson(QJsonValue(1)), json::DecodingError);
}
