// The alignment result text and the offsets' limits.
#include <gtest/gtest.h>

#include "printing/alignment.h"
#include "test_support.h"

namespace t4e::report {
namespace {

// The text is one digit for the kind (0 Test, 1 Print), then each offset plus 3000 in four digits:
// Print with 250 and -1000 gives 1, 3250, 2000. Among the texts refused, 050003000 has the right
// form but stands for 2000 across, over the limit of 1000; the others fail on the first digit, the
// length or a character that is not a digit.
TEST(AlignmentResult, IsNineCharactersOrCancel) {
  struct Case {
    AlignmentChoice choice;
    const char* text;
  };
  for (const Case& c : {Case{{AlignmentChoice::Test, {0, 0}}, "030003000"},
                        Case{{AlignmentChoice::Print, {250, -1000}}, "132502000"},
                        Case{{AlignmentChoice::Test, {-10, 1000}}, "029904000"},
                        Case{{AlignmentChoice::Cancel, {100, 100}}, "Cancel"}}) {
    EXPECT_EQ(alignmentResult(c.choice), c.text);
    const AlignmentChoice back = readAlignmentResult(c.text);
    EXPECT_EQ(back.kind, c.choice.kind) << c.text;
    // Cancel carries no offsets, so only the kind comes back.
    if (back.kind != AlignmentChoice::Cancel) {
      EXPECT_EQ(back.correction, c.choice.correction) << c.text;
    }
  }
  // Beyond an inch is kept at an inch.
  EXPECT_EQ(alignmentResult({AlignmentChoice::Test, {1500, -1700}}), "040002000");
  // Anything else reads as Cancel.
  for (const char* bad : {"", "Cancel", "230003000", "03000300", "0300030000", "0x0003000", "0-1003000", "050003000"})
    EXPECT_EQ(readAlignmentResult(bad).kind, AlignmentChoice::Cancel) << bad;
}

TEST(AlignmentStep, KeepsTheOffsetsWithinTheirLimits) {
  struct Case {
    QPoint from, correction, to;
  };
  // The limits apply to the sum, not to the correction: across from -250 to 1000, down from -198
  // to 1000.
  for (const Case& c : {Case{{0, 0}, {100, 0}, {100, 0}},
                        Case{{100, 0}, {100, 0}, {200, 0}},          // 0.10 twice: 0.20 in all
                        Case{{950, 0}, {250, 0}, {1000, 0}},         // not 1200
                        Case{{0, 0}, {0, -1000}, {0, -198}},         // -198, not -200
                        Case{{0, 0}, {-1000, 0}, {-250, 0}},
                        Case{{0, 990}, {0, 500}, {0, 1000}},
                        Case{{-250, -198}, {10, 10}, {-240, -188}}})
    EXPECT_EQ(correctedOffsets(c.from, c.correction), c.to) << c.from.x() << "," << c.from.y();
}

}  // namespace
}  // namespace t4e::report
