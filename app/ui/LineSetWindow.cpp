// TForm1Window: the dialog's layout (the shared 96-DPI places, no rescaling), its texts, colours,
// font and keyboard order, and the bindings of the tab control, the comment and the buttons.
#include "LineSetWindow.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "QtLayout.h"
#include "QtText.h"
#include "RowEditor.h"

namespace {

namespace Layout = DialogLayout;

QString Text(const char16_t* s) { return QString::fromUtf16(s); }

/// The faces of the design (Tahoma first), FontPixels high; where a glyph is missing, a Japanese
/// face of the list takes over, so nothing shows as empty boxes.
QFont DialogFont() {
  QFont font;
  QStringList families;
  for (const char16_t* face : Layout::FontFaces) families.append(Text(face));
  font.setFamilies(families);
  font.setPixelSize(Layout::FontPixels);
  return font;
}

void SetBackground(QWidget* w, const QColor& colour, QPalette::ColorRole role) {
  QPalette pal = w->palette();
  pal.setColor(role, colour);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

QFrame* NewPanel(QWidget* parent, const char* name, const QRect& place) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(place);
  SetBackground(panel, ToQColor(Layout::MoneyGreen), QPalette::Window);
  return panel;
}

QLabel* NewLabel(QWidget* parent, const char* name, int left, int top, const char16_t* text) {
  auto* label = new QLabel(Text(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->adjustSize();
  return label;
}

/// The stored place of a window of the given size, or, when it would show on no screen (a screen
/// that is gone), a place centred in the primary screen's free area.
QPoint OpeningPlace(QPoint stored, QSize size) {
  const QRect wanted(stored, size);
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->geometry().intersects(wanted)) return stored;
  }
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary == nullptr) return stored;
  const QRect free = primary->availableGeometry();
  const int left = free.left() + (free.width() - size.width()) / 2;
  const int top = free.top() + (free.height() - size.height()) / 2;
  return {std::max(left, free.left()), std::max(top, free.top())};
}

/// A tab row whose tabs all have the same width. The style's label margins are wider than such
/// a tab, so each label is drawn centred in its tab.
class TFixedTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  QSize tabSizeHint(int) const override { return {Layout::TabWidth, Layout::TabRowHeight}; }
  QSize minimumTabSizeHint(int) const override { return {Layout::TabWidth, Layout::TabRowHeight}; }

  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
      if (i != currentIndex()) PaintTab(painter, i);
    }
    // The selected tab overlaps its neighbours, so it comes last.
    if (currentIndex() >= 0) PaintTab(painter, currentIndex());
  }

 private:
  void PaintTab(QStylePainter& painter, int index) const {
    QStyleOptionTab option;
    initStyleOption(&option, index);
    const QString label = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_TabBarTab, option);
    painter.drawText(option.rect, Qt::AlignCenter, label);
  }
};

}  // namespace

TForm1Window::TForm1Window(TForm1Dialog& dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Text(Layout::Caption));
  setWindowIcon(QIcon(QStringLiteral(":/TesuriIcon.png")));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(DialogFont());
  SetBackground(this, ToQColor(Layout::MoneyGreen), QPalette::Window);
  setFixedSize(Layout::ClientWidth, Layout::ClientHeight);
  dialog_.DialogShow();
  BuildPanels();
  SetKeyboardOrder();
  BindTabKeys();
  RefreshPage();
  move(OpeningPlace({dialog_.Form.Fmx, dialog_.Form.Fmy}, size()));
}

TForm1Window::~TForm1Window() { dialog_.FormClose(); }

void TForm1Window::BuildPanels() {
  using Layout::ClientHeight, Layout::ClientWidth, Layout::Panel2Height;
  QFrame* panel1 = NewPanel(this, "Panel1", {0, 0, ClientWidth, ClientHeight - Panel2Height});
  QFrame* panel2 =
      NewPanel(this, "Panel2", {0, ClientHeight - Panel2Height, ClientWidth, Panel2Height});
  auto* labelM = new QLabel(panel1);
  labelM->setObjectName(QStringLiteral("LabelM"));
  labelM->setAlignment(Qt::AlignCenter);
  labelM->setGeometry(0, panel1->height() - Layout::LabelMHeight, ClientWidth,
                      Layout::LabelMHeight);
  BuildTabControl(panel1);
  BuildMemo(panel1);
  BuildButtons(panel2);
}

QWidget* TForm1Window::BuildTabControl(QWidget* panel1) {
  auto* tabControl = new QWidget(panel1);
  tabControl->setObjectName(QStringLiteral("TabControl1"));
  tabControl->setGeometry(ToQRect(Layout::TabControl1));
  // The page behind the shared controls, framed like a tab page.
  auto* page = new QFrame(tabControl);
  page->setObjectName(QStringLiteral("TabControl1Page"));
  page->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  page->setGeometry(0, Layout::TabRowHeight - 1, tabControl->width(),
                    tabControl->height() - Layout::TabRowHeight + 1);
  BuildTabBar(tabControl);
  BuildLabels(tabControl);
  editC_ = new QLineEdit(tabControl);
  editC_->setObjectName(QStringLiteral("EditC"));
  editC_->setGeometry(ToQRect(Layout::EditC));
  connect(editC_, &QLineEdit::textChanged, this,
          [this](const QString& s) { dialog_.Ctl.EditC = FromQ(s); });
  for (int r = 1; r <= LineRowCount; ++r) {
    auto* frame = new TFrame2(dialog_.Ctl.Frame2[static_cast<size_t>(r)], r, tabControl);
    frame->setGeometry(ToQRect(Layout::RowFrame(r)));
    frames_[static_cast<size_t>(r)] = frame;
  }
  return tabControl;
}

void TForm1Window::BuildTabBar(QWidget* tabControl) {
  tabBar_ = new TFixedTabBar(tabControl);
  tabBar_->setObjectName(QStringLiteral("TabControl1Tabs"));
  tabBar_->setExpanding(false);
  tabBar_->setUsesScrollButtons(true);
  tabBar_->setElideMode(Qt::ElideNone);
  tabBar_->setDrawBase(false);
  // The scroll arrows answer the mouse only; the tab row itself takes the keyboard.
  for (auto* arrow : tabBar_->findChildren<QToolButton*>()) arrow->setFocusPolicy(Qt::NoFocus);
  // Tab n shows set n.
  for (int n = 1; n <= LineSetCount; ++n) tabBar_->addTab(QString(QChar(Layout::TabLabel(n))));
  tabBar_->setGeometry(0, 0, tabControl->width(), Layout::TabRowHeight);
  // Chosen by the program: no tab event.
  tabBar_->setCurrentIndex(dialog_.Ctl.TabIndex);
  connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
    // The page still shows the set being left.
    TakeShownTexts();
    dialog_.SelectTab(index);
    RefreshPage();
  });
}

void TForm1Window::BuildLabels(QWidget* tabControl) {
  // Label1..Label4, each as wide as its text.
  for (size_t i = 0; i < Layout::Labels.size(); ++i) {
    const Layout::LabelPlace& l = Layout::Labels[i];
    const QByteArray name = "Label" + QByteArray::number(static_cast<int>(i) + 1);
    NewLabel(tabControl, name.constData(), l.left, l.top, l.text);
  }
}

void TForm1Window::BuildMemo(QWidget* panel1) {
  auto* memo = new QPlainTextEdit(panel1);
  memo->setObjectName(QStringLiteral("Memo1"));
  memo->setGeometry(ToQRect(Layout::Memo1));
  memo->setReadOnly(true);
  // A line too long for the memo wraps (Japanese has no blanks to wrap at) instead of being cut.
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Reachable by the mouse, skipped by the Tab key.
  memo->setFocusPolicy(Qt::ClickFocus);
  QPalette pal = memo->palette();
  pal.setColor(QPalette::Base, ToQColor(Layout::MemoColour));
  memo->setPalette(pal);
  QStringList lines;
  for (const char16_t* line : Layout::HelpLines) lines.append(Text(line));
  memo->setPlainText(lines.join(QChar(u'\n')));
}

void TForm1Window::BuildButtons(QWidget* panel2) {
  auto* ok = new QPushButton(Text(Layout::Button1Text), panel2);
  ok->setObjectName(QStringLiteral("Button1"));
  ok->setGeometry(ToQRect(Layout::Button1));
  ok->setDefault(true);
  auto* cancel = new QPushButton(Text(Layout::Button2Text), panel2);
  cancel->setObjectName(QStringLiteral("Button2"));
  cancel->setGeometry(ToQRect(Layout::Button2));
  connect(ok, &QPushButton::clicked, this, &TForm1Window::Ok);
  connect(cancel, &QPushButton::clicked, this, &TForm1Window::reject);
  button1_ = ok;
  button2_ = cancel;
}

void TForm1Window::SetKeyboardOrder() {
  QList<QWidget*> order{tabBar_, editC_};
  for (int r = 1; r <= LineRowCount; ++r) order += frames_[static_cast<size_t>(r)]->KeyboardOrder();
  order += {button1_, button2_};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TForm1Window::BindTabKeys() {
  // Ctrl+Tab and Ctrl+Shift+Tab (which arrives as Backtab) wherever the focus is in the window.
  const auto bind = [this](QKeyCombination keys, int step) {
    auto* shortcut = new QShortcut(QKeySequence(keys), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, step] { StepTab(step); });
  };
  bind(Qt::CTRL | Qt::Key_Tab, 1);
  bind(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1);
  bind(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1);
}

void TForm1Window::StepTab(int step) {
  TakeShownTexts();
  dialog_.StepTab(step);
  {
    // The model has already changed the page: no second tab event.
    const QSignalBlocker block(tabBar_);
    tabBar_->setCurrentIndex(dialog_.Ctl.TabIndex);
  }
  RefreshPage();
}

void TForm1Window::TakeShownTexts() {
  dialog_.Ctl.EditC = FromQ(editC_->text());
  for (int r = 1; r <= LineRowCount; ++r) frames_[static_cast<size_t>(r)]->TakeShownTexts();
}

void TForm1Window::RefreshPage() {
  {
    const QSignalBlocker block(editC_);
    ShowText(editC_, dialog_.Ctl.EditC);
  }
  for (int r = 1; r <= LineRowCount; ++r) frames_[static_cast<size_t>(r)]->Refresh();
}

void TForm1Window::Ok() {
  TakeShownTexts();
  switch (dialog_.Button1Click(x(), y())) {
    case TOkResult::Closed:
      // Saved, and the form is closed: only the window is left to close, after telling what the
      // per-set batch files could not follow.
      if (!dialog_.CloseNotice().empty()) ShowCloseNotice();
      accept();
      break;
    case TOkResult::Refused:
      ShowRefusal();
      break;
    case TOkResult::SaveFailed:
      ShowSaveError();
      break;
  }
}

void TForm1Window::ShowRefusal() {
  {
    // The model has already shown the box's set: no tab event.
    const QSignalBlocker block(tabBar_);
    tabBar_->setCurrentIndex(dialog_.Ctl.TabIndex);
  }
  RefreshPage();
  const std::optional<TBoxRefusal> refusal = dialog_.Refusal();
  if (!refusal) return;
  QMessageBox box(QMessageBox::Warning, Text(Layout::Caption), ToQ(refusal->message),
                  QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("BoxRefused"));
  // The typed text is shown as it is, never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
  activateWindow();
  frames_[static_cast<size_t>(refusal->place.row)]->FocusBox(refusal->place.box);
}

void TForm1Window::reject() {
  dialog_.Button2Click();
  QDialog::reject();
}

void TForm1Window::done(int result) {
  dialog_.FormClose();
  QDialog::done(result);
}

void TForm1Window::ShowCloseNotice() {
  QMessageBox box(QMessageBox::Warning, Text(Layout::Caption), ToQ(dialog_.CloseNotice()),
                  QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("CloseNotice"));
  // File names are shown as they are, never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void TForm1Window::ShowSaveError() {
  QMessageBox box(QMessageBox::Critical, Text(Layout::Caption), ToQ(dialog_.SaveError()),
                  QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("SaveError"));
  // A path is shown as it is, never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}
