// TFrame2's widgets: construction, the compact look of its lists, the mirror of its data, the
// bindings that copy each user change into that data, and a left number box shown as saved.
#include "RowEditor.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionComplex>

#include "QtLayout.h"
#include "QtText.h"

namespace {

namespace Layout = DialogLayout;

/// Rows a list shows when it opens; longer lists scroll.
constexpr int ListRows = 16;
/// A combo box's frame, its drop-down button, and the gap between the text field and the
/// button's separator line, in pixels.
constexpr int ComboFrame = 2;
constexpr int ComboButtonWidth = 13;
constexpr int ComboSeparatorGap = 1;

/// The application's style with narrower combo boxes: the toolkit's own margins and its
/// 19-pixel button leave too little of a 97-pixel box for a six-character line-type name, and
/// it opens a list without a typing field as a menu as tall as the screen. Here the text field
/// reaches from the frame to the button, and every list opens as a scrolling list.
class TCompactComboStyle : public QProxyStyle {
 public:
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override {
    const bool field = sub == SC_ComboBoxEditField;
    if (control != CC_ComboBox || (!field && sub != SC_ComboBoxArrow)) {
      return QProxyStyle::subControlRect(control, option, sub, widget);
    }
    // Worked out left to right, then mirrored for a right-to-left layout.
    const QRect box = option->rect;
    const int buttonLeft = box.right() + 1 - ComboButtonWidth;
    const QRect place = field ? QRect(box.left() + ComboFrame, box.top() + ComboFrame,
                                      buttonLeft - ComboSeparatorGap - box.left() - ComboFrame,
                                      box.height() - 2 * ComboFrame)
                              : QRect(buttonLeft, box.top(), ComboButtonWidth, box.height());
    return visualRect(option->direction, box, place);
  }

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

/// The row editor's values are numbers and list choices: no input method for them.
void InputMethodOff(QWidget* w) {
  w->setAttribute(Qt::WA_InputMethodEnabled, false);
  w->setInputMethodHints(Qt::ImhLatinOnly);
}

QCheckBox* NewCheck(QWidget* parent, const char* name, Layout::Place place) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(ToQRect(place));
  return box;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, Layout::Place place) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(ToQRect(place));
  InputMethodOff(edit);
  return edit;
}

QComboBox* NewCombo(QWidget* parent, const char* name, Layout::Place place, bool typing) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setGeometry(ToQRect(place));
  combo->setEditable(typing);
  // A typed width stays typed text; it never becomes a new suggestion, and it is never completed
  // to one ("5" to "50"), since the box is to save what it shows.
  combo->setInsertPolicy(QComboBox::NoInsert);
  if (typing) combo->setCompleter(nullptr);
  combo->setMaxVisibleItems(ListRows);
  InputMethodOff(combo);
  if (combo->lineEdit() != nullptr) InputMethodOff(combo->lineEdit());
  return combo;
}

/// Lets the list of combo open wide enough for its widest entry beside the scroll bar; the
/// box itself keeps its size.
void FitListWidth(QComboBox* combo) {
  QAbstractItemView* view = combo->view();
  const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
  view->setMinimumWidth(view->sizeHintForColumn(0) + scrollBar + 2 * view->frameWidth());
}

}  // namespace

TFrame2::TFrame2(TFrame2Data& data, int row, QWidget* parent) : QWidget(parent), data_(data) {
  setObjectName(QStringLiteral("Frame2") + QString::number(row));
  setFixedSize(Layout::RowFrame(row).width, Layout::RowFrame(row).height);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(Layout::RowColour));
  setPalette(pal);
  setAutoFillBackground(true);
  Build();
  LoadLists();
  Refresh();
  Bind();
}

void TFrame2::Build() {
  CH1_ = NewCheck(this, "CH1", Layout::CH1);
  Edit1_ = NewEdit(this, "Edit1", Layout::Edit1);
  Edit2_ = NewEdit(this, "Edit2", Layout::Edit2);
  CH2_ = NewCheck(this, "CH2", Layout::CH2);
  CB1_ = NewCombo(this, "CB1", Layout::CB1, false);
  CB2_ = NewCombo(this, "CB2", Layout::CB2, false);
  CB3_ = NewCombo(this, "CB3", Layout::CB3, true);
  // Made after the lists, so that it outlives them among the frame's children.
  auto* style = new TCompactComboStyle;
  style->setParent(this);
  for (QComboBox* combo : {CB1_, CB2_, CB3_}) combo->setStyle(style);
}

void TFrame2::Bind() {
  connect(CH1_, &QCheckBox::toggled, this, [this](bool on) { data_.CH1 = on; });
  connect(Edit1_, &QLineEdit::textChanged, this,
          [this](const QString& s) { data_.Edit1 = FromQ(s); });
  connect(Edit2_, &QLineEdit::textChanged, this,
          [this](const QString& s) { data_.Edit2 = FromQ(s); });
  connect(CH2_, &QCheckBox::toggled, this, [this](bool on) { data_.CH2 = on; });
  connect(CB1_, &QComboBox::currentIndexChanged, this, [this](int i) { data_.CB1.ItemIndex = i; });
  connect(CB2_, &QComboBox::currentIndexChanged, this, [this](int i) { data_.CB2.ItemIndex = i; });
  // Typing and picking a suggestion both change the field's text.
  connect(CB3_, &QComboBox::editTextChanged, this,
          [this](const QString& s) { data_.CB3.Text = FromQ(s); });
  // Enter, or the cursor leaving a box: the box shows the number it saves.
  connect(Edit1_, &QLineEdit::editingFinished, this, [this] { BoxLeft(TNumberBox::Dist); });
  connect(Edit2_, &QLineEdit::editingFinished, this, [this] { BoxLeft(TNumberBox::Chamfer); });
  connect(CB3_->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { BoxLeft(TNumberBox::Width); });
}

void TFrame2::LoadLists() {
  const QSignalBlocker b1(CB1_), b2(CB2_), b3(CB3_);
  CB1_->clear();
  CB1_->addItems(ToQList(data_.CB1.Items));
  CB2_->clear();
  CB2_->addItems(ToQList(data_.CB2.Items));
  CB3_->clear();
  CB3_->addItems(ToQList(data_.CB3.Items));
  for (QComboBox* combo : {CB1_, CB2_, CB3_}) FitListWidth(combo);
}

void TFrame2::Refresh() {
  const QSignalBlocker b1(CH1_), b2(Edit1_), b3(Edit2_), b4(CH2_), b5(CB1_), b6(CB2_), b7(CB3_);
  CH1_->setChecked(data_.CH1);
  ShowText(Edit1_, data_.Edit1);
  ShowText(Edit2_, data_.Edit2);
  CH2_->setChecked(data_.CH2);
  CB1_->setCurrentIndex(data_.CB1.ItemIndex);
  CB2_->setCurrentIndex(data_.CB2.ItemIndex);
  ShowText(CB3_->lineEdit(), data_.CB3.Text);
}

QList<QWidget*> TFrame2::KeyboardOrder() const {
  return {CH1_, Edit1_, Edit2_, CH2_, CB1_, CB2_, CB3_};
}

QLineEdit* TFrame2::EditOf(TNumberBox box) const {
  if (box == TNumberBox::Dist) return Edit1_;
  return box == TNumberBox::Chamfer ? Edit2_ : CB3_->lineEdit();
}

void TFrame2::TakeShownTexts() {
  data_.Edit1 = FromQ(Edit1_->text());
  data_.Edit2 = FromQ(Edit2_->text());
  data_.CB3.Text = FromQ(CB3_->lineEdit()->text());
}

void TFrame2::BoxLeft(TNumberBox box) {
  QLineEdit* edit = EditOf(box);
  const std::u16string shown = FromQ(edit->text());
  data_.TypedText(box) = shown;
  data_.BoxLeft(box);
  // Written only when it changes; the change it reports copies the same text into the data.
  if (data_.TypedText(box) != shown) ShowText(edit, data_.TypedText(box));
}

void TFrame2::FocusBox(TNumberBox box) {
  QLineEdit* edit = EditOf(box);
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}
