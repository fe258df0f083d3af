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
    set.Comment = Ctl.EditC;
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
  if (!IsSetNumber(index + 1)) return;
  TabControl1Changing();
  Ctl.TabIndex = index;
  TabControl1Change();
}

void TForm1Dialog::Button1Click() {
  Form.LinN = Ctl.TabIndex + 1;
  GetTabData(Form.LinN);
  Form.OKflag = true;
}

void TForm1Dialog::Button2Click() { Form.OKflag = false; }

void TForm1Dialog::FormClose(int32_t left, int32_t top) {
  if (closed_) return;
  closed_ = true;
  if (Form.OKflag) {
    Form.Fmx = left;
    Form.Fmy = top;
    // A failed save is silent: the previous settings file stays as it was.
    static_cast<void>(Form.SaveDatFile());
  }
  Form.JG.reset();
}
