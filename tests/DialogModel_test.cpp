// The line-set dialog without widgets: the row editor's lists and reset, the transfers between
// controls and sets, the tab protocol, and what OK and Cancel leave in the settings file.
#include "DialogModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "DialogTestUtil.h"
#include "Number.h"
#include "Utf.h"

namespace {

class DialogModel : public ::testing::Test {
 protected:
  void Start(const char* fixture = nullptr) {
    StartForm(form, dir, fixture);
    dlg.DialogShow();
  }
  TFrame2Data& Row(int r) { return dlg.Ctl.Frame2[static_cast<size_t>(r)]; }
  const TLineRow& Stored(int set, int r) {
    return form.LinTbl[static_cast<size_t>(set)].pa[static_cast<size_t>(r)];
  }
  std::filesystem::path Dat() const { return dir.Path() / "tesuri.dat"; }

  TempDir dir{"tesuri-dialog"};
  TForm1 form;
  TForm1Dialog dlg{form};
};

// ---- Lists and DataInit -------------------------------------------------------------------

struct ListEntry {
  const char* name;
  int pos;
  std::u16string text;
};

TEST(RowLists, HaveTheirLengths) {
  EXPECT_EQ(ColorListTexts().size(), 266u);
  EXPECT_EQ(LtpListTexts().size(), 51u);
  EXPECT_EQ(WidthListTexts().size(), 26u);
}

/// prefix followed by first..last in decimal, one text each.
std::vector<std::u16string> Numbered(const std::u16string& prefix, int first, int last) {
  std::vector<std::u16string> out;
  for (int k = first; k <= last; ++k) out.push_back(prefix + Utf8ToUtf16(std::to_string(k)));
  return out;
}

void Append(std::vector<std::u16string>& to, const std::vector<std::u16string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

TEST(RowLists, ColourListIsTheTable) {
  std::vector<std::u16string> want{u"現在線色"};
  Append(want, Numbered(u"線色", 1, 8));
  Append(want, {u"補助線色", u"SXF/黒色", u"SXF/赤色", u"SXF/緑色", u"SXF/青色", u"SXF/黄色",
                u"SXF/紫色", u"SXF/水色", u"SXF/白色", u"S/濃紫色", u"SXF/茶色", u"SXF/橙色",
                u"S/明緑色", u"S/明青色", u"S/薄紫色", u"S/明灰色", u"S/暗灰色"});
  Append(want, Numbered(u"SXF-", 17, 256));
  EXPECT_EQ(ColorListTexts(), want);
}

TEST(RowLists, LineTypeListIsTheTable) {
  std::vector<std::u16string> want{u"現在線種",  u"実線",      u"点線1",     u"点線2",
                                   u"点線3",     u"一点鎖線1", u"一点鎖線2", u"二点鎖線1",
                                   u"二点鎖線2", u"補助線種"};
  Append(want, Numbered(u"ランダム線", 1, 5));
  Append(want, Numbered(u"倍長線種", 1, 4));
  Append(want, {u"SXF/実線", u"SXF/破線", u"跳び破線", u"一点長鎖線", u"二点長鎖線", u"三点長鎖線",
                u"点線", u"一点鎖線", u"二点鎖線", u"一点短鎖線", u"一点二短鎖線", u"二点短鎖線",
                u"二点二短鎖線", u"三点短鎖線", u"三点二短鎖線", u"(予約)"});
  Append(want, Numbered(u"SXF-", 17, 32));
  EXPECT_EQ(LtpListTexts(), want);
}

TEST(RowLists, NumberedEntriesSitAtTheirPositions) {
  const ListEntry colours[] = {{"pen 8", 8, u"線色8"},
                               {"S dark grey", 25, u"S/暗灰色"},
                               {"SXF-17", 26, u"SXF-17"},
                               {"SXF-256", 265, u"SXF-256"}};
  for (const auto& c : colours) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ColorListTexts().at(static_cast<size_t>(c.pos)), c.text);
  }
  const ListEntry types[] = {{"random 1", 10, u"ランダム線1"}, {"double 4", 18, u"倍長線種4"},
                             {"SXF solid", 19, u"SXF/実線"},   {"reserved", 34, u"(予約)"},
                             {"SXF-17", 35, u"SXF-17"},        {"SXF-32", 50, u"SXF-32"}};
  for (const auto& c : types) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LtpListTexts().at(static_cast<size_t>(c.pos)), c.text);
  }
}

TEST(RowLists, WidthSuggestionsComeInOrder) {
  const std::vector<std::u16string> want{u"-1",  u"0",   u"10",  u"20",  u"30",  u"40",  u"50",
                                         u"60",  u"70",  u"80",  u"90",  u"100", u"120", u"150",
                                         u"200", u"250", u"300", u"13",  u"18",  u"25",  u"35",
                                         u"50",  u"70",  u"100", u"140", u"200"};
  EXPECT_EQ(WidthListTexts(), want);
}

TEST(RowEditor, DataInitResetsEveryControl) {
  TFrame2Data f;
  f.CH1 = f.CH2 = true;
  f.Edit1 = u"9";
  f.CB1.Items = {u"stale"};
  f.CB3.Text = u"7";
  f.DataInit();
  EXPECT_FALSE(f.CH1);
  EXPECT_FALSE(f.CH2);
  EXPECT_EQ(f.Edit1, u"0.0");
  EXPECT_EQ(f.Edit2, u"0.0");
  EXPECT_EQ(f.CB1.Items, ColorListTexts());
  EXPECT_EQ(f.CB2.Items, LtpListTexts());
  EXPECT_EQ(f.CB3.Items, WidthListTexts());
  EXPECT_EQ(f.CB1.ItemIndex, 0);
  EXPECT_EQ(f.CB2.ItemIndex, 0);
  EXPECT_EQ(f.CB3.Text, u"-1");
}

// ---- A number box left by the cursor --------------------------------------------------------

struct BoxLeftCase {
  const char* name;
  TNumberBox box;
  std::u16string typed;
  std::u16string shown;
  int field;  // first block line of the box's field in the settings file
};

// A pasted "－１２．５" showed as "２．５" in its narrow box; once left, a box shows the number as
// OK saves it, and the row's other boxes keep what they show.
TEST_F(DialogModel, ALeftBoxShowsTheNumberThatOkSaves) {
  const BoxLeftCase cases[] = {
      {"full-width distance", TNumberBox::Dist, u"－１２．５", u"-12.5", 11},
      {"chamfer with blanks", TNumberBox::Chamfer, u" 12.50 ", u"12.5", 21},
      {"distance with an exponent", TNumberBox::Dist, u"1e3", u"1000", 11},
      {"full-width width", TNumberBox::Width, u"０５０", u"50", 61},
      {"empty distance", TNumberBox::Dist, u"", u"0", 11},
      {"empty width", TNumberBox::Width, u"\u3000", u"-1", 61},
  };
  Start();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const BoxLeftCase& c = cases[i];
    SCOPED_TRACE(c.name);
    TFrame2Data& f = Row(static_cast<int>(i) + 1);
    f.Edit1 = u"１";
    f.Edit2 = u"２";
    f.CB3.Text = u"３";
    const TFrame2Data before = f;
    f.TypedText(c.box) = c.typed;
    f.BoxLeft(c.box);
    EXPECT_EQ(f.TypedText(c.box), c.shown);
    for (TNumberBox other : {TNumberBox::Dist, TNumberBox::Chamfer, TNumberBox::Width}) {
      if (other != c.box) {
        EXPECT_EQ(f.TypedText(other), before.TypedText(other));
      }
    }
  }
  ASSERT_EQ(dlg.Button1Click(10, 20), TOkResult::Closed);
  const auto lines = SettingsLines(Dat());
  ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const BoxLeftCase& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lines[SettingsIndex(1, FieldLine(c.field, static_cast<int>(i) + 1))],
              Utf16ToUtf8(c.shown));
  }
}

TEST_F(DialogModel, ALeftBoxThatDoesNotReadKeepsItsTextForTheRefusal) {
  Start();
  Row(4).Edit2 = u" 150mm ";
  Row(4).BoxLeft(TNumberBox::Chamfer);
  Row(5).CB3.Text = u"２．５";
  Row(5).BoxLeft(TNumberBox::Width);
  EXPECT_EQ(Row(4).Edit2, u" 150mm ");
  EXPECT_EQ(Row(5).CB3.Text, u"２．５");
  ASSERT_EQ(dlg.Button1Click(10, 20), TOkResult::Refused);
  ASSERT_TRUE(dlg.Refusal());
  EXPECT_EQ(dlg.Refusal()->message, RefusedBoxMessage({1, 4, TNumberBox::Chamfer}, u" 150mm ", 1));
}

// ---- Start ------------------------------------------------------------------------------

TEST_F(DialogModel, FreshInstallShowsTabOneWithDefaults) {
  Start();
  EXPECT_EQ(dlg.Ctl.TabIndex, 0);
  EXPECT_EQ(dlg.Ctl.EditC, u"");
  for (int r = 1; r <= LineRowCount; ++r) {
    SCOPED_TRACE(r);
    EXPECT_FALSE(Row(r).CH1);
    EXPECT_EQ(Row(r).Edit1, u"0");
    EXPECT_EQ(Row(r).Edit2, u"0");
    EXPECT_EQ(Row(r).CB1.ItemIndex, 0);
    EXPECT_EQ(Row(r).CB2.ItemIndex, 0);
    EXPECT_EQ(Row(r).CB3.Text, u"-1");
  }
}

TEST_F(DialogModel, OpensOnTheStoredSetWithItsValues) {
  Start("dialog_hand_edited.dat");
  ASSERT_EQ(form.LinN, 3);
  EXPECT_EQ(dlg.Ctl.TabIndex, 2);
  EXPECT_EQ(dlg.Ctl.EditC, u"手摺 W=900");
  EXPECT_TRUE(Row(1).CH1);
  EXPECT_EQ(Row(1).Edit1, u"12.5");
  EXPECT_EQ(Row(1).Edit2, u"2");
  EXPECT_EQ(Row(1).CB2.ItemIndex, 19);
  EXPECT_EQ(Row(2).Edit1, u"-7.5");
  EXPECT_EQ(Row(2).Edit2, u"0");
  EXPECT_TRUE(Row(2).CH2);
  EXPECT_EQ(Row(2).CB1.ItemIndex, 10);
  EXPECT_EQ(Row(2).CB3.Text, u"5000");
}

// ---- Tab protocol ------------------------------------------------------------------------

TEST_F(DialogModel, EditIsKeptAcrossTabChanges) {
  Start();
  dlg.SelectTab(2);  // tab ③
  dlg.Ctl.EditC = u"third";
  Row(1).Edit1 = u"5";
  Row(4).CH1 = true;
  dlg.SelectTab(4);  // tab ⑤: shows set 5, untouched
  EXPECT_EQ(Stored(3, 1).Dist, 5.0);
  EXPECT_TRUE(Stored(3, 4).DrawF);
  EXPECT_EQ(dlg.Ctl.EditC, u"");
  EXPECT_EQ(Row(1).Edit1, u"0");
  EXPECT_FALSE(Row(4).CH1);
  dlg.SelectTab(2);
  EXPECT_EQ(dlg.Ctl.EditC, u"third");
  EXPECT_EQ(Row(1).Edit1, u"5");
  EXPECT_TRUE(Row(4).CH1);
}

TEST_F(DialogModel, TabIndexOutsideTheTabsChangesNothing) {
  Start();
  Row(1).Edit1 = u"5";
  // INT32_MAX overflowed while it was checked; it now changes nothing, as every index outside.
  for (int32_t index : {-1, 20, INT32_MAX, INT32_MIN, INT32_MIN + 1}) {
    SCOPED_TRACE(index);
    dlg.SelectTab(index);
    EXPECT_EQ(dlg.Ctl.TabIndex, 0);
    EXPECT_EQ(Row(1).Edit1, u"5");
    EXPECT_EQ(Stored(1, 1).Dist, 0.0);
  }
}

struct StepCase {
  const char* name;
  int32_t from;  // tab index before the keys
  int32_t step;  // 1 Ctrl+Tab, -1 Ctrl+Shift+Tab
  int32_t to;
};

// Ctrl+Tab and Ctrl+Shift+Tab did not change the set; they move to the next and previous set,
// wrapping around.
TEST_F(DialogModel, CtrlTabStepsThroughTheSetsAndWraps) {
  const StepCase cases[] = {
      {"next", 0, 1, 1},
      {"previous", 5, -1, 4},
      {"after the last", 19, 1, 0},
      {"before the first", 0, -1, 19},
      {"a whole round", 7, 20, 7},
      {"far back", 2, -43, 19},
      {"largest step", 0, INT32_MAX, 7},
      {"smallest step", 0, INT32_MIN, 12},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dlg.SelectTab(c.from);
    Row(1).Edit1 = u"7";  // an edit on the page being left
    dlg.StepTab(c.step);
    EXPECT_EQ(dlg.Ctl.TabIndex, c.to);
    EXPECT_EQ(Stored(c.from + 1, 1).Dist, 7.0);
    // The new set is shown.
    EXPECT_EQ(Row(1).Edit1, FloatToText(Stored(c.to + 1, 1).Dist));
    form.LinTbl[static_cast<size_t>(c.from + 1)].pa[1].Dist = 0.0;
  }
}

struct ParseCase {
  const char* name;
  std::u16string typed;
  std::optional<double> stored;  // nullopt: the text does not read, the set keeps its value
  std::u16string shown;          // when the set is shown again
};

TEST_F(DialogModel, DistanceAndChamferTextsReadAndShowAsSaved) {
  const ParseCase cases[] = {
      {"plain", u"5", 5.0, u"5"},
      {"fraction", u"12.50", 12.5, u"12.5"},
      {"negative", u"-3.25", -3.25, u"-3.25"},
      {"full-width", u"１２．５", 12.5, u"12.5"},
      {"full-width minus, blanks around", u"\u3000－１５ ", -15.0, u"-15"},
      {"empty", u"", 0.0, u"0"},
      {"letters", u"abc", std::nullopt, u"abc"},
      {"comma", u"12,5", std::nullopt, u"12,5"},
      {"beyond a double", u"1E999", std::nullopt, u"1E999"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr double before = 7.0;
    form.LinTbl[1].pa[3].Dist = form.LinTbl[1].pa[3].Chamfer = before;
    Row(3).Edit1 = c.typed;
    Row(3).Edit2 = c.typed;
    dlg.SelectTab(1);
    EXPECT_EQ(Stored(1, 3).Dist, c.stored.value_or(before));
    EXPECT_EQ(Stored(1, 3).Chamfer, c.stored.value_or(before));
    dlg.SelectTab(0);
    EXPECT_EQ(Row(3).Edit1, c.shown);
    EXPECT_EQ(Row(3).Edit2, c.shown);
  }
}

struct WidthCase {
  const char* name;
  std::u16string typed;
  std::optional<int32_t> stored;  // nullopt: the text does not read, the set keeps its value
};

// A width outside -1..30000 became -1, and a fraction or letters 0, without a word; now such a
// text stays in the box, and the set keeps the width it had.
TEST_F(DialogModel, WidthIsReadOrKeptAsTyped) {
  const WidthCase cases[] = {
      {"current", u"-1", -1},
      {"zero", u"0", 0},
      {"host maximum", u"5000", 5000},
      {"upper end", u"30000", 30000},
      {"full-width", u"５０", 50},
      {"empty", u"", -1},
      {"above", u"30001", std::nullopt},
      {"far above", u"40000", std::nullopt},
      {"below", u"-2", std::nullopt},
      {"far below", u"-5", std::nullopt},
      {"fraction", u"2.5", std::nullopt},
      {"letters", u"abc", std::nullopt},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr int32_t before = 25;
    form.LinTbl[1].pa[10].LineWid = before;
    Row(10).CB3.Text = c.typed;
    dlg.GetTabData(1);
    EXPECT_EQ(Stored(1, 10).LineWid, c.stored.value_or(before));
    dlg.SetTabData(1);
    EXPECT_EQ(Row(10).CB3.Text, c.stored ? IntToText(*c.stored) : c.typed);
  }
}

TEST_F(DialogModel, PositionOutsideAListShowsNoSelectionAndStoresMinusOne) {
  // Set 3 of the fixture: row 1 colour 300 (list ends at 265), row 2 line type -4.
  Start("dialog_hand_edited.dat");
  EXPECT_EQ(Row(1).CB1.ItemIndex, -1);
  EXPECT_EQ(Row(2).CB2.ItemIndex, -1);
  // A width outside the range is shown as stored, and kept as it shows once the page is left.
  EXPECT_EQ(Row(1).CB3.Text, u"40000");
  dlg.SelectTab(0);
  EXPECT_EQ(Stored(3, 1).ColIdx, -1);
  EXPECT_EQ(Stored(3, 2).LtpIdx, -1);
  EXPECT_EQ(Stored(3, 1).LineWid, 40000);
  EXPECT_EQ(Stored(3, 2).ColIdx, 10);
  dlg.SelectTab(2);
  EXPECT_EQ(Row(1).CB3.Text, u"40000");
}

TEST(SelectListPosition, KeepsOnlyPositionsInsideTheList) {
  TListState list;
  list.Items = {u"a", u"b", u"c"};
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {2, 2}, {3, -1}, {-1, -1}, {-7, -1}};
  for (const auto& [pos, want] : cases) {
    SCOPED_TRACE(pos);
    SelectListPosition(list, pos);
    EXPECT_EQ(list.ItemIndex, want);
  }
}

// ---- From list entry to host number ---------------------------------------------------------

struct HostCase {
  const char* name;
  std::u16string entry;  // text picked in the list
  int32_t position;
  std::string line;  // output line of a drawing run
};

/// The position of text in items; -1 when it is not there.
int32_t PositionOf(const std::vector<std::u16string>& items, const std::u16string& text) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) return static_cast<int32_t>(i);
  }
  return -1;
}

TEST_F(DialogModel, PickedColourBecomesTheHostColourOfADrawingRun) {
  const HostCase cases[] = {
      {"current", u"現在線色", 0, "lc5"},        {"pen 3", u"線色3", 3, "lc3"},
      {"auxiliary", u"補助線色", 9, "lc9"},      {"SXF black", u"SXF/黒色", 10, "lc101"},
      {"S dark grey", u"S/暗灰色", 25, "lc116"}, {"SXF-17", u"SXF-17", 26, "lc117"},
      {"SXF-256", u"SXF-256", 265, "lc356"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Row(1).CB1.ItemIndex = PositionOf(Row(1).CB1.Items, c.entry);
    dlg.GetTabData(1);
    EXPECT_EQ(Stored(1, 1).ColIdx, c.position);
    TJGdata jg;
    jg.CurCol = 5;
    jg.S_Init();
    jg.S_Col(Stored(1, 1).ColIdx, 1);
    EXPECT_EQ(QueueText(jg), c.line + "\n");
  }
}

TEST_F(DialogModel, PickedLineTypeBecomesTheHostLineTypeOfADrawingRun) {
  const HostCase cases[] = {
      {"current", u"現在線種", 0, "lt4"},       {"auxiliary", u"補助線種", 9, "lt9"},
      {"random 1", u"ランダム線1", 10, "lt11"}, {"double 4", u"倍長線種4", 18, "lt19"},
      {"SXF solid", u"SXF/実線", 19, "lt31"},   {"SXF-32", u"SXF-32", 50, "lt62"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Row(1).CB2.ItemIndex = PositionOf(Row(1).CB2.Items, c.entry);
    dlg.GetTabData(1);
    EXPECT_EQ(Stored(1, 1).LtpIdx, c.position);
    TJGdata jg;
    jg.CurLtp = 4;
    jg.S_Init();
    jg.S_Ltp(Stored(1, 1).LtpIdx, 1);
    EXPECT_EQ(QueueText(jg), c.line + "\n");
  }
}

TEST_F(DialogModel, NoSelectionDrawsInTheCurrentColourAndLineType) {
  Start("dialog_hand_edited.dat");  // set 3: row 1 colour and row 2 line type outside
  Row(1).CB3.Text = u"-1";          // in place of the file's width 40000, which OK refuses
  ASSERT_EQ(dlg.Button1Click(50, 50), TOkResult::Closed);
  TJGdata jg;
  jg.CurCol = 6;
  jg.CurLtp = 2;
  jg.S_Init();
  jg.S_Col(Stored(3, 1).ColIdx, 1);
  jg.S_Ltp(Stored(3, 2).LtpIdx, 1);
  EXPECT_EQ(QueueText(jg), "lc6\nlt2\n");
}

// ---- OK, Cancel, close -------------------------------------------------------------------

TEST_F(DialogModel, OkWithoutEditsCreatesTheSettingsFile) {
  Start();
  ASSERT_FALSE(std::filesystem::exists(Dat()));
  ASSERT_EQ(dlg.Button1Click(321, 77), TOkResult::Closed);
  const auto lines = SettingsLines(Dat());
  ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
  EXPECT_EQ(lines[0], "321");
  EXPECT_EQ(lines[1], "77");
  EXPECT_EQ(lines[2], "1");
  EXPECT_EQ(lines[SettingsIndex(1, FieldLine(61, 1))], "-1");
  EXPECT_EQ(form.JG, nullptr);
}

TEST_F(DialogModel, OkWithoutEditsRewritesAnExistingFile) {
  Start("dialog_hand_edited.dat");
  const std::string before = ReadBytes(Dat());
  // The file's width 40000 on the shown set cannot be saved as it shows; mended, OK saves.
  EXPECT_EQ(dlg.Button1Click(200, 100), TOkResult::Refused);
  EXPECT_EQ(ReadBytes(Dat()), before);
  Row(1).CB3.Text = u"50";
  ASSERT_EQ(dlg.Button1Click(200, 100), TOkResult::Closed);
  const auto lines = SettingsLines(Dat());
  ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
  EXPECT_NE(ReadBytes(Dat()), before);
  EXPECT_EQ(lines[2], "3");
  EXPECT_EQ(lines[SettingsIndex(3, 0)], "手摺 W=900");
  EXPECT_EQ(lines[SettingsIndex(3, FieldLine(11, 1))], "12.5");
  // Shown out of range, stored as the dialog reads the controls back.
  EXPECT_EQ(lines[SettingsIndex(3, FieldLine(41, 1))], "-1");
  EXPECT_EQ(lines[SettingsIndex(3, FieldLine(61, 1))], "50");
  // Sets never shown keep what the file held.
  EXPECT_EQ(lines[SettingsIndex(2, 0)], "set two");
  EXPECT_EQ(lines[SettingsIndex(2, FieldLine(11, 1))], "3");
}

// ---- The per-set batch files follow every OK ------------------------------------------------

// Once Tesuri wrote its batch files for the sets (tesuri-sets.bat), an edited comment left their
// titles behind and a set without rows kept files that drew nothing. Every OK that saves now
// brings them up to date; without such files OK writes none.
TEST_F(DialogModel, OkBringsThePerSetBatchFilesUpToDate) {
  Start("dialog_example.dat");
  ASSERT_EQ(dlg.Button1Click(50, 50), TOkResult::Closed);
  EXPECT_FALSE(SetBatchFilesExist(form.ExeDir)) << "OK wrote batch files nobody asked for";

  TForm1 second;
  StartForm(second, dir);
  ASSERT_TRUE(UpdateSetBatchFiles(second.ExeDir, second.LinTbl).failed.empty());
  ASSERT_TRUE(SetBatchFilesExist(second.ExeDir));
  TForm1Dialog again(second);
  again.DialogShow();
  again.Ctl.EditC = u"外壁 180";
  for (int r = 1; r <= LineRowCount; ++r) again.Ctl.Frame2[static_cast<size_t>(r)].CH1 = true;
  const int shown = again.Ctl.TabIndex + 1;
  ASSERT_EQ(again.Button1Click(50, 50), TOkResult::Closed);
  EXPECT_EQ(again.CloseNotice(), u"");
  for (const TSetBatchKind& kind : SetBatchKinds) {
    const std::filesystem::path file =
        dir.Path() / std::filesystem::path(SetBatchFileName(shown, kind));
    EXPECT_EQ(ReadBytes(file), SetBatchFileBytes(shown, u"外壁 180", kind));
  }
}

// A file that cannot be written (a folder under its name) leaves the settings saved, the dialog
// closed, and says so.
TEST_F(DialogModel, OkSaysWhichBatchFileCouldNotFollow) {
  Start("dialog_example.dat");
  ASSERT_TRUE(UpdateSetBatchFiles(form.ExeDir, form.LinTbl).failed.empty());
  const int shown = dlg.Ctl.TabIndex + 1;
  const std::u16string name = SetBatchFileName(shown, SetBatchKinds[0]);
  std::filesystem::remove(dir.Path() / std::filesystem::path(name));
  std::filesystem::create_directory(dir.Path() / std::filesystem::path(name));
  dlg.Ctl.EditC = u"新しい名前";
  for (int r = 1; r <= LineRowCount; ++r) Row(r).CH1 = true;
  ASSERT_EQ(dlg.Button1Click(50, 50), TOkResult::Closed);
  EXPECT_EQ(SettingsLines(Dat())[SettingsIndex(shown, 0)], "新しい名前");
  const std::string notice = Utf16ToUtf8(dlg.CloseNotice());
  EXPECT_EQ(notice.rfind("線セットの設定は保存しました。\n", 0), 0u) << notice;
  EXPECT_NE(notice.find(Utf16ToUtf8(name)), std::string::npos) << notice;
}

// The Windows dialog test makes the same edits with keys and expects the same bytes.
TEST_F(DialogModel, CommentAndTickThenOkWriteTheGoldenFile) {
  Start("dialog_example.dat");
  dlg.Ctl.EditC = u"Wine";
  Row(1).CH1 = !Row(1).CH1;
  ASSERT_EQ(dlg.Button1Click(50, 50), TOkResult::Closed);
  EXPECT_EQ(ReadBytes(Dat()),
            ReadBytes(std::filesystem::path(TEST_DATA_DIR) / "dialog_example_ok_edited.dat"));
}

TEST_F(DialogModel, OkStoresTheShownPageAndEveryPageLeft) {
  Start();
  dlg.SelectTab(2);
  Row(1).Edit1 = u"5";
  dlg.SelectTab(4);
  Row(2).CB3.Text = u"５０００";
  Row(2).Edit2 = u"1.5";
  ASSERT_EQ(dlg.Button1Click(10, 20), TOkResult::Closed);
  const auto lines = SettingsLines(Dat());
  ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
  EXPECT_EQ(lines[2], "5");
  EXPECT_EQ(lines[SettingsIndex(3, FieldLine(11, 1))], "5");
  EXPECT_EQ(lines[SettingsIndex(5, FieldLine(21, 2))], "1.5");
  EXPECT_EQ(lines[SettingsIndex(5, FieldLine(61, 2))], "5000");
}

TEST_F(DialogModel, CancelAndCloseLeaveTheFileByteForByte) {
  for (const bool viaCancel : {true, false}) {
    SCOPED_TRACE(viaCancel ? "Cancel" : "close box");
    TempDir scratch(viaCancel ? "tesuri-dialog-cancel" : "tesuri-dialog-close");
    TForm1 f;
    TForm1Dialog d(f);
    StartForm(f, scratch, "dialog_hand_edited.dat");
    const auto dat = scratch.Path() / "tesuri.dat";
    const std::string before = ReadBytes(dat);
    d.DialogShow();
    d.SelectTab(4);
    d.Ctl.Frame2[1].Edit1 = u"99";
    d.SelectTab(0);
    if (viaCancel) d.Button2Click();
    d.FormClose();
    EXPECT_EQ(ReadBytes(dat), before);
    EXPECT_EQ(f.JG, nullptr);
  }
}

// ---- Text that does not read ----------------------------------------------------------------

// Full-width digits were saved as 0, which drew the line on the base line.
TEST_F(DialogModel, FullWidthNumbersAreSavedAsTheyShow) {
  Start();
  Row(1).Edit1 = u"１５０";
  Row(1).Edit2 = u" １２．５\u3000";
  Row(2).Edit1 = u"\u221215";  // the minus sign of an input method
  Row(2).CB3.Text = u"５０";
  Row(3).CB3.Text = u"";
  ASSERT_EQ(dlg.Button1Click(10, 20), TOkResult::Closed);
  const auto lines = SettingsLines(Dat());
  ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
  EXPECT_EQ(lines[SettingsIndex(1, FieldLine(11, 1))], "150");
  EXPECT_EQ(lines[SettingsIndex(1, FieldLine(21, 1))], "12.5");
  EXPECT_EQ(lines[SettingsIndex(1, FieldLine(11, 2))], "-15");
  EXPECT_EQ(lines[SettingsIndex(1, FieldLine(61, 2))], "50");
  EXPECT_EQ(lines[SettingsIndex(1, FieldLine(61, 3))], "-1");
}

/// The text of a row's number box.
std::u16string& TextOf(TFrame2Data& f, TNumberBox box) {
  if (box == TNumberBox::Dist) return f.Edit1;
  return box == TNumberBox::Chamfer ? f.Edit2 : f.CB3.Text;
}

struct RefusedCase {
  const char* name;
  int32_t set;  // tab shown at OK is set 3
  int32_t row;
  TNumberBox box;
  std::u16string typed;
  std::u16string message;
};

const std::u16string kLengthHint =
    u"\n数字で入力してください（全角でもかまいません。例：150、-15、12.5）。";
const std::u16string kWidthHint =
    u"\n線幅は -1（現在の線幅）か、0～30000 の整数で入力してください。";
const std::u16string kOtherSet =
    u"\n作図に使われるのは、ＯＫを押したときに表示している線セットです。直したら、線セット③の"
    u"タブに戻ってからＯＫを押してください。";

// Text that was no number was saved as 0, a width out of range as -1, without a word.
TEST_F(DialogModel, OkWithATextThatDoesNotReadSavesNothingAndNamesTheBox) {
  const RefusedCase cases[] = {
      {"distance on the shown set", 3, 2, TNumberBox::Dist, u"150mm",
       u"線セット③の2行目の「間隔」に入力された「150mm」は数値として読めません。" + kLengthHint},
      {"chamfer on the shown set", 3, 10, TNumberBox::Chamfer, u"1,500",
       u"線セット③の10行目の「面取量」に入力された「1,500」は数値として読めません。" + kLengthHint},
      {"width on the shown set", 3, 4, TNumberBox::Width, u"2.5",
       u"線セット③の4行目の「線幅」に入力された「2.5」は線幅に使えません。" + kWidthHint},
      {"distance on another set", 7, 1, TNumberBox::Dist, u"ー15",
       u"線セット⑦の1行目の「間隔」に入力された「ー15」は数値として読めません。" + kLengthHint +
           kOtherSet},
      {"width on another set", 1, 9, TNumberBox::Width, u"abc",
       u"線セット①の9行目の「線幅」に入力された「abc」は数値として読めません。" + kWidthHint +
           kOtherSet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir scratch("tesuri-dialog-refused");
    TForm1 f;
    TForm1Dialog d(f);
    StartForm(f, scratch, "dialog_example.dat");
    const auto dat = scratch.Path() / "tesuri.dat";
    const std::string before = ReadBytes(dat);
    d.DialogShow();
    d.SelectTab(c.set - 1);
    TextOf(d.Ctl.Frame2[static_cast<size_t>(c.row)], c.box) = c.typed;
    d.SelectTab(2);
    d.Ctl.EditC = u"edited";
    EXPECT_EQ(d.Button1Click(300, 200), TOkResult::Refused);
    EXPECT_FALSE(f.OKflag);
    EXPECT_FALSE(d.Closed());
    EXPECT_NE(f.JG, nullptr);
    EXPECT_EQ(ReadBytes(dat), before);
    EXPECT_EQ(f.LinN, 1);
    ASSERT_TRUE(d.Refusal().has_value());
    EXPECT_EQ(d.Refusal()->place, (TBoxPlace{c.set, c.row, c.box}));
    EXPECT_EQ(d.Refusal()->message, c.message);
    // The box's set is shown, with the text as typed.
    EXPECT_EQ(d.Ctl.TabIndex, c.set - 1);
    EXPECT_EQ(TextOf(d.Ctl.Frame2[static_cast<size_t>(c.row)], c.box), c.typed);
    // The shown page was stored before the check.
    EXPECT_EQ(f.LinTbl[3].Comment, u"edited");
  }
}

TEST_F(DialogModel, OkNamesTheShownSetFirstThenTheSetsInOrder) {
  Start("dialog_example.dat");
  dlg.SelectTab(5);  // ⑥
  Row(4).Edit2 = u"x";
  dlg.SelectTab(1);  // ②
  Row(3).CB3.Text = u"x";
  Row(3).Edit2 = u"x";
  Row(8).Edit1 = u"x";
  dlg.SelectTab(3);  // ④
  Row(1).Edit1 = u"x";
  dlg.SelectTab(4);  // ⑤
  Row(2).CB3.Text = u"x";
  Row(9).Edit1 = u"x";
  const TBoxPlace order[] = {{5, 2, TNumberBox::Width},   {5, 9, TNumberBox::Dist},
                             {2, 3, TNumberBox::Chamfer}, {2, 3, TNumberBox::Width},
                             {2, 8, TNumberBox::Dist},    {4, 1, TNumberBox::Dist},
                             {6, 4, TNumberBox::Chamfer}};
  for (const TBoxPlace& want : order) {
    SCOPED_TRACE(std::to_string(want.set) + " " + std::to_string(want.row));
    ASSERT_EQ(dlg.Button1Click(1, 2), TOkResult::Refused);
    ASSERT_TRUE(dlg.Refusal().has_value());
    EXPECT_EQ(dlg.Refusal()->place, want);
    EXPECT_EQ(dlg.Ctl.TabIndex, want.set - 1);
    // Mended where it was named; the next OK names the next box.
    TextOf(Row(want.row), want.box) = u"1";
  }
  ASSERT_EQ(dlg.Button1Click(1, 2), TOkResult::Closed);
  EXPECT_FALSE(dlg.Refusal().has_value());
  EXPECT_TRUE(dlg.RefusedTexts().empty());
  // The set shown at the last OK, where the last box was mended, is the one selected.
  EXPECT_EQ(form.LinN, 6);
  EXPECT_EQ(Stored(2, 3).LineWid, 1);
  EXPECT_EQ(Stored(6, 4).Chamfer, 1.0);
}

TEST_F(DialogModel, TypedTextIsKeptAcrossTabMovesUntilItReads) {
  Start("dialog_example.dat");  // set 1 row 1: distance 60, width -1
  Row(1).Edit1 = u"150mm";
  Row(1).CB3.Text = u"40000";
  dlg.StepTab(1);
  EXPECT_EQ(Row(1).Edit1, u"0");
  EXPECT_EQ(Stored(1, 1).Dist, 60.0);
  EXPECT_EQ(Stored(1, 1).LineWid, -1);
  dlg.StepTab(-1);
  EXPECT_EQ(Row(1).Edit1, u"150mm");
  EXPECT_EQ(Row(1).CB3.Text, u"40000");
  // Left as it is, it stays; mended, it is stored and forgotten.
  dlg.SelectTab(5);
  dlg.SelectTab(0);
  EXPECT_EQ(Row(1).Edit1, u"150mm");
  Row(1).Edit1 = u"１５０";
  dlg.SelectTab(5);
  EXPECT_EQ(Stored(1, 1).Dist, 150.0);
  EXPECT_EQ(dlg.RefusedTexts().size(), 1u);
  dlg.SelectTab(0);
  EXPECT_EQ(Row(1).Edit1, u"150");
  EXPECT_EQ(Row(1).CB3.Text, u"40000");
}

TEST_F(DialogModel, CancelAfterARefusedOkForgetsTheTextsAndLeavesTheFile) {
  Start("dialog_example.dat");
  const std::string before = ReadBytes(Dat());
  Row(1).Edit1 = u"abc";
  dlg.StepTab(1);
  Row(2).CB3.Text = u"40000";
  ASSERT_EQ(dlg.Button1Click(1, 2), TOkResult::Refused);
  dlg.Button2Click();
  EXPECT_TRUE(dlg.RefusedTexts().empty());
  EXPECT_FALSE(dlg.Refusal().has_value());
  dlg.FormClose();
  EXPECT_TRUE(dlg.Closed());
  EXPECT_EQ(ReadBytes(Dat()), before);
}

// ---- Line breaks in the comment ------------------------------------------------------------

struct CommentCase {
  const char* name;
  std::u16string typed;
  std::u16string stored;
};

// A comment pasted with a line break shifted every later line of the settings file; each break
// is stored as a blank.
TEST_F(DialogModel, LineBreaksInACommentAreStoredAsBlanks) {
  const CommentCase cases[] = {
      {"CR LF", u"外周\r\n手摺", u"外周 手摺"},
      {"LF", u"a\nb", u"a b"},
      {"CR", u"a\rb", u"a b"},
      {"LF CR", u"a\n\rb", u"a  b"},
      {"two CR LF", u"a\r\n\r\nb", u"a  b"},
      {"leading and trailing", u"\r\nab\n", u" ab "},
      {"only breaks", u"\r\r\n\n", u"   "},
      {"none", u"W=900\t手摺", u"W=900\t手摺"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dlg.Ctl.EditC = c.typed;
    dlg.GetTabData(1);
    EXPECT_EQ(form.LinTbl[1].Comment, c.stored);
    EXPECT_EQ(OneLineText(c.typed), c.stored);
  }
}

TEST_F(DialogModel, CommentWithLineBreaksKeepsEveryLaterLineInPlace) {
  Start();
  dlg.SelectTab(19);
  Row(10).CB3.Text = u"5000";  // the file's last line
  dlg.SelectTab(1);
  dlg.Ctl.EditC = u"second";
  dlg.SelectTab(0);
  dlg.Ctl.EditC = u"外周\r\n手摺\r\n";  // pasted with its line ends
  Row(1).CH1 = true;
  ASSERT_EQ(dlg.Button1Click(50, 50), TOkResult::Closed);
  EXPECT_EQ(SettingsLines(Dat()).size(), static_cast<size_t>(DatLineCount));
  TForm1 again;
  again.DatFile = Dat().u16string();
  again.OpenDatFile();
  EXPECT_EQ(again.LinTbl[1].Comment, u"外周 手摺 ");
  EXPECT_TRUE(again.LinTbl[1].pa[1].DrawF);
  EXPECT_EQ(again.LinTbl[2].Comment, u"second");
  EXPECT_EQ(again.LinTbl[20].pa[10].LineWid, 5000);
}

// A comment put into the sets by other means is saved as one line as well.
TEST_F(DialogModel, SaveWritesACommentWithBreaksAsOneLine) {
  Start();
  form.LinTbl[4].Comment = u"a\rb\nc";
  ASSERT_EQ(dlg.Button1Click(50, 50), TOkResult::Closed);
  const auto lines = SettingsLines(Dat());
  ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
  EXPECT_EQ(lines[SettingsIndex(4, 0)], "a b c");
  EXPECT_EQ(lines[SettingsIndex(5, 0)], "");
}

// ---- A save that fails ----------------------------------------------------------------------

struct SaveFailureCase {
  const char* name;
  /// Makes the settings file unwritable; returns the path the form saves to.
  std::filesystem::path (*spoil)(const std::filesystem::path& dat);
  /// Makes it writable again.
  void (*mend)(const std::filesystem::path& dat);
  std::u16string reason;
};

const SaveFailureCase kSaveFailures[] = {
    {"read-only file",
     [](const std::filesystem::path& dat) {
       std::filesystem::permissions(dat, std::filesystem::perms::owner_read);
       return dat;
     },
     [](const std::filesystem::path& dat) {
       std::filesystem::permissions(dat, std::filesystem::perms::owner_write,
                                    std::filesystem::perm_options::add);
     },
     u"ファイルかフォルダーが読み取り専用か、書き込みが許可されていません。"},
    {"folder of that name",
     [](const std::filesystem::path& dat) {
       std::filesystem::remove(dat);
       std::filesystem::create_directory(dat);
       return dat;
     },
     [](const std::filesystem::path& dat) { std::filesystem::remove(dat); },
     u"同じ名前のフォルダーなど、ファイルでないものがあります。"},
    {"missing folder",
     [](const std::filesystem::path& dat) { return dat.parent_path() / "gone" / "tesuri.dat"; },
     [](const std::filesystem::path& dat) { std::filesystem::create_directory(dat.parent_path()); },
     u"ファイルに書き込めませんでした（フォルダーが見つからない、ほかのプログラムが使用中など）"
     u"。"},
};

/// The message for a failed save of file for the given reason.
std::u16string WantMessage(const std::u16string& file, const std::u16string& reason) {
  return u"設定を保存できませんでした。\nファイル：" + file + u"\n理由：" + reason +
         u"\n設定ファイルは元のままです。原因を取り除いてからもう一度「ＯＫ」を押すか、"
         u"「キャンセル」で編集を破棄してください。";
}

// A failed save closed the dialog as if all was saved, and the edits were lost.
TEST_F(DialogModel, FailedSaveKeepsTheDialogOpenUntilOkSucceeds) {
  for (const auto& c : kSaveFailures) {
    SCOPED_TRACE(c.name);
    TempDir scratch("tesuri-dialog-save");
    TForm1 f;
    TForm1Dialog d(f);
    StartForm(f, scratch, "dialog_hand_edited.dat");
    const std::filesystem::path stored = scratch.Path() / "tesuri.dat";
    const std::string before = ReadBytes(stored);
    const std::filesystem::path dat = c.spoil(stored);
    f.DatFile = dat.u16string();
    // What lay at the settings file's place before the save: a folder stays a folder.
    const auto unchanged = [&] {
      return std::filesystem::is_directory(stored) || ReadBytes(stored) == before;
    };
    d.DialogShow();
    d.Ctl.EditC = u"edited";
    d.Ctl.Frame2[1].CB3.Text = u"-1";  // in place of the file's width 40000, which OK refuses
    EXPECT_EQ(d.Button1Click(300, 200), TOkResult::SaveFailed);
    EXPECT_EQ(d.SaveError(), WantMessage(f.DatFile, c.reason));
    EXPECT_FALSE(d.Closed());
    EXPECT_FALSE(f.OKflag);
    EXPECT_NE(f.JG, nullptr);
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(d.Ctl.EditC, u"edited");
    // Mended, OK again saves the edits and closes.
    c.mend(dat);
    EXPECT_EQ(d.Button1Click(310, 210), TOkResult::Closed);
    EXPECT_EQ(d.SaveError(), u"");
    EXPECT_TRUE(d.Closed());
    EXPECT_EQ(f.JG, nullptr);
    const auto lines = SettingsLines(dat);
    ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
    EXPECT_EQ(lines[0], "310");
    EXPECT_EQ(lines[SettingsIndex(3, 0)], "edited");
  }
}

TEST_F(DialogModel, CancelAfterAFailedSaveClosesAndLeavesTheFile) {
  Start("dialog_hand_edited.dat");
  const std::string before = ReadBytes(Dat());
  std::filesystem::permissions(Dat(), std::filesystem::perms::owner_read);
  dlg.Ctl.EditC = u"edited";
  Row(1).CB3.Text = u"-1";  // in place of the file's width 40000, which OK refuses
  ASSERT_EQ(dlg.Button1Click(300, 200), TOkResult::SaveFailed);
  dlg.Button2Click();
  dlg.FormClose();
  EXPECT_TRUE(dlg.Closed());
  EXPECT_EQ(dlg.SaveError(), u"");
  EXPECT_EQ(form.JG, nullptr);
  std::filesystem::permissions(Dat(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(ReadBytes(Dat()), before);
}

TEST(SaveFailureMessage, NamesTheFileAndTheReason) {
  const std::u16string file = u"C:\\作図 ツール\\tesuri.dat";
  const std::pair<Platform::ReplaceFailure, std::u16string> cases[] = {
      {Platform::ReplaceFailure::ReadOnly,
       u"ファイルかフォルダーが読み取り専用か、書き込みが許可されていません。"},
      {Platform::ReplaceFailure::NoRoom, u"ディスクの空き容量が足りません。"},
      {Platform::ReplaceFailure::NotAFile,
       u"同じ名前のフォルダーなど、ファイルでないものがあります。"},
      {Platform::ReplaceFailure::Other,
       u"ファイルに書き込めませんでした（フォルダーが見つからない、ほかのプログラムが使用中など）"
       u"。"},
  };
  for (const auto& [why, reason] : cases) {
    SCOPED_TRACE(static_cast<int>(why));
    EXPECT_EQ(SaveFailureMessage(file, why), WantMessage(file, reason));
  }
}

// OK was two steps, and closing saved whenever OKflag was left set; OK now saves itself, and
// closing, with Cancel or without, saves nothing whatever OKflag holds.
TEST_F(DialogModel, CancelAndCloseNeverSave) {
  for (const bool viaCancel : {true, false}) {
    SCOPED_TRACE(viaCancel ? "Cancel" : "close box");
    TempDir scratch("tesuri-dialog-never");
    TForm1 f;
    TForm1Dialog d(f);
    StartForm(f, scratch);
    d.DialogShow();
    f.OKflag = true;
    if (viaCancel) d.Button2Click();
    d.FormClose();
    EXPECT_TRUE(d.Closed());
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "tesuri.dat"));
  }
}

TEST_F(DialogModel, OnlyTheFirstCloseCounts) {
  Start();
  ASSERT_EQ(dlg.Button1Click(40, 50), TOkResult::Closed);
  ASSERT_TRUE(dlg.Closed());
  std::filesystem::remove(Dat());
  EXPECT_EQ(dlg.Button1Click(60, 70), TOkResult::Closed);
  dlg.FormClose();
  EXPECT_FALSE(std::filesystem::exists(Dat()));
  EXPECT_EQ(form.Fmx, 40);
}

}  // namespace
