// The row editor's three lists, its reset (DataInit), and its number boxes left by the cursor.
#include "RowEditorModel.h"

#include "Number.h"

namespace {

/// Appends prefix + k for k = first..last.
void AppendNumbered(std::vector<std::u16string>& out, const std::u16string& prefix, int32_t first,
                    int32_t last) {
  for (int32_t k = first; k <= last; ++k) out.push_back(prefix + IntToText(k));
}

// A row stores its colour as a position in this list, so inserting or reordering an entry changes
// what stored rows mean. The named block fills 9..25, which puts SXF colour n at position n + 9:
// 17 lands on 26, 256 on 265.
std::vector<std::u16string> MakeColorList() {
  std::vector<std::u16string> list{u"現在線色"};
  AppendNumbered(list, u"線色", 1, 8);
  list.insert(list.end(),
              {u"補助線色", u"SXF/黒色", u"SXF/赤色", u"SXF/緑色", u"SXF/青色", u"SXF/黄色",
               u"SXF/紫色", u"SXF/水色", u"SXF/白色", u"S/濃紫色", u"SXF/茶色", u"SXF/橙色",
               u"S/明緑色", u"S/明青色", u"S/薄紫色", u"S/明灰色", u"S/暗灰色"});
  // Positions 26..265 are the SXF colours 17..256.
  AppendNumbered(list, u"SXF-", 17, 256);
  return list;
}

// The same rule of fixed positions holds here: 2..4, 5..9, 10..14, 15..18 and 19..34 are the
// blocks after the first two entries, so SXF type n sits at n + 18. The reserved entry must stay,
// as it holds position 34.
std::vector<std::u16string> MakeLtpList() {
  std::vector<std::u16string> list{u"現在線種", u"実線"};
  AppendNumbered(list, u"点線", 1, 3);
  list.insert(list.end(), {u"一点鎖線1", u"一点鎖線2", u"二点鎖線1", u"二点鎖線2", u"補助線種"});
  AppendNumbered(list, u"ランダム線", 1, 5);
  AppendNumbered(list, u"倍長線種", 1, 4);
  list.insert(list.end(),
              {u"SXF/実線", u"SXF/破線", u"跳び破線", u"一点長鎖線", u"二点長鎖線", u"三点長鎖線",
               u"点線", u"一点鎖線", u"二点鎖線", u"一点短鎖線", u"一点二短鎖線", u"二点短鎖線",
               u"二点二短鎖線", u"三点短鎖線", u"三点二短鎖線", u"(予約)"});
  // Positions 35..50 are the SXF line types 17..32.
  AppendNumbered(list, u"SXF-", 17, 32);
  return list;
}

}  // namespace

const std::vector<std::u16string>& ColorListTexts() {
  static const std::vector<std::u16string> list = MakeColorList();
  return list;
}

const std::vector<std::u16string>& LtpListTexts() {
  static const std::vector<std::u16string> list = MakeLtpList();
  return list;
}

const std::vector<std::u16string>& WidthListTexts() {
  // 50, 70, 100 and 200 occur twice, so a width's text does not identify one position.
  static const std::vector<std::u16string> list{
      u"-1", u"0",  u"10",  u"20",  u"30",  u"40",  u"50",  u"60",  u"70",
      u"80", u"90", u"100", u"120", u"150", u"200", u"250", u"300", u"13",
      u"18", u"25", u"35",  u"50",  u"70",  u"100", u"140", u"200"};
  return list;
}

void SelectListPosition(TListState& list, int32_t idx) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  const bool inside = idx >= 0 && static_cast<size_t>(idx) < list.Items.size();
  list.ItemIndex = inside ? idx : -1;
}

void TFrame2Data::DataInit() {
  CH1 = false;
  Edit1 = u"0.0";
  Edit2 = u"0.0";
  CH2 = false;
  CB1.Items = ColorListTexts();
  CB2.Items = LtpListTexts();
  CB3.Items = WidthListTexts();
  // Must follow the filling of Items: on an empty list position 0 is outside and would leave
  // nothing selected.
  SelectListPosition(CB1, 0);
  SelectListPosition(CB2, 0);
  CB3.Text = u"-1";
}

std::u16string& TFrame2Data::TypedText(TNumberBox box) {
  if (box == TNumberBox::Dist) return Edit1;
  return box == TNumberBox::Chamfer ? Edit2 : CB3.Text;
}

const std::u16string& TFrame2Data::TypedText(TNumberBox box) const {
  if (box == TNumberBox::Dist) return Edit1;
  return box == TNumberBox::Chamfer ? Edit2 : CB3.Text;
}

void TFrame2Data::BoxLeft(TNumberBox box) {
  std::u16string& text = TypedText(box);
  // The new text is built in full before it replaces the old one that it was read from. "12.5"
  // stays as typed in the width box, where only whole numbers read.
  text = box == TNumberBox::Width ? ShownWidthText(text) : ShownLengthText(text);
}
