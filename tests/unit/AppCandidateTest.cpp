/*
 * Checks that AppCandidate::id() joins bundle identifier and process number with a colon and
 * ignores the window frame, whereas equality does compare the frame.
 */
#include "Models/AppCandidate.h"

#include <gtest/gtest.h>

using namespace lumaro;

TEST(AppCandidateTest, IdentityIsBundleIdentifierAndProcess)
{
    const AppCandidate editor {"Editor", "org.example.editor", 812, Rect(0, 0, 800, 600), true, 0};
    EXPECT_EQ(editor.id(), "org.example.editor:812");

    AppCandidate secondProcess = editor;
    secondProcess.processIdentifier = -5;
    EXPECT_EQ(secondProcess.id(), "org.example.editor:-5");

    AppCandidate moved = editor;
    moved.visibleWindowFrame = Rect(10, 0, 800, 600);
    EXPECT_EQ(moved.id(), editor.id());
    EXPECT_NE(moved, editor);

    AppCandidate hidden = editor;
    // An absent frame must differ from a present one, yet equal another absent one.
    hidden.visibleWindowFrame.reset();
    EXPECT_NE(hidden, editor);
    EXPECT_EQ(hidden, AppCandidate(hidden));
}
