// The line-set dialog's window on the offscreen platform: its controls, texts, geometry,
// colours and keyboard order, the keys that close it, and a screenshot for the documentation.
// Redraw docs/dialog.png with:  TESURI_DIALOG_PNG=<checkout>/docs/dialog.png
//   QT_QPA_PLATFORM=offscreen LineSetWindow_test --gtest_filter=DialogWindow.Screenshot*
#include "LineSetWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "DialogTestUtil.h"
#include "QtText.h"

namespace {

QString Q16(const char16_t* s) { return QString::fromUtf16(s); }

/// One dialog run: a scratch folder with the settings file, the form, its dialog and window.
struct Session {
  explicit Session(const std::string& suffix) : dir(suffix) {}
  TempDir dir{"tesuri-dialog"};
  TForm1 form;
  TForm1Dialog dlg{form};
  std::unique_ptr<TForm1Window> window;
};

class DialogWindow : public ::testing::Test {
 protected:
  /// A new run on the fixture's settings (none: no settings file), shown and active.
  void Open(const char* fixture = nullptr, const std::string& suffix = "") {
    Prepare(fixture, suffix);
    Show();
  }
  /// A new run on the fixture's settings, its window not yet made.
  void Prepare(const char* fixture = nullptr, const std::string& suffix = "") {
    Close();
    s_ = std::make_unique<Session>(suffix);
    StartForm(s_->form, s_->dir, fixture);
  }
  /// The prepared run's window, shown and active.
  void Show() {
    s_->window = std::make_unique<TForm1Window>(s_->dlg);
    window()->show();
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
  }
  void Close() {
    s_.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void TearDown() override {
    Close();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
  }

  TForm1Window* window() { return s_->window.get(); }
  TForm1& form() { return s_->form; }
  template <class W>
  W* Find(const QString& name) {
    W* w = window()->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  template <class W>
  W* InRow(int r, const QString& name) {
    QWidget* frame = Find<QWidget>(QStringLiteral("Frame2") + QString::number(r));
    W* w = frame != nullptr ? frame->findChild<W*>(name) : nullptr;
    EXPECT_NE(w, nullptr) << "row " << r << " " << name.toStdString();
    return w;
  }
  /// The control named control in row editor row, or in the form when row is empty.
  QWidget* Control(const char* row, const char* control) {
    QWidget* parent = *row != '\0' ? Find<QWidget>(QString::fromLatin1(row)) : window();
    return parent != nullptr ? parent->findChild<QWidget*>(QString::fromLatin1(control)) : nullptr;
  }
  std::filesystem::path Dat() const { return s_->dir.Path() / "tesuri.dat"; }
  std::vector<std::string> Saved() const { return SettingsLines(Dat()); }

 private:
  std::unique_ptr<Session> s_;
};

struct Place {
  const char* name;
  const char* parent;
  QRect geometry;
};

TEST_F(DialogWindow, ControlsSitAtTheirPixelPlaces) {
  const Place places[] = {
      {"Panel1", "Form1", {0, 0, 628, 332}},          {"Panel2", "Form1", {0, 332, 628, 41}},
      {"Button1", "Panel2", {4, 4, 85, 35}},          {"Button2", "Panel2", {100, 4, 130, 35}},
      {"LabelM", "Panel1", {0, 316, 628, 16}},        {"TabControl1", "Panel1", {8, 8, 417, 308}},
      {"EditC", "TabControl1", {64, 24, 343, 24}},    {"Memo1", "Panel1", {431, 8, 194, 308}},
      {"Frame21", "TabControl1", {6, 64, 405, 24}},   {"Frame25", "TabControl1", {6, 160, 405, 24}},
      {"Frame210", "TabControl1", {6, 280, 405, 24}},
  };
  Open();
  EXPECT_EQ(window()->size(), QSize(628, 373));
  EXPECT_EQ(window()->minimumSize(), window()->maximumSize());
  for (const auto& p : places) {
    SCOPED_TRACE(p.name);
    QWidget* w = Find<QWidget>(QString::fromLatin1(p.name));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(p.parent));
    EXPECT_EQ(w->geometry(), p.geometry);
  }
  const std::pair<const char*, QPoint> labels[] = {
      {"Label1", {4, 28}}, {"Label2", {24, 48}}, {"Label3", {248, 48}}, {"Label4", {339, 48}}};
  for (const auto& [name, at] : labels) {
    SCOPED_TRACE(name);
    QLabel* label = Find<QLabel>(QString::fromLatin1(name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget()->objectName(), QStringLiteral("TabControl1"));
    EXPECT_EQ(label->pos(), at);
  }
}

TEST_F(DialogWindow, RowEditorControlsSitAtTheirPlacesInEveryRow) {
  const Place places[] = {
      {"CH1", "", {0, 4, 17, 17}},   {"Edit1", "", {16, 0, 49, 24}}, {"Edit2", "", {68, 0, 49, 24}},
      {"CH2", "", {120, 4, 17, 17}}, {"CB1", "", {136, 0, 88, 24}},  {"CB2", "", {230, 0, 97, 24}},
      {"CB3", "", {333, 0, 68, 24}},
  };
  Open();
  for (int r = 1; r <= LineRowCount; ++r) {
    for (const auto& p : places) {
      SCOPED_TRACE(std::to_string(r) + " " + p.name);
      QWidget* w = InRow<QWidget>(r, QString::fromLatin1(p.name));
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->geometry(), p.geometry);
    }
  }
}

TEST_F(DialogWindow, TextsAreExact) {
  Open();
  EXPECT_EQ(window()->windowTitle(), Q16(u"Tesuri－面取付マルチライン"));
  EXPECT_EQ(Find<QPushButton>("Button1")->text(), Q16(u"ＯＫ (&Y)"));
  EXPECT_EQ(Find<QPushButton>("Button2")->text(), Q16(u"キャンセル (&N)"));
  EXPECT_EQ(Find<QLabel>("Label1")->text(), Q16(u"コメント"));
  EXPECT_EQ(Find<QLabel>("Label2")->text(), Q16(u"間隔\u3000\u3000面取量 図寸時ON 色"));
  EXPECT_EQ(Find<QLabel>("Label3")->text(), Q16(u"線種"));
  EXPECT_EQ(Find<QLabel>("Label4")->text(), Q16(u"線幅"));
  EXPECT_EQ(Find<QLabel>("LabelM")->text(), QString());
  QTabBar* tabs = Find<QTabBar>("TabControl1Tabs");
  ASSERT_EQ(tabs->count(), 20);
  EXPECT_EQ(tabs->tabText(0), Q16(u"①"));
  EXPECT_EQ(tabs->tabText(9), Q16(u"⑩"));
  EXPECT_EQ(tabs->tabText(19), Q16(u"⑳"));
  EXPECT_EQ(tabs->tabRect(3).width(), 26);
}

TEST_F(DialogWindow, HelpTextHasItsTwentyEightLines) {
  const char16_t* const want[] = {
      u"◆項目の最初のチェックは",
      u"\u3000作図するか否かを指定",
      u"\u3000線10本まで同時作図可能",
      u"\u3000チェックが１つもない場合",
      u"\u3000作図されません",
      u"◆間隔値は基準線からの",
      u"\u3000距離で、通常実寸mm",
      u"\u3000図寸mmで入力する場合",
      u"\u3000にはその項目にチェック",
      u"\u3000重複線にならないよう",
      u"\u3000注意して下さい",
      u"◆現在のレイヤグループ",
      u"\u3000・レイヤに作図します",
      u"◆線幅に-1を指定すると",
      u"\u3000現在の線幅指示",
      u"\u30000～30000まで指示可能",
      u"\u3000但し外部変形では",
      u"\u3000最大5000の様子です",
      u"\u3000",
      u"◆ブロック図形内のもの",
      u"\u3000は処理出来ませんので",
      u"\u3000御注意下さい。",
      u"\u3000ブロック編集内で行う",
      u"\u3000場合には、本ソフトを",
      u"\u3000Jw_cadのインストール・",
      u"\u3000フォルダに配置して",
      u"\u3000実行を行う必要がある",
      u"\u3000場合があります。",
  };
  Open();
  QPlainTextEdit* memo = Find<QPlainTextEdit>("Memo1");
  ASSERT_NE(memo, nullptr);
  const QStringList lines = memo->toPlainText().split(QChar(u'\n'));
  ASSERT_EQ(lines.size(), 28);
  for (int i = 0; i < 28; ++i) EXPECT_EQ(lines[i], Q16(want[i])) << "line " << i + 1;
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(187, 235, 244));
}

TEST_F(DialogWindow, WindowHasItsFrameColoursAndFont) {
  Open();
  const Qt::WindowFlags flags = window()->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(window()->windowIcon().isNull());
  for (const char* name : {"Panel1", "Panel2"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Find<QWidget>(name)->palette().color(QPalette::Window), QColor(192, 220, 192));
  }
  EXPECT_EQ(Find<QWidget>("Frame23")->palette().color(QPalette::Window), QColor(Qt::white));
  const QFont font = Find<QLabel>("Label2")->font();
  EXPECT_EQ(font.pixelSize(), 13);
  ASSERT_FALSE(font.families().isEmpty());
  EXPECT_EQ(font.families().first(), QStringLiteral("Tahoma"));
  // Where Tahoma is missing, a family of the list that can write Japanese takes over.
  const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
  bool found = false;
  for (const QString& f : font.families()) found = found || japanese.contains(f);
  EXPECT_TRUE(found);
}

TEST_F(DialogWindow, InputMethodIsOffForNumbersAndLists) {
  Open();
  EXPECT_TRUE(Find<QLineEdit>("EditC")->testAttribute(Qt::WA_InputMethodEnabled));
  for (const char* name : {"Edit1", "Edit2", "CB1", "CB2", "CB3"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(InRow<QWidget>(7, name)->testAttribute(Qt::WA_InputMethodEnabled));
  }
  EXPECT_FALSE(InRow<QComboBox>(7, "CB3")->lineEdit()->testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_FALSE(InRow<QComboBox>(7, "CB1")->isEditable());
  EXPECT_TRUE(InRow<QComboBox>(7, "CB3")->isEditable());
}

/// Object name of the focused control; a combo's inner field counts as the combo.
QString FocusName() {
  QWidget* w = QApplication::focusWidget();
  if (w == nullptr) return QStringLiteral("(none)");
  if (w->objectName().isEmpty() && w->parentWidget() != nullptr) w = w->parentWidget();
  QWidget* row = w->parentWidget();
  const bool inRow = row != nullptr && row->objectName().startsWith(QStringLiteral("Frame2"));
  return inRow ? row->objectName() + QChar(u'.') + w->objectName() : w->objectName();
}

TEST_F(DialogWindow, TabKeyFollowsTheKeyboardOrder) {
  QStringList want{QStringLiteral("EditC")};
  for (int r = 1; r <= LineRowCount; ++r) {
    for (const char* c : {"CH1", "Edit1", "Edit2", "CH2", "CB1", "CB2", "CB3"}) {
      want << QStringLiteral("Frame2") + QString::number(r) + QChar(u'.') + QString::fromLatin1(c);
    }
  }
  want << QStringLiteral("Button1") << QStringLiteral("Button2")
       << QStringLiteral("TabControl1Tabs") << QStringLiteral("EditC");
  Open();
  Find<QLineEdit>("EditC")->setFocus();
  QStringList seen{FocusName()};
  for (qsizetype i = 1; i < want.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    seen << FocusName();
  }
  EXPECT_EQ(seen.join(QChar(u' ')).toStdString(), want.join(QChar(u' ')).toStdString());
}

TEST_F(DialogWindow, OpensOnTheStoredSetAtTheStoredPlace) {
  Open("dialog_hand_edited.dat");
  EXPECT_EQ(window()->pos(), QPoint(200, 100));
  EXPECT_EQ(Find<QTabBar>("TabControl1Tabs")->currentIndex(), 2);
  EXPECT_EQ(Find<QLineEdit>("EditC")->text(), Q16(u"手摺 W=900"));
  EXPECT_TRUE(InRow<QCheckBox>(1, "CH1")->isChecked());
  EXPECT_EQ(InRow<QLineEdit>(1, "Edit1")->text(), QStringLiteral("12.5"));
  EXPECT_EQ(InRow<QComboBox>(1, "CB1")->currentIndex(), -1);
  EXPECT_EQ(InRow<QComboBox>(1, "CB2")->currentText(), Q16(u"SXF/実線"));
  EXPECT_EQ(InRow<QComboBox>(1, "CB3")->currentText(), QStringLiteral("40000"));
  EXPECT_EQ(InRow<QComboBox>(2, "CB1")->currentText(), Q16(u"SXF/黒色"));
}

// A stored place on a screen that is gone opens centred on the primary screen.
TEST_F(DialogWindow, PlaceOffEveryScreenOpensCentredOnThePrimaryScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint centred(free.left() + (free.width() - 628) / 2,
                       free.top() + (free.height() - 373) / 2);
  const std::pair<const char*, QPoint> cases[] = {
      {"far right and down", {5000, 5000}},
      {"far left and up", {-5000, -3000}},
      {"just past the right edge", {screen.right() + 1, 0}},
      {"just above the top", {0, screen.top() - 373}},
  };
  for (const auto& [name, stored] : cases) {
    SCOPED_TRACE(name);
    Prepare(nullptr, name);
    form().Fmx = stored.x();
    form().Fmy = stored.y();
    Show();
    EXPECT_EQ(window()->pos(), centred);
  }
  // A place that shows on the screen is kept, even where the window reaches past its edge.
  Prepare(nullptr, "on the edge");
  form().Fmx = screen.right() - 10;
  form().Fmy = screen.bottom() - 10;
  Show();
  EXPECT_EQ(window()->pos(), QPoint(screen.right() - 10, screen.bottom() - 10));
}

TEST_F(DialogWindow, ClickedEditsOnTwoTabsAreSavedByOk) {
  Open();
  QTabBar* tabs = Find<QTabBar>("TabControl1Tabs");
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());  // ③
  QLineEdit* dist = InRow<QLineEdit>(1, "Edit1");
  dist->selectAll();
  QTest::keyClicks(dist, QStringLiteral("5"));
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());  // ⑤
  EXPECT_EQ(dist->text(), QStringLiteral("0"));
  for (const char* box : {"CH1", "CH2"}) {
    QCheckBox* check = InRow<QCheckBox>(2, box);
    QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
  }
  QLineEdit* chamfer = InRow<QLineEdit>(2, "Edit2");
  chamfer->selectAll();
  QTest::keyClicks(chamfer, QStringLiteral("1.5"));
  InRow<QComboBox>(2, "CB1")->setCurrentIndex(10);  // SXF/黒色
  InRow<QComboBox>(2, "CB2")->setCurrentIndex(19);  // SXF/実線
  InRow<QComboBox>(2, "CB3")->setCurrentIndex(14);  // suggestion "200"
  // Japanese text arrives from the input method as a committed string.
  QInputMethodEvent commit;
  commit.setCommitString(Q16(u"外周"));
  QApplication::sendEvent(Find<QLineEdit>("EditC"), &commit);
  QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
  EXPECT_FALSE(window()->isVisible());
  const auto lines = Saved();
  ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
  EXPECT_EQ(lines[2], "5");
  EXPECT_EQ(lines[SettingsIndex(3, FieldLine(11, 1))], "5");
  EXPECT_EQ(lines[SettingsIndex(5, 0)], "外周");
  EXPECT_EQ(lines[SettingsIndex(5, FieldLine(1, 2))], "1");
  EXPECT_EQ(lines[SettingsIndex(5, FieldLine(21, 2))], "1.5");
  EXPECT_EQ(lines[SettingsIndex(5, FieldLine(31, 2))], "1");
  EXPECT_EQ(lines[SettingsIndex(5, FieldLine(41, 2))], "10");
  EXPECT_EQ(lines[SettingsIndex(5, FieldLine(51, 2))], "19");
  EXPECT_EQ(lines[SettingsIndex(5, FieldLine(61, 2))], "200");
}

struct KeyCase {
  const char* name;
  const char* row;  // "" for a control of the form
  const char* control;
};

TEST_F(DialogWindow, EnterInAnEditBoxClosesLikeOk) {
  const KeyCase cases[] = {
      {"comment", "", "EditC"},
      {"distance", "Frame24", "Edit1"},
      {"chamfer", "Frame24", "Edit2"},
      {"width", "Frame24", "CB3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(nullptr, c.control);
    QWidget* target = Control(c.row, c.control);
    ASSERT_NE(target, nullptr);
    target->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(form().OKflag);
    EXPECT_EQ(Saved().size(), static_cast<size_t>(DatLineCount));
  }
}

TEST_F(DialogWindow, EscapeAndTheCloseBoxLeaveTheFileAsItWas) {
  const KeyCase cases[] = {
      {"Escape in the comment", "", "EditC"},
      {"Escape in a distance", "Frame21", "Edit1"},
      {"Escape in a colour list", "Frame21", "CB1"},
      {"close box", "", ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const KeyCase& c = cases[i];
    SCOPED_TRACE(c.name);
    Open("dialog_hand_edited.dat", std::to_string(i));
    const std::string before = ReadBytes(Dat());
    QTest::keyClicks(InRow<QLineEdit>(1, "Edit1"), QStringLiteral("9"));
    if (*c.control == '\0') {
      window()->close();
    } else {
      QWidget* target = Control(c.row, c.control);
      ASSERT_NE(target, nullptr);
      target->setFocus();
      QTest::keyClick(target, Qt::Key_Escape);
    }
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(form().OKflag);
    EXPECT_EQ(form().JG, nullptr);
    EXPECT_EQ(ReadBytes(Dat()), before);
  }
}

TEST_F(DialogWindow, OkStoresTheWindowPosition) {
  Open();
  window()->move(140, 90);
  QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
  const auto lines = Saved();
  ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
  EXPECT_EQ(lines[0], "140");
  EXPECT_EQ(lines[1], "90");
}

/// The line edit of a box: the box itself, or a combo box's typing field.
QLineEdit* EditOf(QWidget* w) {
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(w);
}

// A number longer than its box showed its last digits ("3333333" for 1/3); it shows its start.
TEST_F(DialogWindow, LongTextsShowTheirStart) {
  Open();
  TLineTable& set = form().LinTbl[2];
  set.Comment = u"外周の手摺、笠木と腰壁の見付け線、図面左下の通り芯から数えて三本目まで";
  set.pa[1].Dist = 1.0 / 3.0;
  set.pa[1].Chamfer = 123456.789012345;
  QTabBar* tabs = Find<QTabBar>("TabControl1Tabs");
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());  // ②
  const KeyCase boxes[] = {
      {"comment", "", "EditC"}, {"distance", "Frame21", "Edit1"}, {"chamfer", "Frame21", "Edit2"}};
  for (const auto& c : boxes) {
    SCOPED_TRACE(c.name);
    QLineEdit* edit = EditOf(Control(c.row, c.control));
    ASSERT_NE(edit, nullptr);
    // The case only probes something when the text is wider than its box.
    ASSERT_GT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());
    edit->grab();  // lays the text out as it is painted
    EXPECT_EQ(edit->cursorPosition(), 0);
    // The text starts at the box's left margin, not scrolled off to the left.
    const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_LT(cursor.left(), edit->fontMetrics().horizontalAdvance(QChar(u'0')));
  }
  EXPECT_EQ(InRow<QLineEdit>(1, "Edit1")->text(), QStringLiteral("0.333333333333333"));
}

/// The text field of a combo box as its style lays it out; the style draws the chosen entry one
/// pixel inside it on either side.
QRect ComboTextField(QComboBox* combo) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  option.frame = true;
  option.subControls = QStyle::SC_All;
  return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                        combo);
}

// "三点二短鎖線" showed as "三点二短鎖" in its 97-pixel list; every entry now fits.
TEST_F(DialogWindow, EveryListEntryFitsItsBox) {
  Open();
  for (const char* name : {"CB1", "CB2"}) {
    SCOPED_TRACE(name);
    QComboBox* combo = InRow<QComboBox>(1, name);
    ASSERT_NE(combo, nullptr);
    const int room = ComboTextField(combo).width() - 2;
    for (int i = 0; i < combo->count(); ++i) {
      const QString text = combo->itemText(i);
      EXPECT_LE(combo->fontMetrics().horizontalAdvance(text), room) << text.toStdString();
    }
  }
}

// The colour list opened as tall as the screen, all 266 entries at once; every list now opens
// sixteen rows high with a scroll bar.
TEST_F(DialogWindow, ListsOpenSixteenRowsHighWithAScrollBar) {
  Open();
  for (const char* name : {"CB1", "CB2", "CB3"}) {
    SCOPED_TRACE(name);
    QComboBox* combo = InRow<QComboBox>(4, name);
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->viewport()->height() / view->sizeHintForRow(0), 16);
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    // The open list is wide enough for its widest entry; the closed box keeps its place.
    EXPECT_GE(view->viewport()->width(), view->sizeHintForColumn(0));
    for (int i = 0; i < combo->count(); ++i) {
      const QString text = combo->itemText(i);
      EXPECT_LE(view->fontMetrics().horizontalAdvance(text), view->viewport()->width())
          << text.toStdString();
    }
    const QRect design = combo->objectName() == QStringLiteral("CB1")   ? QRect(136, 0, 88, 24)
                         : combo->objectName() == QStringLiteral("CB2") ? QRect(230, 0, 97, 24)
                                                                        : QRect(333, 0, 68, 24);
    EXPECT_EQ(combo->geometry(), design);
    combo->hidePopup();
  }
}

// ---- Ctrl+Tab --------------------------------------------------------------------------------

struct TabKeyCase {
  const char* name;
  const char* row;  // "" for a control of the form
  const char* control;
};

// Ctrl+Tab and Ctrl+Shift+Tab did not change the set; they move to the next and previous set,
// wrapping around, from wherever the focus is.
TEST_F(DialogWindow, CtrlTabMovesThroughTheSetsAndWraps) {
  const TabKeyCase cases[] = {
      {"comment", "", "EditC"},         {"tab row", "", "TabControl1Tabs"},
      {"distance", "Frame23", "Edit1"}, {"colour list", "Frame23", "CB1"},
      {"width", "Frame23", "CB3"},      {"OK button", "", "Button1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(nullptr, c.name);
    QTabBar* tabs = Find<QTabBar>("TabControl1Tabs");
    QLineEdit* comment = Find<QLineEdit>("EditC");
    QWidget* target = Control(c.row, c.control);
    ASSERT_NE(target, nullptr);
    target->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(target); combo != nullptr && combo->isEditable()) {
      target = combo->lineEdit();
    }
    comment->setText(QStringLiteral("first"));
    QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(comment->text(), QString());
    // Ctrl+Shift+Tab arrives as Backtab from the keyboard; either form counts.
    QTest::keyClick(target, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(comment->text(), QStringLiteral("first"));
    QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), 19);
    comment->setText(QStringLiteral("last"));
    QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    QTest::keyClick(target, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
    const auto lines = Saved();
    ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
    EXPECT_EQ(lines[2], "20");
    EXPECT_EQ(lines[SettingsIndex(1, 0)], "first");
    EXPECT_EQ(lines[SettingsIndex(20, 0)], "last");
  }
}

// ---- Line breaks in the comment -------------------------------------------------------------

// A comment pasted with CR LF kept the break, and OK wrote 1424 lines.
TEST_F(DialogWindow, CommentPastedWithLineBreaksIsSavedAsOneLine) {
  Open("dialog_hand_edited.dat");
  // In place of the file's width 40000, which OK refuses.
  InRow<QComboBox>(1, "CB3")->setEditText(QStringLiteral("-1"));
  QLineEdit* comment = Find<QLineEdit>("EditC");
  comment->setFocus();
  comment->selectAll();
  QApplication::clipboard()->setText(Q16(u"外周\r\n手摺\r\n"));
  QTest::keyClick(comment, Qt::Key_V, Qt::ControlModifier);
  // The box itself keeps the breaks; only what is stored and saved loses them.
  ASSERT_EQ(comment->text(), Q16(u"外周\r\n手摺\r\n"));
  QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
  const auto lines = Saved();
  ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
  EXPECT_EQ(lines[SettingsIndex(3, 0)], "外周 手摺 ");
  EXPECT_EQ(lines[SettingsIndex(2, 0)], "set two");
  EXPECT_EQ(lines[SettingsIndex(2, FieldLine(1, 1))], "1");
}

// ---- A save that fails ----------------------------------------------------------------------

/// What a message box showed: its text, title and icon; text empty when none appeared.
struct ShownBox {
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QWidget* parent = nullptr;
};

/// Runs action; a message box it opens is read and closed with its OK button.
ShownBox MessageBoxOf(const std::function<void()>& action) {
  ShownBox shown;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown = {box->text(), box->windowTitle(), box->icon(), box->parentWidget()};
    box->button(QMessageBox::Ok)->click();
  });
  timer.start(0);
  action();
  return shown;
}

// OK on a settings file that cannot be written closed the dialog as if all was saved.
TEST_F(DialogWindow, FailedSaveShowsWhyAndKeepsTheDialogOpen) {
  Open("dialog_hand_edited.dat");
  const std::string before = ReadBytes(Dat());
  std::filesystem::permissions(Dat(), std::filesystem::perms::owner_read);
  // In place of the file's width 40000, which OK refuses.
  InRow<QComboBox>(1, "CB3")->setEditText(QStringLiteral("-1"));
  QLineEdit* comment = Find<QLineEdit>("EditC");
  comment->setText(QStringLiteral("edited"));
  QPushButton* ok = Find<QPushButton>("Button1");
  const ShownBox shown = MessageBoxOf([ok] { QTest::mouseClick(ok, Qt::LeftButton); });
  EXPECT_EQ(shown.text,
            ToQ(SaveFailureMessage(Dat().u16string(), Platform::ReplaceFailure::ReadOnly)));
  EXPECT_EQ(shown.title, Q16(u"Tesuri－面取付マルチライン"));
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
  EXPECT_EQ(shown.parent, window());
  EXPECT_TRUE(window()->isVisible());
  EXPECT_FALSE(form().OKflag);
  EXPECT_NE(form().JG, nullptr);
  EXPECT_EQ(ReadBytes(Dat()), before);
  EXPECT_EQ(comment->text(), QStringLiteral("edited"));
  // Mended, OK again saves the edits and closes.
  std::filesystem::permissions(Dat(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  const ShownBox none = MessageBoxOf([ok] { QTest::mouseClick(ok, Qt::LeftButton); });
  EXPECT_EQ(none.text, QString());
  EXPECT_FALSE(window()->isVisible());
  const auto lines = Saved();
  ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
  EXPECT_EQ(lines[SettingsIndex(3, 0)], "edited");
}

TEST_F(DialogWindow, EscapeAfterAFailedSaveClosesAndLeavesTheFile) {
  Open("dialog_hand_edited.dat");
  const std::string before = ReadBytes(Dat());
  std::filesystem::remove(Dat());
  std::filesystem::create_directory(Dat());
  // In place of the file's width 40000, which OK refuses.
  InRow<QComboBox>(1, "CB3")->setEditText(QStringLiteral("-1"));
  QLineEdit* comment = Find<QLineEdit>("EditC");
  comment->setFocus();
  const ShownBox shown = MessageBoxOf([comment] { QTest::keyClick(comment, Qt::Key_Return); });
  EXPECT_EQ(shown.text,
            ToQ(SaveFailureMessage(Dat().u16string(), Platform::ReplaceFailure::NotAFile)));
  ASSERT_TRUE(window()->isVisible());
  QTest::keyClick(comment, Qt::Key_Escape);
  EXPECT_FALSE(window()->isVisible());
  EXPECT_EQ(form().JG, nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(Dat()));
}

// ---- A box that does not read ----------------------------------------------------------------

struct RefusedBoxCase {
  const char* name;
  int typedTab;  // tab on which the text is typed
  int row;
  const char* control;
  TNumberBox box;
  QString typed;
  int okTab;  // tab shown when OK is pressed
};

// Text that was no number was saved as 0 without a word, and a width out of range as -1.
TEST_F(DialogWindow, ABoxThatDoesNotReadAtOkShowsWhyAndTakesTheCursor) {
  const RefusedBoxCase cases[] = {
      {"distance on the shown set", 0, 2, "Edit1", TNumberBox::Dist, QStringLiteral("150mm"), 0},
      {"chamfer on the shown set", 2, 10, "Edit2", TNumberBox::Chamfer, QStringLiteral("1,500"), 2},
      {"width on another set", 1, 4, "CB3", TNumberBox::Width, QStringLiteral("40000"), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open("dialog_example.dat", c.name);
    const std::string before = ReadBytes(Dat());
    QTabBar* tabs = Find<QTabBar>("TabControl1Tabs");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.typedTab).center());
    QLineEdit* edit = EditOf(InRow<QWidget>(c.row, QString::fromLatin1(c.control)));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, c.typed);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.okTab).center());
    QPushButton* ok = Find<QPushButton>("Button1");
    const ShownBox shown = MessageBoxOf([ok] { QTest::mouseClick(ok, Qt::LeftButton); });
    const TBoxPlace place{c.typedTab + 1, c.row, c.box};
    EXPECT_EQ(shown.text, ToQ(RefusedBoxMessage(place, FromQ(c.typed), c.okTab + 1)));
    EXPECT_EQ(shown.title, Q16(u"Tesuri－面取付マルチライン"));
    EXPECT_EQ(shown.icon, QMessageBox::Warning);
    EXPECT_EQ(shown.parent, window());
    EXPECT_TRUE(window()->isVisible());
    EXPECT_FALSE(form().OKflag);
    EXPECT_EQ(ReadBytes(Dat()), before);
    // The box's set is shown with the text as typed, and the cursor is in it, its text selected.
    EXPECT_EQ(tabs->currentIndex(), c.typedTab);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    EXPECT_EQ(FocusName().toStdString(),
              "Frame2" + std::to_string(c.row) + "." + std::string(c.control));
    EXPECT_EQ(edit->text(), c.typed);
    EXPECT_EQ(edit->selectedText(), c.typed);
    // Mended where the cursor is, OK saves the set it now shows.
    QTest::keyClicks(edit, QStringLiteral("12"));
    const ShownBox none = MessageBoxOf([ok] { QTest::mouseClick(ok, Qt::LeftButton); });
    EXPECT_EQ(none.text, QString());
    EXPECT_FALSE(window()->isVisible());
    const auto lines = Saved();
    ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
    EXPECT_EQ(lines[2], std::to_string(c.typedTab + 1));
    const int field = c.box == TNumberBox::Dist ? 11 : c.box == TNumberBox::Chamfer ? 21 : 61;
    EXPECT_EQ(lines[SettingsIndex(c.typedTab + 1, FieldLine(field, c.row))], "12");
  }
}

// Full-width digits pasted into a distance box were saved as 0, on the base line.
TEST_F(DialogWindow, FullWidthNumbersPastedAreSavedAsTheyShow) {
  const std::pair<const char*, const char16_t*> pasted[] = {
      {"Edit1", u"１５０"}, {"Edit2", u"\u3000－１２．５ "}, {"CB3", u"５０"}};
  Open();
  for (const auto& [control, text] : pasted) {
    SCOPED_TRACE(control);
    QLineEdit* edit = EditOf(InRow<QWidget>(3, QString::fromLatin1(control)));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QApplication::clipboard()->setText(Q16(text));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(edit->text(), Q16(text));
  }
  QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
  EXPECT_FALSE(window()->isVisible());
  const auto lines = Saved();
  ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
  EXPECT_EQ(lines[SettingsIndex(1, FieldLine(11, 3))], "150");
  EXPECT_EQ(lines[SettingsIndex(1, FieldLine(21, 3))], "-12.5");
  EXPECT_EQ(lines[SettingsIndex(1, FieldLine(61, 3))], "50");
}

// ---- A number box left by the cursor ----------------------------------------------------------

/// Puts text into edit as a drafter does: everything selected, then deleted or replaced by a
/// paste.
void PasteInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
    return;
  }
  QApplication::clipboard()->setText(text);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

struct LeftBoxCase {
  const char* name;
  int row;
  const char* control;
  const char16_t* typed;
  QString shown;
  int field;  // first block line of the box's field in the settings file
  std::function<void(QLineEdit*)> leave;
};

// A full-width "－１２．５" pasted into a 49-pixel box showed only "２．５"; once the cursor
// leaves, the box shows the number as OK saves it, from its start.
TEST_F(DialogWindow, ALeftNumberBoxShowsTheNumberAsItIsSaved) {
  const auto tab = [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Tab); };
  const auto backtab = [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Backtab, Qt::ShiftModifier); };
  const auto click = [this](QLineEdit*) {
    QLineEdit* comment = Find<QLineEdit>("EditC");
    QTest::mouseClick(comment, Qt::LeftButton, {}, comment->rect().center());
  };
  const LeftBoxCase cases[] = {
      {"full-width distance, Tab", 1, "Edit1", u"－１２．５", QStringLiteral("-12.5"), 11, tab},
      {"chamfer with blanks, Shift+Tab", 2, "Edit2", u" 12.50 ", QStringLiteral("12.5"), 21,
       backtab},
      {"exponent, a click elsewhere", 3, "Edit1", u"1e3", QStringLiteral("1000"), 11, click},
      {"full-width width, Tab", 4, "CB3", u"\u3000０５０", QStringLiteral("50"), 61, tab},
      {"width that a list would complete", 5, "CB3", u"5", QStringLiteral("5"), 61, tab},
      {"empty distance", 6, "Edit1", u"", QStringLiteral("0"), 11, tab},
      {"empty width", 7, "CB3", u"", QStringLiteral("-1"), 61, backtab},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QLineEdit* edit = EditOf(InRow<QWidget>(c.row, QString::fromLatin1(c.control)));
    ASSERT_NE(edit, nullptr);
    PasteInto(edit, Q16(c.typed));
    ASSERT_EQ(edit->text(), Q16(c.typed));
    c.leave(edit);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(edit->text(), c.shown);
    // A text that changes is shown from its start, as when a set is shown.
    if (Q16(c.typed) != c.shown) {
      EXPECT_EQ(edit->cursorPosition(), 0);
    }
  }
  QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
  EXPECT_FALSE(window()->isVisible());
  const auto lines = Saved();
  ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QString::fromStdString(lines[SettingsIndex(1, FieldLine(c.field, c.row))]), c.shown);
  }
}

// Text that does not read stays as typed when the cursor leaves, across a tab change, and in the
// refusal, which selects it whole.
TEST_F(DialogWindow, ALeftBoxThatDoesNotReadKeepsItsText) {
  Open();
  QLineEdit* chamfer = EditOf(InRow<QWidget>(2, QStringLiteral("Edit2")));
  QLineEdit* width = EditOf(InRow<QWidget>(2, QStringLiteral("CB3")));
  ASSERT_NE(chamfer, nullptr);
  ASSERT_NE(width, nullptr);
  PasteInto(chamfer, Q16(u" １５０ｍｍ "));
  QTest::keyClick(chamfer, Qt::Key_Tab);
  PasteInto(width, QStringLiteral("2.5"));
  QTest::keyClick(width, Qt::Key_Tab);
  EXPECT_EQ(chamfer->text(), Q16(u" １５０ｍｍ "));
  EXPECT_EQ(width->text(), QStringLiteral("2.5"));
  QTabBar* tabs = Find<QTabBar>("TabControl1Tabs");
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  EXPECT_EQ(chamfer->text(), Q16(u" １５０ｍｍ "));
  QPushButton* ok = Find<QPushButton>("Button1");
  const ShownBox shown = MessageBoxOf([ok] { QTest::mouseClick(ok, Qt::LeftButton); });
  EXPECT_EQ(shown.text, ToQ(RefusedBoxMessage({1, 2, TNumberBox::Chamfer}, u" １５０ｍｍ ", 1)));
  ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
  EXPECT_EQ(FocusName(), QStringLiteral("Frame22.Edit2"));
  EXPECT_EQ(chamfer->selectedText(), Q16(u" １５０ｍｍ "));
  // Mended and left, the chamfer shows its number; the width is named next.
  QApplication::clipboard()->setText(Q16(u"１．５"));
  QTest::keyClick(chamfer, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(chamfer, Qt::Key_Tab);
  EXPECT_EQ(chamfer->text(), QStringLiteral("1.5"));
  const ShownBox next = MessageBoxOf([ok] { QTest::mouseClick(ok, Qt::LeftButton); });
  EXPECT_EQ(next.text, ToQ(RefusedBoxMessage({1, 2, TNumberBox::Width}, u"2.5", 1)));
  EXPECT_EQ(width->text(), QStringLiteral("2.5"));
  EXPECT_EQ(width->selectedText(), QStringLiteral("2.5"));
}

// ---- The width box keeps what it shows ------------------------------------------------------

struct ListCloseCase {
  const char* name;
  std::function<void(QComboBox*)> close;  // closes the open list
};

// Typing "5" in the width box completed it to "50", and the list kept that entry.
TEST_F(DialogWindow, WidthBoxSavesWhatItShowsAfterItsListOpenedAndClosed) {
  const ListCloseCase cases[] = {
      {"Escape in the list", [](QComboBox* c) { QTest::keyClick(c->view(), Qt::Key_Escape); }},
      {"closed by the program", [](QComboBox* c) { c->hidePopup(); }},
      {"F4 in the list", [](QComboBox* c) { QTest::keyClick(c->view(), Qt::Key_F4); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(nullptr, c.name);
    QComboBox* width = InRow<QComboBox>(1, "CB3");
    ASSERT_NE(width, nullptr);
    width->lineEdit()->setFocus();
    width->lineEdit()->selectAll();
    QTest::keyClicks(width->lineEdit(), QStringLiteral("5"));
    EXPECT_EQ(width->lineEdit()->text(), QStringLiteral("5"));
    width->showPopup();
    ASSERT_TRUE(width->view()->isVisible());
    c.close(width);
    EXPECT_FALSE(width->view()->isVisible());
    const QString shown = width->lineEdit()->text();
    EXPECT_EQ(shown, QStringLiteral("5"));
    QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_FALSE(window()->isVisible());
    const auto lines = Saved();
    ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
    EXPECT_EQ(QString::fromStdString(lines[SettingsIndex(1, FieldLine(61, 1))]), shown);
  }
}

TEST_F(DialogWindow, WidthPickedFromTheListIsSaved) {
  Open();
  QComboBox* width = InRow<QComboBox>(2, "CB3");
  ASSERT_NE(width, nullptr);
  width->lineEdit()->setFocus();
  width->showPopup();
  QAbstractItemView* list = width->view();
  list->setCurrentIndex(width->model()->index(13, 0));  // "150"
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(width->lineEdit()->text(), QStringLiteral("150"));
  QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
  const auto lines = Saved();
  ASSERT_EQ(lines.size(), static_cast<size_t>(DatLineCount));
  EXPECT_EQ(lines[SettingsIndex(1, FieldLine(61, 2))], "150");
}

// ---- Help memo ------------------------------------------------------------------------------

// A help line wider than the memo lost its last character; now none is cut with the
// fonts found, and a line that cannot fit wraps.
TEST_F(DialogWindow, EveryHelpLineFitsTheMemoAndALongerOneWraps) {
  Open();
  QPlainTextEdit* memo = Find<QPlainTextEdit>("Memo1");
  ASSERT_NE(memo, nullptr);
  memo->grab();  // lays the text out as it is painted
  const QTextDocument* doc = memo->document();
  ASSERT_EQ(doc->blockCount(), 28);
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    ASSERT_NE(b.layout(), nullptr);
    EXPECT_EQ(b.layout()->lineCount(), 1) << "line " << b.blockNumber() + 1 << " wraps";
    const qreal room = memo->viewport()->width() - 2 * doc->documentMargin();
    EXPECT_LE(memo->fontMetrics().horizontalAdvance(b.text()), room)
        << "line " << b.blockNumber() + 1 << " is cut";
  }
  memo->setFixedWidth(120);
  memo->grab();
  EXPECT_GT(doc->lineCount(), 28);
  EXPECT_EQ(doc->blockCount(), 28);
}

// Renders the dialog as the user first sees it, for the documentation.
TEST_F(DialogWindow, ScreenshotShowsTheDialog) {
  Open("dialog_example.dat");
  const QImage shot = window()->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(628, 373));
  // Money green under the empty message label, the help text's colour in its empty corner.
  EXPECT_EQ(QColor(shot.pixel(300, 324)), QColor(192, 220, 192));
  EXPECT_EQ(QColor(shot.pixel(431 + 170, 8 + 300)), QColor(187, 235, 244));
  const char* out = std::getenv("TESURI_DIALOG_PNG");
  EXPECT_TRUE(shot.save(QString::fromLocal8Bit(out != nullptr ? out : DIALOG_PNG_DEFAULT)));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (CTest's discovery) needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
