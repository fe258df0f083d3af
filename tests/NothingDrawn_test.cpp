// Tests of why a drawing run or a legend run drew nothing: the first reason that applies, and the
// message that names the file, the set or the count and what to do.
#include "NothingDrawn.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Utf.h"

namespace {

/// A run that drew: set 5 of a settings file that was read, two points, one segment, the reply
/// written.
TDrawingFacts DrawnFacts() {
  // These facts are the base that the reason table changes one row at a time, so each field set
  // here has to rule out one reason. A field left unset could let an earlier reason win in rows
  // that are about a later one. The run kind and the number of points needed stay at their
  // defaults, a drawing run and 2.
  TDrawingFacts f;
  f.setGiven = true;
  f.lineSet = 5;
  // The text is full-width while lineSet holds the number 5: the facts keep the argument as typed
  // beside the set it was read as.
  f.setText = u"５";
  f.setComment = u"外壁 150";
  f.exchangeRead = true;
  f.exchangePath = u"C:\\jww\\Tesuri\\JWC_TEMP.TXT";
  f.settingsRead = true;
  f.settingsPath = u"C:\\jww\\Tesuri\\tesuri.dat";
  f.rowsOn = 1;
  f.points = 2;
  f.segments = 1;
  f.replyWritten = true;
  return f;
}

// One row of the order table: change spoils a fresh copy of the drawn facts, and want is the
// single reason that must come out, even where the change makes several reasons true at once.
struct ReasonCase {
  const char* name;
  std::function<void(TDrawingFacts&)> change;
  TNothingDrawnReason want;
};

// Rows that make two neighbouring reasons true together pin the order: UTF-8 batch, glued
// argument, unknown set, unknown argument, exchange file, settings file, rows, base lines, points,
// segments, reply. A new reason needs a row against the one before it and the one after it, or its
// place in the order is untested.
const ReasonCase kReasonCases[] = {
    {"drew", [](TDrawingFacts&) {}, TNothingDrawnReason::None},
    {"stored set drew",
     [](TDrawingFacts& f) {
       // Without a set argument the text is empty but lineSet is still 5, so an empty text must
       // not be taken for a number that names no set.
       f.setGiven = false;
       f.setText.clear();
     },
     TNothingDrawnReason::None},
    {"set argument names no set",
     [](TDrawingFacts& f) {
       // lineSet 0 stands for no set. The text is still the readable "５" here, so the reason has
       // to follow from lineSet and not from reading the text a second time.
       f.lineSet = 0;
       f.rowsOn = 0;
       f.segments = 0;
     },
     TNothingDrawnReason::UnknownSet},
    {"UTF-8 read as CP932 comes before every other reason",
     [](TDrawingFacts& f) {
       // Starting again from default facts drops everything that says the run went well. The UTF-8
       // text, the glued text and the set text are then all present, and only the first of them
       // may be reported.
       f = TDrawingFacts{};
       f.utf8Text = u"・・";
       f.slipText = u"2縲";
       f.setGiven = true;
       f.setText = u"・・";
     },
     TNothingDrawnReason::Utf8Batch},
    {"a glued argument comes before an unknown set",
     [](TDrawingFacts& f) {
       // The glued text "25" and the set text "21" compete here; the glued one wins because it is
       // looked at first.
       f = TDrawingFacts{};
       f.slipText = u"25";
       f.setGiven = true;
       f.setText = u"21";
     },
     TNothingDrawnReason::ArgumentSlip},
    {"unknown set comes before every later reason",
     [](TDrawingFacts& f) {
       // Only the set argument is filled in, so this row also needs the default lineSet to count
       // as no set.
       f = TDrawingFacts{};
       f.setGiven = true;
       f.setText = u"21";
     },
     TNothingDrawnReason::UnknownSet},
    {"an argument that means nothing",
     [](TDrawingFacts& f) {
       // lineSet stays 5, so the set is in order and a non-empty unknownText alone decides. The
       // missing rows and segments are later reasons and must not show through.
       f.unknownText = u"edns";
       f.rowsOn = 0;
       f.segments = 0;
     },
     TNothingDrawnReason::UnknownArgument},
    {"unknown set comes before an unknown argument",
     [](TDrawingFacts& f) {
       // Both arguments are bad here. The set is reported, and the other argument would come up
       // only once the set is right.
       f.lineSet = 0;
       f.setText = u"21";
       f.unknownText = u"x";
       f.segments = 0;
     },
     TNothingDrawnReason::UnknownSet},
    {"an unknown argument comes before no exchange file",
     [](TDrawingFacts& f) {
       f.unknownText = u"x";
       f.exchangeRead = false;
       f.segments = 0;
     },
     TNothingDrawnReason::UnknownArgument},
    {"no exchange file",
     [](TDrawingFacts& f) {
       // No points would also mean too few points, but that would send the drafter to the drawing
       // when it is the file that was not read.
       f.exchangeRead = false;
       f.points = 0;
       f.segments = 0;
     },
     TNothingDrawnReason::NoExchangeFile},
    {"no exchange file comes before no settings file",
     [](TDrawingFacts& f) {
       // Everything from the exchange file down to the segments has failed, and the earliest of
       // these failures is the one to name.
       f.exchangeRead = false;
       f.settingsRead = false;
       f.rowsOn = 0;
       f.points = 0;
       f.segments = 0;
     },
     TNothingDrawnReason::NoExchangeFile},
    {"no settings file",
     [](TDrawingFacts& f) {
       // With rowsOn at 0 the set looks as if it had no row on. The settings file has to be
       // checked first, or the message would ask for a tick in a set that was never read.
       f.settingsRead = false;
       f.rowsOn = 0;
       f.segments = 0;
     },
     TNothingDrawnReason::NoSettingsFile},
    {"no row on in the set",
     [](TDrawingFacts& f) {
       f.rowsOn = 0;
       f.segments = 0;
     },
     TNothingDrawnReason::NoRowToDraw},
    {"no row comes before too few points",
     [](TDrawingFacts& f) {
       // One point is below the default need of 2, so both reasons hold and the row is named
       // first.
       f.rowsOn = 0;
       f.points = 1;
       f.segments = 0;
     },
     TNothingDrawnReason::NoRowToDraw},
    {"one point",
     [](TDrawingFacts& f) {
       // The rows are on, so the count decides: 1 point against the default need of 2.
       f.points = 1;
       f.segments = 0;
     },
     TNothingDrawnReason::TooFewPoints},
    {"no point",
     [](TDrawingFacts& f) {
       f.points = 0;
       f.segments = 0;
     },
     TNothingDrawnReason::TooFewPoints},
    {"rows drawn, no segment", [](TDrawingFacts& f) { f.segments = 0; },
     TNothingDrawnReason::NoSegment},
    {"no segment comes before a reply not written",
     [](TDrawingFacts& f) {
       // With no segment and no written reply both true, the cause in the drawing comes before the
       // failure to write.
       f.segments = 0;
       f.replyWritten = false;
     },
     TNothingDrawnReason::NoSegment},
    {"reply not written", [](TDrawingFacts& f) { f.replyWritten = false; },
     TNothingDrawnReason::ReplyNotWritten},
    {"along selected lines: no line comes before no point",
     [](TDrawingFacts& f) {
       // Only a run along selected lines looks at baseLines. Here 0 lines and 0 points of the 1
       // needed are both reasons, and the lines come first.
       f.run = TRunKind::Along;
       f.pointsNeeded = 1;
       f.baseLines = 0;
       f.points = 0;
       f.segments = 0;
     },
     TNothingDrawnReason::NoBaseLine},
    {"along selected lines: no row comes before no line",
     [](TDrawingFacts& f) {
       // Two points are left from the base facts, so the contest is between the missing row and
       // the missing line alone.
       f.run = TRunKind::Along;
       f.rowsOn = 0;
       f.baseLines = 0;
       f.segments = 0;
     },
     TNothingDrawnReason::NoRowToDraw},
    {"along selected lines without a point",
     [](TDrawingFacts& f) {
       // Three lines get past the base line check, which leaves 0 points against the 1 needed.
       f.run = TRunKind::Along;
       f.pointsNeeded = 1;
       f.baseLines = 3;
       f.points = 0;
       f.segments = 0;
     },
     TNothingDrawnReason::TooFewPoints},
    {"a drawing run has no base lines to count",
     [](TDrawingFacts& f) {
       // The run is still a drawing run, so a baseLines of 0 must be passed over; 1 point against
       // 2 gives the reason instead.
       f.baseLines = 0;
       f.points = 1;
       f.segments = 0;
     },
     TNothingDrawnReason::TooFewPoints},
    {"legend drew from one point",
     [](TDrawingFacts& f) {
       // The need is carried in pointsNeeded: one point meets a need of 1 here, while the same
       // count falls short of the default 2 in the "one point" row.
       f.run = TRunKind::Legend;
       f.pointsNeeded = 1;
       f.points = 1;
     },
     TNothingDrawnReason::None},
    {"legend: no set has a row, which comes before no point",
     [](TDrawingFacts& f) {
       // For a legend a rowsOn of 0 means that no set at all has a row on, and this still ranks
       // before the missing point.
       f.run = TRunKind::Legend;
       f.pointsNeeded = 1;
       f.rowsOn = 0;
       f.points = 0;
       f.segments = 0;
     },
     TNothingDrawnReason::NoRowToDraw},
    {"legend without a point",
     [](TDrawingFacts& f) {
       f.run = TRunKind::Legend;
       f.pointsNeeded = 1;
       f.points = 0;
       f.segments = 0;
     },
     TNothingDrawnReason::TooFewPoints},
};

TEST(WhyNothingDrawn, GivesTheFirstReasonThatApplies) {
  for (const auto& c : kReasonCases) {
    SCOPED_TRACE(c.name);
    // The facts are built anew for each row, so a change made by one row cannot leak into the
    // next.
    TDrawingFacts facts = DrawnFacts();
    c.change(facts);
    EXPECT_EQ(WhyNothingDrawn(facts).reason, c.want);
  }
}

// Each block spoils fresh facts in one way and then reads the fields of the result that the
// message for that reason will quote. The path field is shared: it holds the exchange file for
// some reasons and the settings file for another, so it means something only together with the
// reason.
TEST(WhyNothingDrawn, CarriesWhatTheMessageNames) {
  TDrawingFacts unknown = DrawnFacts();
  unknown.lineSet = 0;
  unknown.rowsOn = 0;
  unknown.segments = 0;
  // The half-width blank in front and the ideographic space behind are taken off, but the digits
  // stay full-width, so the message quotes what was typed.
  unknown.setText = u" ２１　";
  EXPECT_EQ(WhyNothingDrawn(unknown).setText, u"２１");

  TDrawingFacts noExchange = DrawnFacts();
  noExchange.exchangeRead = false;
  noExchange.segments = 0;
  EXPECT_EQ(WhyNothingDrawn(noExchange).path, u"C:\\jww\\Tesuri\\JWC_TEMP.TXT");

  TDrawingFacts noSettings = DrawnFacts();
  noSettings.settingsRead = false;
  noSettings.segments = 0;
  EXPECT_EQ(WhyNothingDrawn(noSettings).path, u"C:\\jww\\Tesuri\\tesuri.dat");

  TDrawingFacts noRow = DrawnFacts();
  noRow.rowsOn = 0;
  noRow.segments = 0;
  // Blanks of both widths go from the ends of the comment, while the one between the word and 150
  // stays.
  noRow.setComment = u"　外壁 150 ";
  const TNothingDrawn why = WhyNothingDrawn(noRow);
  EXPECT_EQ(why.lineSet, 5);
  EXPECT_EQ(why.comment, u"外壁 150");

  // A hand-edited comment of any length is cut, never between the halves of a surrogate pair.
  noRow.setComment = std::u16string(39, u'壁') + u"\U0001F600" + u"end";
  // The emoji takes two code units, the 40th and the 41st. A cut after 40 would keep half of it,
  // so the cut moves back to 39 and the mark follows.
  EXPECT_EQ(WhyNothingDrawn(noRow).comment, std::u16string(39, u'壁') + u"…");
  noRow.setComment = std::u16string(40, u'壁');
  // Exactly 40 units is still within the limit, so nothing is cut and no mark is added.
  EXPECT_EQ(WhyNothingDrawn(noRow).comment, std::u16string(40, u'壁'));

  // The count, the need and the run kind travel together, because the wording for too few points
  // differs between a drawing run and a legend run.
  TDrawingFacts onePoint = DrawnFacts();
  onePoint.points = 1;
  onePoint.segments = 0;
  EXPECT_EQ(WhyNothingDrawn(onePoint).points, 1);
  EXPECT_EQ(WhyNothingDrawn(onePoint).pointsNeeded, 2);
  EXPECT_EQ(WhyNothingDrawn(onePoint).run, TRunKind::Drawing);

  TDrawingFacts legendNoPoint = DrawnFacts();
  legendNoPoint.run = TRunKind::Legend;
  legendNoPoint.pointsNeeded = 1;
  legendNoPoint.points = 0;
  legendNoPoint.segments = 0;
  EXPECT_EQ(WhyNothingDrawn(legendNoPoint).points, 0);
  EXPECT_EQ(WhyNothingDrawn(legendNoPoint).pointsNeeded, 1);
  EXPECT_EQ(WhyNothingDrawn(legendNoPoint).run, TRunKind::Legend);

  TDrawingFacts notWritten = DrawnFacts();
  notWritten.replyWritten = false;
  // The reply goes back into the exchange file, so a failed write names the same path as a failed
  // read does.
  EXPECT_EQ(WhyNothingDrawn(notWritten).path, u"C:\\jww\\Tesuri\\JWC_TEMP.TXT");
}

// One argument as typed and the text the message may quote of it, with the cut mark where
// something was left out.
struct QuoteCase {
  const char* name;
  std::u16string typed;
  std::u16string quoted;
};

// An argument is quoted whole up to 40 code units and cut with "…" beyond, never inside a
// surrogate pair; before, a 100 KB argument gave a 100 KB message.
const QuoteCase kQuoteCases[] = {
    {"exactly the limit", std::u16string(40, u'x'), std::u16string(40, u'x')},
    {"one beyond", std::u16string(41, u'x'), std::u16string(40, u'x') + u"…"},
    {"100 KB", std::u16string(100000, u'９'), std::u16string(40, u'９') + u"…"},
    {"a pair across the limit", std::u16string(39, u'x') + u"\U0001F600",
     std::u16string(39, u'x') + u"…"},
    {"blanks at the ends do not count", u"　 " + std::u16string(40, u'x') + u" ",
     std::u16string(40, u'x')},
};

// Each text goes through both ways an argument gets quoted, once as an unknown argument and once
// glued behind a 2.
TEST(WhyNothingDrawn, QuotesAnArgumentShortAndMarksTheCut) {
  for (const auto& c : kQuoteCases) {
    SCOPED_TRACE(c.name);
    TDrawingFacts unknown = DrawnFacts();
    unknown.segments = 0;
    unknown.unknownText = c.typed;
    const TNothingDrawn why = WhyNothingDrawn(unknown);
    EXPECT_EQ(why.reason, TNothingDrawnReason::UnknownArgument);
    // Both sides are turned into UTF-8 so that a failing row prints readable text.
    EXPECT_EQ(Utf16ToUtf8(why.setText), Utf16ToUtf8(c.quoted));
    // The bound is on the whole message, so a long argument cannot get in through some other field
    // either.
    EXPECT_LT(NothingDrawnText(why).size(), 400u);
    // The glued text is tried on default facts, which is enough because its reason ranks before
    // those about sets, files and points.
    TDrawingFacts slip;
    slip.slipText = u"2" + c.typed;
    const TNothingDrawn glued = WhyNothingDrawn(slip);
    // At most 41 units: 40 of the argument and the cut mark. The next check also covers the
    // corrected form of the argument, which the message shows as well and which therefore has to
    // be kept short too.
    EXPECT_LE(glued.setText.size(), 41u);
    EXPECT_LT(NothingDrawnText(glued).size(), 400u);
  }
}

// Builds a result by hand, so the tests of the wording do not depend on how the reason is found.
// The other fields keep their defaults, and a test fills in just those its message uses.
TNothingDrawn Why(TNothingDrawnReason reason) {
  TNothingDrawn why;
  why.reason = reason;
  return why;
}

// The quoted text only loses its outer blanks: " 2、５ " becomes "2、５". The corrected form also
// turns the ideographic comma into a half-width blank and the full-width digit into a half-width
// one, giving "2 5", which can be typed into the batch file as it is.
TEST(WhyNothingDrawn, GluedArgumentCarriesHowToWriteIt) {
  TDrawingFacts glued;
  glued.slipText = u" 2、５ ";
  const TNothingDrawn why = WhyNothingDrawn(glued);
  EXPECT_EQ(why.setText, u"2、５");
  EXPECT_EQ(why.unglued, u"2 5");
}

// The corrected form is used in both outputs: it ends the example in the message of several lines
// and stands inside the sentence of the single line.
TEST(NothingDrawnText, GluedArgumentShowsTheLineAsItIsToBeWritten) {
  TNothingDrawn why = Why(TNothingDrawnReason::ArgumentSlip);
  why.setText = u"2,5";
  why.unglued = u"2 5";
  EXPECT_EQ(Utf16ToUtf8(NothingDrawnText(why)),
            "何も描いていません。\n"
            "引数「2,5」は読めません。1 か 2 と、その後の線セットの番号などの間には、半角の空白が"
            "要ります。\n"
            "バッチファイルの最後の行を次のように書いてください。線セットごとのバッチファイルは、"
            "外部変形で tesuri-sets.bat を実行すると Tesuri が書きます。\n"
            "例：\"%~dp0tesuri.exe\" 2 5");
  EXPECT_EQ(
      Utf16ToUtf8(NothingDrawnLine(why)),
      "Tesuri：引数「2,5」は読めません。tesuri.exe の後は「2 5」のように、半角の空白で区切って"
      "ください。");
}

// Only the fragments that matter are looked for, the cause, the encoding to save in and the batch
// that writes the files, so the rest of the wording may change without touching this test.
TEST(NothingDrawnText, Utf8BatchNamesTheCauseAndTheCure) {
  TNothingDrawn why = Why(TNothingDrawnReason::Utf8Batch);
  why.setText = u"・・";
  const std::string text = Utf16ToUtf8(NothingDrawnText(why));
  EXPECT_NE(text.find("UTF-8 で保存されている"), std::string::npos) << text;
  EXPECT_NE(text.find("「ANSI」"), std::string::npos) << text;
  EXPECT_NE(text.find("tesuri-sets.bat"), std::string::npos) << text;
  const std::string line = Utf16ToUtf8(NothingDrawnLine(why));
  EXPECT_NE(line.find("UTF-8"), std::string::npos) << line;
  EXPECT_NE(line.find("ANSI"), std::string::npos) << line;
}

// Every reason of both runs, with the longest texts a message quotes: the host's error line reads
// whole in a status line, says what to do, and is never cut short.
TEST(NothingDrawnLine, IsOneLineThatReadsWholeForEveryReason) {
  // None is left out because its line is empty, and the checks in the loop read the last
  // character, which an empty string does not have.
  const TNothingDrawnReason reasons[] = {
      TNothingDrawnReason::Utf8Batch,      TNothingDrawnReason::ArgumentSlip,
      TNothingDrawnReason::UnknownSet,     TNothingDrawnReason::UnknownArgument,
      TNothingDrawnReason::NoExchangeFile, TNothingDrawnReason::NoSettingsFile,
      TNothingDrawnReason::NoRowToDraw,    TNothingDrawnReason::NoBaseLine,
      TNothingDrawnReason::TooFewPoints,   TNothingDrawnReason::NoSegment,
      TNothingDrawnReason::ReplyNotWritten};
  EXPECT_EQ(NothingDrawnLine(Why(TNothingDrawnReason::None)), u"");
  for (const TRunKind run : {TRunKind::Drawing, TRunKind::Legend, TRunKind::Along}) {
    for (const TNothingDrawnReason reason : reasons) {
      SCOPED_TRACE("run " + std::to_string(static_cast<int>(run)) + " reason " +
                   std::to_string(static_cast<int>(reason)));
      TNothingDrawn why = Why(reason);
      why.run = run;
      // These texts are far longer than the 41 units that WhyNothingDrawn hands on, so
      // NothingDrawnLine has to stay within its limit by its own cutting.
      why.setText = std::u16string(200, u'５');
      why.unglued = u"2 " + std::u16string(200, u'5');
      why.comment = std::u16string(40, u'壁');
      why.lineSet = 20;
      why.points = 1;
      why.path = u"C:\\" + std::u16string(300, u'x');
      const std::u16string line = NothingDrawnLine(why);
      EXPECT_LE(line.size(), MaxReplyLine) << Utf16ToUtf8(line);
      // Searching backwards from position 0 can match only at the very start, so this asks whether
      // the line begins with the prefix.
      EXPECT_EQ(line.rfind(u"Tesuri：", 0), 0u) << Utf16ToUtf8(line);
      EXPECT_EQ(line.find_first_of(u"\r\n\t"), std::u16string::npos);
      // The path is filled with x, so a run of four shows that some of it got into the line. A
      // path may be too long for one line and belongs in the longer message.
      EXPECT_EQ(line.find(u"xxxx"), std::u16string::npos) << "no path";
      // Only a quoted text is cut; the sentence itself always ends whole.
      EXPECT_EQ(line.back(), u'。') << Utf16ToUtf8(line);
    }
  }
}

// The second argument matters only when the reason leaves a reply to show: a missing row needs a
// box if it is false and none if it is true.
TEST(NeedsMessageBox, IsTrueOnlyWhereTheHostCannotShowTheReply) {
  const TNothingDrawn noRow = Why(TNothingDrawnReason::NoRowToDraw);
  EXPECT_FALSE(NeedsMessageBox(noRow, true));
  EXPECT_TRUE(NeedsMessageBox(noRow, false));
  // Without an exchange file the box is needed even though the second argument is true.
  EXPECT_TRUE(NeedsMessageBox(Why(TNothingDrawnReason::NoExchangeFile), true));
  EXPECT_TRUE(NeedsMessageBox(Why(TNothingDrawnReason::ReplyNotWritten), false));
  EXPECT_FALSE(NeedsMessageBox(Why(TNothingDrawnReason::None), true));
}

// The whole message is compared. Neighbouring literals join without a break, so a line ends only
// at a \n. In the example %~dp0 stands for the folder of the batch file, and the quotes keep a
// folder name with blanks in one piece.
TEST(NothingDrawnText, UnknownSetQuotesTheArgumentAndShowsTheLastLine) {
  TNothingDrawn why = Why(TNothingDrawnReason::UnknownSet);
  why.setText = u"２１";
  EXPECT_EQ(Utf16ToUtf8(NothingDrawnText(why)),
            "何も描いていません。\n"
            "線セットの番号「２１」はありません。\n"
            "バッチファイルの最後の行の 1 か 2 の後に、半角の空白と線セットの番号（1～20）を"
            "書いてください。\n"
            "例：\"%~dp0tesuri.exe\" 2 5");
}

TEST(NothingDrawnText, UnknownArgumentQuotesItAndNamesWhatMayFollow) {
  TNothingDrawn why = Why(TNothingDrawnReason::UnknownArgument);
  why.setText = u"ｅｄｎｓ";
  EXPECT_EQ(Utf16ToUtf8(NothingDrawnText(why)),
            "何も描いていません。\n"
            "引数「ｅｄｎｓ」は使えません。\n"
            "バッチファイルの最後の行で、tesuri.exe の後に書けるのは、1 か 2、線セットの番号"
            "（1～20）、ends（基準線の端を閉じる）だけです。\n"
            "例：\"%~dp0tesuri.exe\" 2 5 ends");
}

// The set number appears twice, as plain digits in the sentence and as the circled number on the
// tab: 12 gives ⑫ and 20 gives ⑳, the last set.
TEST(NothingDrawnText, NoRowNamesTheSetItsCommentAndItsTab) {
  TNothingDrawn why = Why(TNothingDrawnReason::NoRowToDraw);
  why.lineSet = 12;
  why.comment = u"間仕切";
  EXPECT_EQ(Utf16ToUtf8(NothingDrawnText(why)),
            "何も描いていません。\n"
            "線セット 12（間仕切）には描く行がありません。\n"
            "外部変形で tesuri-settings.bat を実行し、タブ⑫で描く行の左のチェックを入れて"
            "「ＯＫ」を押してください。");
  // With no comment the brackets have to go as well, and a blank takes their place between the
  // number and the next word.
  why.comment.clear();
  why.lineSet = 20;
  const std::string text = Utf16ToUtf8(NothingDrawnText(why));
  EXPECT_NE(text.find("\n線セット 20 には描く行"), std::string::npos) << text;
  EXPECT_NE(text.find("タブ⑳で"), std::string::npos) << text;
}

TEST(NothingDrawnText, TooFewPointsOfADrawingRunAsksForTheBaseLine) {
  TNothingDrawn why = Why(TNothingDrawnReason::TooFewPoints);
  why.points = 1;
  EXPECT_EQ(Utf16ToUtf8(NothingDrawnText(why)),
            "何も描いていません。\n"
            "基準線には 2 点以上の指示が要りますが、指示された点は 1 点でした。\n"
            "外部変形を実行したら、図面で基準線の点を順に指示してください。同じ位置に続けて"
            "指示した点は 1 点と数えます。");
}

// A legend run says what a legend needs: only "legend" after tesuri.exe, a row in any set, one
// point at the legend's top left, sizes that give lines.
struct LegendTextCase {
  const char* name;
  TNothingDrawnReason reason;
  const char* want;
};
// Unlike the messages of a drawing run, these name no set and no tab, since a legend takes in all
// sets.
const LegendTextCase kLegendTexts[] = {
    {"an argument after legend", TNothingDrawnReason::UnknownArgument,
     "何も描いていません。\n"
     "引数「５」は使えません。\n"
     "凡例のバッチファイルの最後の行では、tesuri.exe の後に legend だけを書いてください。\n"
     "例：\"%~dp0tesuri.exe\" legend"},
    {"no set has a row", TNothingDrawnReason::NoRowToDraw,
     "何も描いていません。\n"
     "線セットに描く行が一つもありません。\n"
     "外部変形で tesuri-settings.bat を実行し、線セットの描く行の左のチェックを入れて"
     "「ＯＫ」を押してください。"},
    {"no point", TNothingDrawnReason::TooFewPoints,
     "何も描いていません。\n"
     "凡例には 1 点の指示が要りますが、指示された点は 0 点でした。\n"
     "外部変形を実行したら、図面で凡例の左上を指示してください。"},
    {"no line", TNothingDrawnReason::NoSegment,
     "何も描いていません。\n"
     "凡例の線を作れませんでした。線セットの間隔や面取量が大きすぎるか、指示した点が原点から"
     "遠すぎるか、レイヤグループの縮尺が小さすぎます。\n"
     "原点の近くを指示し、線セットの間隔と面取量、レイヤグループの縮尺を確かめてください。"},
};

// The argument and the counts are set for every row, also where the message has no use for them.
// Comparing the whole text shows that they do not turn up there.
TEST(NothingDrawnText, LegendSaysWhatALegendNeeds) {
  for (const auto& c : kLegendTexts) {
    SCOPED_TRACE(c.name);
    TNothingDrawn why = Why(c.reason);
    why.run = TRunKind::Legend;
    why.setText = u"５";
    why.points = 0;
    why.pointsNeeded = 1;
    EXPECT_EQ(Utf16ToUtf8(NothingDrawnText(why)), c.want);
  }
}

TEST(NothingDrawnText, NamesTheFileOrTheCount) {
  struct Case {
    const char* name;
    TNothingDrawnReason reason;
    const char* want;  // a line of the message
  };
  // The path rows begin and end with a line break, which pins the path to a line of its own, with
  // its blank kept. The last two rows look for the cure instead of the file.
  const Case cases[] = {
      {"no exchange file", TNothingDrawnReason::NoExchangeFile, "\nファイル：C:\\jww\\x y\\F\n"},
      {"no settings file", TNothingDrawnReason::NoSettingsFile, "\nファイル：C:\\jww\\x y\\F\n"},
      {"reply not written", TNothingDrawnReason::ReplyNotWritten, "\nファイル：C:\\jww\\x y\\F\n"},
      {"too few points", TNothingDrawnReason::TooFewPoints, "指示された点は 1 点でした。\n"},
      {"settings batch", TNothingDrawnReason::NoSettingsFile, "tesuri-settings.bat を実行し"},
      {"#cd", TNothingDrawnReason::NoExchangeFile, "「REM #cd」"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TNothingDrawn why = Why(c.reason);
    why.path = u"C:\\jww\\x y\\F";
    why.points = 1;
    const std::string text = Utf16ToUtf8(NothingDrawnText(why));
    EXPECT_NE(text.find(c.want), std::string::npos) << text;
  }
}

TEST(NothingDrawnText, EveryReasonBeginsWithItsOwnLineAndNoneHasNoText) {
  EXPECT_EQ(NothingDrawnText(Why(TNothingDrawnReason::None)), u"");
  const TNothingDrawnReason reasons[] = {
      TNothingDrawnReason::Utf8Batch,      TNothingDrawnReason::ArgumentSlip,
      TNothingDrawnReason::UnknownSet,     TNothingDrawnReason::UnknownArgument,
      TNothingDrawnReason::NoExchangeFile, TNothingDrawnReason::NoSettingsFile,
      TNothingDrawnReason::NoRowToDraw,    TNothingDrawnReason::NoBaseLine,
      TNothingDrawnReason::TooFewPoints,   TNothingDrawnReason::NoSegment,
      TNothingDrawnReason::ReplyNotWritten};
  for (const TRunKind run : {TRunKind::Drawing, TRunKind::Legend, TRunKind::Along}) {
    SCOPED_TRACE("run " + std::to_string(static_cast<int>(run)));
    std::u16string previous;
    for (const TNothingDrawnReason reason : reasons) {
      SCOPED_TRACE(static_cast<int>(reason));
      TNothingDrawn why = Why(reason);
      why.run = run;
      const std::u16string text = NothingDrawnText(why);
      EXPECT_EQ(text.rfind(u"何も描いていません。\n", 0), 0u) << Utf16ToUtf8(text);
      EXPECT_NE(text.back(), u'\n');
      // Each text is compared with the one just before it, so two neighbouring reasons cannot
      // share a wording. The first comparison is with an empty string, since previous starts
      // afresh for each run kind.
      EXPECT_NE(text, previous);
      previous = text;
    }
  }
}

}  // namespace
