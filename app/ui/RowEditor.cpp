// TFrame2's widgets: construction, the mirror of its data, and the bindings that copy each
// user change into that data.
#include "RowEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include "QtText.h"

namespace {

/// Width and height of a row editor, in pixels.
constexpr int FrameWidth = 405;
constexpr int FrameHeight = 24;

/// The row editor's values are numbers and list choices: no input method for them.
void InputMethodOff(QWidget* w) {
  w->setAttribute(Qt::WA_InputMethodEnabled, false);
  w->setInputMethodHints(Qt::ImhLatinOnly);
}

QCheckBox* NewCheck(QWidget* parent, const char* name, int left) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(left, 4, 17, 17);
  return box;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, int left) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(left, 0, 49, 24);
  InputMethodOff(edit);
  return edit;
}

QComboBox* NewCombo(QWidget* parent, const char* name, int left, int width, bool typing) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setGeometry(left, 0, width, 24);
  combo->setEditable(typing);
  // A typed width stays typed text; it never becomes a new suggestion.
  combo->setInsertPolicy(QComboBox::NoInsert);
  InputMethodOff(combo);
  if (combo->lineEdit() != nullptr) InputMethodOff(combo->lineEdit());
  return combo;
}

}  // namespace

TFrame2::TFrame2(TFrame2Data& data, int row, QWidget* parent) : QWidget(parent), data_(data) {
  setObjectName(QStringLiteral("Frame2") + QString::number(row));
  setFixedSize(FrameWidth, FrameHeight);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);
  Build();
  LoadLists();
  Refresh();
  Bind();
}

void TFrame2::Build() {
  CH1_ = NewCheck(this, "CH1", 0);
  Edit1_ = NewEdit(this, "Edit1", 16);
  Edit2_ = NewEdit(this, "Edit2", 68);
  CH2_ = NewCheck(this, "CH2", 120);
  CB1_ = NewCombo(this, "CB1", 136, 88, false);
  CB2_ = NewCombo(this, "CB2", 230, 97, false);
  CB3_ = NewCombo(this, "CB3", 333, 68, true);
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
}

void TFrame2::LoadLists() {
  const QSignalBlocker b1(CB1_), b2(CB2_), b3(CB3_);
  CB1_->clear();
  CB1_->addItems(ToQList(data_.CB1.Items));
  CB2_->clear();
  CB2_->addItems(ToQList(data_.CB2.Items));
  CB3_->clear();
  CB3_->addItems(ToQList(data_.CB3.Items));
}

void TFrame2::Refresh() {
  const QSignalBlocker b1(CH1_), b2(Edit1_), b3(Edit2_), b4(CH2_), b5(CB1_), b6(CB2_), b7(CB3_);
  CH1_->setChecked(data_.CH1);
  Edit1_->setText(ToQ(data_.Edit1));
  Edit2_->setText(ToQ(data_.Edit2));
  CH2_->setChecked(data_.CH2);
  CB1_->setCurrentIndex(data_.CB1.ItemIndex);
  CB2_->setCurrentIndex(data_.CB2.ItemIndex);
  CB3_->setEditText(ToQ(data_.CB3.Text));
}

QList<QWidget*> TFrame2::KeyboardOrder() const {
  return {CH1_, Edit1_, Edit2_, CH2_, CB1_, CB2_, CB3_};
}
