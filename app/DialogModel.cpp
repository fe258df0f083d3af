// The dialog's transfers between its controls and the line sets, its tab protocol, and OK,
// Cancel and close.
#include "DialogModel.h"

#include <utility>

#include "Number.h"
#include "SetBatchMessages.h"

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

}  // namespace

void TForm1Dialog::DialogShow() {
  Quietly([&] {
    for (int32_t r = 1; r <= LineRowCount; ++r) Ctl.Frame2[static_cast<size_t>(r)].DataInit();
    // Chosen by the program, so no tab event: nothing of the page is stored first.
    Ctl.TabIndex = IsSetNumber(Form.LinN) ? Form.LinN - 1 : 0;
    SetTabData(Ctl.TabIndex + 1);
  });
}

void TForm1Dialog::ReadRow(int32_t set, int32_t r, const TFrame2Data& f, TLineRow& row,
                           TRefusedTexts& refused) {
  // A box that reads stores its value; one that does not leaves the value and keeps its text, to
  // be shown with the set and named at OK.
  const auto box = [&](TNumberBox which, const std::u16string& typed, auto value, auto& field) {
    const TBoxPlace place{set, r, which};
    if (value) {
      field = *value;
      refused.erase(place);
    } else {
      refused[place] = typed;
    }
  };
  row.DrawF = f.CH1;
  box(TNumberBox::Dist, f.Edit1, ReadLengthBox(f.Edit1), row.Dist);
  box(TNumberBox::Chamfer, f.Edit2, ReadLengthBox(f.Edit2), row.Chamfer);
  row.ZusunF = f.CH2;
  row.ColIdx = f.CB1.ItemIndex;
  row.LtpIdx = f.CB2.ItemIndex;
  box(TNumberBox::Width, f.CB3.Text, ReadWidthBox(f.CB3.Text), row.LineWid);
}

void TForm1Dialog::ShowRow(int32_t set, int32_t r, const TLineRow& row, TFrame2Data& f) const {
  // The remembered text of the box, or the stored value's text.
  const auto shown = [&](TNumberBox box, std::u16string stored) {
    const auto it = refused_.find({set, r, box});
    return it != refused_.end() ? it->second : stored;
  };
  f.CH1 = row.DrawF;
  f.Edit1 = shown(TNumberBox::Dist, FloatToText(row.Dist));
  f.Edit2 = shown(TNumberBox::Chamfer, FloatToText(row.Chamfer));
  f.CH2 = row.ZusunF;
  SelectListPosition(f.CB1, row.ColIdx);
  SelectListPosition(f.CB2, row.LtpIdx);
  f.CB3.Text = shown(TNumberBox::Width, IntToText(row.LineWid));
}

void TForm1Dialog::GetTabData(int32_t n) {
  if (!IsSetNumber(n)) return;
  Quietly([&] {
    // Built aside and moved in, so the set and the remembered texts are either left as they
    // were or fully replaced.
    TLineTable set = Form.LinTbl[static_cast<size_t>(n)];
    TRefusedTexts refused = refused_;
    // A comment pasted with line breaks stays one line.
    set.Comment = OneLineText(Ctl.EditC);
    for (int32_t r = 1; r <= LineRowCount; ++r) {
      const auto k = static_cast<size_t>(r);
      ReadRow(n, r, Ctl.Frame2[k], set.pa[k], refused);
    }
    Form.LinTbl[static_cast<size_t>(n)] = std::move(set);
    refused_ = std::move(refused);
  });
}

void TForm1Dialog::SetTabData(int32_t n) {
  if (!IsSetNumber(n)) return;
  Quietly([&] {
    const TLineTable& set = Form.LinTbl[static_cast<size_t>(n)];
    Ctl.EditC = set.Comment;
    for (int32_t r = 1; r <= LineRowCount; ++r) {
      const auto k = static_cast<size_t>(r);
      ShowRow(n, r, set.pa[k], Ctl.Frame2[k]);
    }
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

std::optional<TBoxPlace> TForm1Dialog::FirstRefusedBox() const {
  if (refused_.empty()) return std::nullopt;
  // The map is ordered by set, row and box; the shown set comes first.
  const TBoxPlace shownStart{Ctl.TabIndex + 1, 0, TNumberBox::Dist};
  const auto onShown = refused_.lower_bound(shownStart);
  if (onShown != refused_.end() && onShown->first.set == shownStart.set) return onShown->first;
  return refused_.begin()->first;
}

bool TForm1Dialog::RefuseFirstBox(int32_t shown) {
  const std::optional<TBoxPlace> first = FirstRefusedBox();
  if (!first) return false;
  Quietly([&] {
    refusal_ = TBoxRefusal{*first, RefusedBoxMessage(*first, refused_.at(*first), shown)};
  });
  // Shown by the program, as at the start: the page just stored needs no tab event.
  Ctl.TabIndex = first->set - 1;
  SetTabData(first->set);
  return true;
}

bool TForm1Dialog::Save(int32_t left, int32_t top) {
  Form.Fmx = left;
  Form.Fmy = top;
  Platform::ReplaceFailure why = Platform::ReplaceFailure::None;
  if (Form.SaveDatFile(&why)) return true;
  // The file is as it was; the edits are still in the dialog, to be saved again or dropped.
  Quietly([&] { saveError_ = SaveFailureMessage(Form.DatFile, why); });
  return false;
}

TOkResult TForm1Dialog::Button1Click(int32_t left, int32_t top) {
  if (closed_) return TOkResult::Closed;
  refusal_.reset();
  saveError_.clear();
  closeNotice_.clear();
  Form.OKflag = false;
  const int32_t shown = Ctl.TabIndex + 1;
  GetTabData(shown);
  if (RefuseFirstBox(shown)) return TOkResult::Refused;
  Form.LinN = shown;
  if (!Save(left, top)) return TOkResult::SaveFailed;
  // The batch files the drafter picks a wall type by follow the sets they were written for.
  const std::optional<TSetBatchResult> batches = Form.RefreshSetBatchFiles();
  if (batches && !batches->failed.empty()) {
    closeNotice_ = u"線セットの設定は保存しました。\n" + SetBatchReport(*batches);
  }
  Form.OKflag = true;
  FormClose();
  return TOkResult::Closed;
}

void TForm1Dialog::Button2Click() {
  Form.OKflag = false;
  refused_.clear();
  refusal_.reset();
  saveError_.clear();
}

void TForm1Dialog::FormClose() {
  if (closed_) return;
  closed_ = true;
  Form.JG.reset();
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
