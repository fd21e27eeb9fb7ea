/*
 * Checks that a display's 32-bit identifier depends only on its output name and the identity in
 * its EDID, and that makeDistinct then turns a list of identifiers into distinct, nonzero ones.
 */
#include "Platform/Randr/DisplayIdentifier.h"

#include <gtest/gtest.h>

#include <set>

using namespace lumaro;

TEST(DisplayIdentifierTest, IsTheFnv1aHashOfNameAndEdidIdentity)
{
    // FNV-1a of "a" is a well-known value; a stable identifier must not depend on anything else.
    EXPECT_EQ(displayIdentifier(QStringLiteral("a"), std::nullopt), 0xE40C292Cu);
    EXPECT_EQ(displayIdentifier(QStringLiteral("DUMMY0"), std::nullopt),
        displayIdentifier(QStringLiteral("DUMMY0"), std::nullopt));

    // The base for the comparisons below, where one input changes at a time: the serial or the
    // output name gives another identifier, the monitor's name does not.
    const Edid monitor {0x10AC, 0x1234, 42, QStringLiteral("Studio 27")};
    Edid sameModelOtherUnit = monitor;
    sameModelOtherUnit.serial = 43;
    Edid renamed = monitor;
    renamed.monitorName = QStringLiteral("Other name");
    const auto id = displayIdentifier(QStringLiteral("HDMI-1"), monitor);
    EXPECT_NE(id, displayIdentifier(QStringLiteral("HDMI-1"), std::nullopt));
    EXPECT_NE(id, displayIdentifier(QStringLiteral("HDMI-1"), sameModelOtherUnit));
    EXPECT_NE(id, displayIdentifier(QStringLiteral("DP-1"), monitor));
    EXPECT_EQ(id, displayIdentifier(QStringLiteral("HDMI-1"), renamed));
}

TEST(DisplayIdentifierTest, MakeDistinctPerturbsRepeatsAndZeroDeterministically)
{
    // The first 7 and the 9 must keep their values; the 0 and the two later 7s have to change,
    // without running into each other or a kept value.
    std::vector<uint32_t> identifiers {7, 0, 7, 9, 7};
    makeDistinct(identifiers);
    EXPECT_EQ(identifiers[0], 7u);
    EXPECT_EQ(identifiers[3], 9u);
    EXPECT_EQ(std::set<uint32_t>(identifiers.begin(), identifiers.end()).size(), identifiers.size());
    EXPECT_EQ(std::count(identifiers.begin(), identifiers.end(), 0u), 0);

    // The same list must give the same replacements, so nothing random may enter.
    std::vector<uint32_t> again {7, 0, 7, 9, 7};
    makeDistinct(again);
    EXPECT_EQ(again, identifiers);
}
