// The dialog's 96-DPI design: scaling to other DPIs, and every control inside what holds it.
#include "DialogLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Number.h"
#include "Records.h"

namespace {

using namespace DialogLayout;

struct ScaleCase {
  const char* name;
  int32_t value;
  int32_t dpi;
  int32_t want;
};
// The expected value is value * dpi / 96, rounded: 373 at 120 DPI is 466.25 and gives 466, at 144
// DPI it is 559.5 and gives 560. -13 at 144 DPI is -19.5 and gives -20.
const ScaleCase kScaleCases[] = {
    {"96 DPI keeps the design", 628, 96, 628},
    {"125 %", 628, 120, 785},
    {"125 %, a quarter rounds down", 373, 120, 466},
    {"150 %, a half rounds up", 373, 144, 560},
    {"150 % of the font", FontPixels, 144, 20},
    {"200 %", 24, 192, 48},
    {"zero", 0, 144, 0},
    {"negative rounds away from zero at a half", -13, 144, -20},
};

TEST(DialogLayoutScale, RoundsFromTheDesignToTheNearestPixel) {
  for (const auto& c : kScaleCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Scale(c.value, c.dpi), c.want);
  }
}

// The edges are inclusive: a control may end exactly at the width or height of its holder.
bool Inside(Place p, int32_t width, int32_t height) {
  return p.left >= 0 && p.top >= 0 && p.left + p.width <= width && p.top + p.height <= height;
}

TEST(DialogLayout, EveryControlLiesInsideWhatHoldsIt) {
  // The upper panel gets what the lower one leaves of the client height. Each place is measured
  // from the corner of its own holder, so the buttons are checked against Panel2Height alone.
  const int32_t panel1Height = ClientHeight - Panel2Height;
  EXPECT_TRUE(Inside(TabControl1, ClientWidth, panel1Height));
  EXPECT_TRUE(Inside(Memo1, ClientWidth, panel1Height));
  EXPECT_LE(TabControl1.left + TabControl1.width, Memo1.left);
  EXPECT_TRUE(Inside(Button1, ClientWidth, Panel2Height));
  EXPECT_TRUE(Inside(Button2, ClientWidth, Panel2Height));
  EXPECT_LE(Button1.left + Button1.width, Button2.left);
  EXPECT_TRUE(Inside(EditC, TabControl1.width, TabControl1.height));
  for (int32_t r = 1; r <= 10; ++r) {
    SCOPED_TRACE(r);
    EXPECT_TRUE(Inside(RowFrame(r), TabControl1.width, TabControl1.height));
  }
  // These places are relative to a row's frame, not to the tab control.
  const std::array<Place, 7> row{CH1, Edit1, Edit2, CH2, CB1, CB2, CB3};
  const Place frame = RowFrame(1);
  for (size_t k = 0; k < row.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(Inside(row[k], frame.width, frame.height));
  }
  // A label has no height of its own, so the font height stands in for it.
  for (const LabelPlace& l : Labels) {
    EXPECT_TRUE(
        Inside({l.left, l.top, l.width, FontPixels}, TabControl1.width, TabControl1.height));
  }
}

TEST(DialogLayout, TabsAreTheCircledNumbers) {
  EXPECT_EQ(TabLabel(1), u'①');
  EXPECT_EQ(TabLabel(10), u'⑩');
  EXPECT_EQ(TabLabel(20), u'⑳');
  EXPECT_EQ(HelpLines.size(), 28u);
  EXPECT_EQ(std::u16string(HelpLines[18]), u"　");
}

// The help names the widest line width that the width box takes, the host's.
TEST(DialogLayout, HelpNamesTheWidestLineWidth) {
  const std::u16string range = u"0～" + IntToText(MaxLineWidth) + u"まで";
  // Counts matching lines, so the test fails both when the limit changes without the help text and
  // when two lines name it.
  int32_t naming = 0;
  for (const char16_t* line : HelpLines) {
    if (std::u16string(line).find(range) != std::u16string::npos) ++naming;
  }
  EXPECT_EQ(naming, 1);
}

}  // namespace
