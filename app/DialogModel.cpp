// The dialog's transfers between its controls and the line sets, its tab protocol, and OK,
// Cancel and close.
#include "DialogModel.h"

#include <utility>

#include "Number.h"

namespace {

bool IsSetNumber(int32_t n) { return n >= 1 && n <= LineSetCount; }

/// Runs f; an exception (only running out of memory can raise one) ends it quietly.
template <class F>
void Quietly(F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (...) {
  }
}

/// The width a row stores for the text of the width box.
int32_t WidthOf(const std::u16string& text) {
  const int32_t wid = TextToInt(text);
  return (wid < MinLineWid || wid > MaxLineWid) ? -1 : wid;
}

}  // namespace

void TForm1Dialog::DialogShow() {
  Quietly([&] {
    for (int32_t r = 1; r <= LineRowCount; ++r) Ctl.Frame2[static_cast<size_t>(r)].DataInit();
    // Chosen by the program, so no tab event: nothing of the page is stored first.
    Ctl.TabIndex = IsSetNumber(Form.LinN) ? Form.LinN - 1 : 0;
    SetTabData(Ctl.TabIndex + 1);
  });
}

void TForm1Dialog::ReadRow(const TFrame2Data& f, TLineRow& row) const {
  row.DrawF = f.CH1;
  row.Dist = TextToFloat(f.Edit1);
  row.Chamfer = TextToFloat(f.Edit2);
  row.ZusunF = f.CH2;
  row.ColIdx = f.CB1.ItemIndex;
  row.LtpIdx = f.CB2.ItemIndex;
  row.LineWid = WidthOf(f.CB3.Text);
}

void TForm1Dialog::ShowRow(const TLineRow& row, TFrame2Data& f) const {
  f.CH1 = row.DrawF;
  f.Edit1 = FloatToText(row.Dist);
  f.Edit2 = FloatToText(row.Chamfer);
  f.CH2 = row.ZusunF;
  SelectListPosition(f.CB1, row.ColIdx);
  SelectListPosition(f.CB2, row.LtpIdx);
  f.CB3.Text = IntToText(row.LineWid);
}

void TForm1Dialog::GetTabData(int32_t n) {
  if (!IsSetNumber(n)) return;
  Quietly([&] {
    // Built aside and moved in, so the set is either left as it was or fully replaced.
    TLineTable set = Form.LinTbl[static_cast<size_t>(n)];
    // A comment pasted with line breaks stays one line.
    set.Comment = OneLineText(Ctl.EditC);
    for (size_t r = 1; r <= static_cast<size_t>(LineRowCount); ++r)
      ReadRow(Ctl.Frame2[r], set.pa[r]);
    Form.LinTbl[static_cast<size_t>(n)] = std::move(set);
  });
}

void TForm1Dialog::SetTabData(int32_t n) {
  if (!IsSetNumber(n)) return;
  Quietly([&] {
    const TLineTable& set = Form.LinTbl[static_cast<size_t>(n)];
    Ctl.EditC = set.Comment;
    for (size_t r = 1; r <= static_cast<size_t>(LineRowCount); ++r)
      ShowRow(set.pa[r], Ctl.Frame2[r]);
  });
}

void TForm1Dialog::TabControl1Changing() { GetTabData(Ctl.TabIndex + 1); }

void TForm1Dialog::TabControl1Change() { SetTabData(Ctl.TabIndex + 1); }

void TForm1Dialog::SelectTab(int32_t index) {
  if (index < 0 || index >= LineSetCount) return;
  TabControl1Changing();
  Ctl.TabIndex = index;
  TabControl1Change();
}

void TForm1Dialog::StepTab(int32_t step) {
  // In 64 bits, so that no step or stray index can overflow.
  const int64_t count = LineSetCount;
  const int64_t next = ((int64_t{Ctl.TabIndex} + step) % count + count) % count;
  SelectTab(static_cast<int32_t>(next));
}

void TForm1Dialog::Button1Click() {
  Form.LinN = Ctl.TabIndex + 1;
  GetTabData(Form.LinN);
  Form.OKflag = true;
}

void TForm1Dialog::Button2Click() { Form.OKflag = false; }

bool TForm1Dialog::FormClose(int32_t left, int32_t top) {
  if (closed_) return true;
  saveError_.clear();
  if (Form.OKflag) {
    Form.Fmx = left;
    Form.Fmy = top;
    Platform::ReplaceFailure why = Platform::ReplaceFailure::None;
    if (!Form.SaveDatFile(&why)) {
      // The file is as it was; the edits are still in the dialog, to be saved again or dropped.
      Form.OKflag = false;
      Quietly([&] { saveError_ = SaveFailureMessage(Form.DatFile, why); });
      return false;
    }
  }
  closed_ = true;
  Form.JG.reset();
  return true;
}

std::u16string SaveFailureMessage(std::u16string_view file, Platform::ReplaceFailure why) {
  std::u16string reason;
  switch (why) {
    case Platform::ReplaceFailure::ReadOnly:
      reason = u"ファイルかフォルダーが読み取り専用か、書き込みが許可されていません。";
      break;
    case Platform::ReplaceFailure::NoRoom:
      reason = u"ディスクの空き容量が足りません。";
      break;
    case Platform::ReplaceFailure::NotAFile:
      reason = u"同じ名前のフォルダーなど、ファイルでないものがあります。";
      break;
    default:
      reason =
          u"ファイルに書き込めませんでした（フォルダーが見つからない、ほかのプログラムが使用中"
          u"など）。";
      break;
  }
  std::u16string message = u"設定を保存できませんでした。\nファイル：";
  message += file;
  message += u"\n理由：";
  message += reason;
  message +=
      u"\n設定ファイルは元のままです。原因を取り除いてからもう一度「ＯＫ」を押すか、"
      u"「キャンセル」で編集を破棄してください。";
  return message;
}
