/*
 * Checks the reading of a monitor's identity and name from a 128-byte EDID block. The helpers
 * build a minimal block and place text descriptors in it, and the tests then damage or extend that
 * block and pass it to parseEdid.
 */
#include "Platform/Randr/Edid.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

using namespace lumaro;

namespace {

// Bytes not set here stay zero, the checksum at the end included, so these tests rely on parseEdid
// accepting a block whose checksum does not match.
std::array<uint8_t, 128> edidBlock()
{
    std::array<uint8_t, 128> bytes {};
    const uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::memcpy(bytes.data(), header, sizeof header);
    bytes[8] = 0x10;  // manufacturer, big-endian
    bytes[9] = 0xAC;
    bytes[10] = 0x34;  // product, little-endian
    bytes[11] = 0x12;
    bytes[12] = 0x78;  // serial, little-endian
    bytes[13] = 0x56;
    bytes[14] = 0x34;
    bytes[15] = 0x12;
    return bytes;
}

void putDescriptor(std::array<uint8_t, 128>& bytes, int slot, uint8_t tag, const char* text)
{
    // Descriptors are 18 bytes long and start at byte 54, so slot 2 begins at 54 + 2 × 18 = 90.
    // The slot must be 0 to 3.
    uint8_t* descriptor = bytes.data() + 54 + slot * 18;
    std::memset(descriptor, 0, 18);
    descriptor[3] = tag;
    // The text field has 13 bytes, and a longer text would run past the descriptor. A shorter one
    // ends with a line feed followed by spaces.
    std::memset(descriptor + 5, ' ', 13);
    const size_t length = std::strlen(text);
    std::memcpy(descriptor + 5, text, length);
    if (length < 13)
        descriptor[5 + length] = '\n';
}

}  // namespace

TEST(EdidTest, ReadsIdentityAndMonitorName)
{
    auto bytes = edidBlock();
    putDescriptor(bytes, 0, 0xFF, "SERIAL123");  // serial-number text, not a name
    putDescriptor(bytes, 2, 0xFC, "Studio 27");
    const auto edid = parseEdid(bytes);
    ASSERT_TRUE(edid);
    EXPECT_EQ(edid->manufacturer, 0x10AC);
    EXPECT_EQ(edid->product, 0x1234);
    EXPECT_EQ(edid->serial, 0x12345678u);
    EXPECT_EQ(edid->monitorName, QStringLiteral("Studio 27"));

    putDescriptor(bytes, 2, 0xFC, "ThirteenChars");  // fills the field, no line feed
    EXPECT_EQ(parseEdid(bytes)->monitorName, QStringLiteral("ThirteenChars"));
}

TEST(EdidTest, NameIsEmptyWithoutNameDescriptor)
{
    auto bytes = edidBlock();
    bytes[54] = 0x3A;  // a detailed timing: non-zero pixel clock
    // This byte would be the name tag in a text descriptor, but here it is just timing data.
    bytes[54 + 3] = 0xFC;
    ASSERT_TRUE(parseEdid(bytes));
    EXPECT_TRUE(parseEdid(bytes)->monitorName.isEmpty());
}

TEST(EdidTest, RejectsShortOrHeaderlessData)
{
    const auto bytes = edidBlock();
    // One byte short of a full block is already refused.
    EXPECT_FALSE(parseEdid(std::span(bytes).first(127)));
    auto broken = bytes;
    broken[1] = 0x00;
    EXPECT_FALSE(parseEdid(broken));
    EXPECT_FALSE(parseEdid({}));
}
