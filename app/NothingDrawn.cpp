// Why a drawing, legend or along run drew nothing, and the message that says so: the first reason
// that applies, and what the drafter can do about it.
#include "NothingDrawn.h"

#include <string_view>

#include "Arguments.h"
#include "DialogLayout.h"
#include "LineSets.h"
#include "Number.h"
#include "Text.h"

namespace {

/// The first line of every message.
constexpr char16_t NothingDrawnHead[] = u"何も描いていません。";
/// The first line of a sets run's message.
constexpr char16_t NothingWrittenHead[] = u"線セットのバッチファイルを書いていません。";
/// What every one-line message begins with: the host shows it among its own.
constexpr char16_t LinePrefix[] = u"Tesuri：";
/// Longest argument or comment a message quotes, in code units; a longer one is cut and marked
/// "…", so that a hand-edited long comment or a pasted argument keeps the message small.
constexpr size_t MaxQuoted = 40;
/// Longest argument or comment a one-line message quotes, in code units.
constexpr size_t MaxLineQuote = 12;

/// text (an argument or a comment) without blanks at its ends, cut to MaxQuoted code units.
std::u16string Quoted(std::u16string_view text) { return CutMarked(TrimBlanks(text), MaxQuoted); }

/// The tab of set n as the dialog shows it (① .. ⑳); a number outside the sets as digits.
std::u16string TabName(int32_t n) {
  // The range test comes first because the label is looked up for sets 1 to LineSetCount only.
  // TabLabel's result fills a string of exactly one code unit, so set 5 gives "⑤", while 0 or 21
  // takes the digit form.
  if (n < 1 || n > LineSetCount) return IntToText(n);
  return std::u16string(1, DialogLayout::TabLabel(n));
}

// Fills in the reason alone. The texts, path and counts that a reason needs are added by
// WhyNothingDrawn, and a message function may read only those set for its own reason.
TNothingDrawn Because(TNothingDrawnReason reason) {
  TNothingDrawn why;
  why.reason = reason;
  return why;
}

std::u16string Utf8BatchText(const TNothingDrawn& why) {
  return u"バッチファイルが UTF-8 で保存されているため、最後の行の「" + why.setText +
         u"」を読めませんでした。\n"
         u"メモ帳でバッチファイルを開き、［名前を付けて保存］で文字コードを「ANSI」にして保存し直し"
         u"て"
         u"ください。線セットごとのバッチファイルは、外部変形で tesuri-sets.bat を実行すると"
         u"Tesuri が書きます。";
}

// The corrected arguments in why.unglued end the text, completing the example command line. In a
// batch file %~dp0 expands to the batch file's own folder with a trailing backslash, so the
// program name follows it with no separator.
std::u16string ArgumentSlipText(const TNothingDrawn& why) {
  return u"引数「" + why.setText +
         u"」は読めません。1 か 2 と、その後の線セットの番号などの間には、半角の空白が要ります。\n"
         u"バッチファイルの最後の行を次のように書いてください。線セットごとのバッチファイルは、"
         u"外部変形で tesuri-sets.bat を実行すると Tesuri が書きます。\n"
         u"例：\"%~dp0tesuri.exe\" " +
         why.unglued;
}

// An along run has its set number after the word along; every other run gets the text that puts it
// after the 1 or 2. The two examples differ in the same way, "along 5" against "2 5".
std::u16string UnknownSetText(const TNothingDrawn& why) {
  if (why.run == TRunKind::Along) {
    return u"線セットの番号「" + why.setText +
           u"」はありません。\n"
           u"バッチファイルの最後の行の along の後に、半角の空白と線セットの番号（1～20）を"
           u"書いてください。\n"
           u"例：\"%~dp0tesuri.exe\" along 5";
  }
  return u"線セットの番号「" + why.setText +
         u"」はありません。\n"
         u"バッチファイルの最後の行の 1 か 2 の後に、半角の空白と線セットの番号（1～20）を"
         u"書いてください。\n"
         u"例：\"%~dp0tesuri.exe\" 2 5";
}

// The advice depends on what the run accepts: sets and legend stand alone, along takes a set
// number and ends, and the last text serves the remaining runs, which start with 1 or 2. A new
// kind of run without its own branch would get that last text.
std::u16string UnknownArgumentText(const TNothingDrawn& why) {
  if (why.run == TRunKind::Sets) {
    return u"引数「" + why.setText +
           u"」は使えません。\n"
           u"tesuri-sets.bat の最後の行では、tesuri.exe の後に sets だけを書いてください。\n"
           u"例：\"%~dp0tesuri.exe\" sets";
  }
  if (why.run == TRunKind::Legend) {
    return u"引数「" + why.setText +
           u"」は使えません。\n"
           u"凡例のバッチファイルの最後の行では、tesuri.exe の後に legend だけを書いてください。\n"
           u"例：\"%~dp0tesuri.exe\" legend";
  }
  if (why.run == TRunKind::Along) {
    return u"引数「" + why.setText +
           u"」は使えません。\n"
           u"選んだ線に沿って描くバッチファイルの最後の行で、along の後に書けるのは、線セットの"
           u"番号（1～20）と ends（基準線の端を閉じる）だけです。\n"
           u"例：\"%~dp0tesuri.exe\" along 5 ends";
  }
  return u"引数「" + why.setText +
         u"」は使えません。\n"
         u"バッチファイルの最後の行で、tesuri.exe の後に書けるのは、1 か 2、線セットの番号"
         u"（1～20）、ends（基準線の端を閉じる）だけです。\n"
         u"例：\"%~dp0tesuri.exe\" 2 5 ends";
}

std::u16string NoExchangeFileText(const TNothingDrawn& why) {
  return u"Jw_cad の交換ファイル JWC_TEMP.TXT が、tesuri.exe と同じフォルダーに見つからないか、"
         u"読めませんでした。\n"
         u"ファイル：" +
         why.path +
         u"\n"
         u"バッチファイルは Jw_cad の外部変形（［その他］メニューの［外部変形］）で実行して"
         u"ください。バッチファイルには「REM #cd」の行が要ります。";
}

std::u16string NoSettingsFileText(const TNothingDrawn& why) {
  return u"線セットの設定ファイルが見つからないか、読めませんでした。\n"
         u"ファイル：" +
         why.path +
         u"\n"
         u"はじめに一度、外部変形で tesuri-settings.bat を実行し、線セットを作って「ＯＫ」で"
         u"保存してください。";
}

std::u16string NoRowToDrawText(const TNothingDrawn& why) {
  // A legend covers the line sets together, so this text names no set or tab and reads neither
  // lineSet nor comment.
  if (why.run == TRunKind::Legend) {
    return u"線セットに描く行が一つもありません。\n"
           u"外部変形で tesuri-settings.bat を実行し、線セットの描く行の左のチェックを入れて"
           u"「ＯＫ」を押してください。";
  }
  // The set appears as plain digits here and as its tab sign further down, so the drafter can find
  // the tab. Set 5 with the comment 壁 reads "線セット 5（壁）には"; without a comment it reads "線セット 5 には",
  // the blank keeping the digit apart from the next word.
  std::u16string set = u"線セット " + IntToText(why.lineSet);
  set += why.comment.empty() ? u" " : u"（" + why.comment + u"）";
  return set +
         u"には描く行がありません。\n"
         u"外部変形で tesuri-settings.bat を実行し、タブ" +
         TabName(why.lineSet) + u"で描く行の左のチェックを入れて「ＯＫ」を押してください。";
}

std::u16string NoBaseLineText() {
  return u"基準線にする直線が選ばれていません。\n"
         u"外部変形を実行したら、壁の中心線などの直線を範囲選択してください。円・円弧・文字・"
         u"寸法・ブロックなどは基準線にできません。";
}

std::u16string TooFewPointsText(const TNothingDrawn& why) {
  // The tail shared by the three texts: it finishes the sentence begun before it and ends with a
  // line break, so the advice starts on a new line. With 2 points needed and 1 given, the
  // base-line text says that 2 or more are required but 1 was indicated.
  const std::u16string came = u"指示された点は " + IntToText(why.points) + u" 点でした。\n";
  if (why.run == TRunKind::Legend) {
    return u"凡例には " + IntToText(why.pointsNeeded) + u" 点の指示が要りますが、" + came +
           u"外部変形を実行したら、図面で凡例の左上を指示してください。";
  }
  if (why.run == TRunKind::Along) {
    return u"選んだ線のどちら側に描くかを示す " + IntToText(why.pointsNeeded) +
           u" 点の指示が要りますが、" + came +
           u"線を範囲選択したら、図面で壁を描く側（間隔が＋の側）の 1 点を指示してください。";
  }
  return u"基準線には " + IntToText(why.pointsNeeded) + u" 点以上の指示が要りますが、" + came +
         u"外部変形を実行したら、図面で基準線の点を順に指示してください。同じ位置に続けて指示した"
         u"点は 1 点と数えます。";
}

// Chosen when enough points came in and still no segment resulted. The cause itself is not
// recorded, so each text lists the possible ones; only the legend's also names the layer-group
// scale.
std::u16string NoSegmentText(const TNothingDrawn& why) {
  if (why.run == TRunKind::Legend) {
    return u"凡例の線を作れませんでした。線セットの間隔や面取量が大きすぎるか、指示した点が原点"
           u"から遠すぎるか、レイヤグループの縮尺が小さすぎます。\n"
           u"原点の近くを指示し、線セットの間隔と面取量、レイヤグループの縮尺を確かめてください。";
  }
  if (why.run == TRunKind::Along) {
    return u"選んだ線から線を作れませんでした。線セットの間隔や面取量、または線の座標が"
           u"大きすぎます。\n"
           u"線セットの間隔と面取量を確かめてください。";
  }
  return u"指示された点から線を作れませんでした。線セットの間隔や面取量、または点の座標が"
         u"大きすぎます。\n"
         u"基準線の点を指示し直すか、線セットの間隔と面取量を確かめてください。";
}

std::u16string ReplyNotWrittenText(const TNothingDrawn& why) {
  return u"Jw_cad の交換ファイル JWC_TEMP.TXT に書き込めませんでした。\n"
         u"ファイル：" +
         why.path +
         u"\n"
         u"フォルダーが読み取り専用か、ディスクの空き容量が足りないか、ほかのプログラムが"
         u"ファイルを使用中の可能性があります。";
}

}  // namespace

// Tests run from the arguments through the files and the line set to the drafter's input and the
// result, and the first failure wins. If the exchange file was not read and points is 0 as well,
// the answer is NoExchangeFile, since asking for more points would not help. Moving a test changes
// which message appears when several things fail together.
TNothingDrawn WhyNothingDrawn(const TDrawingFacts& facts) {
  // Success takes both a segment and a written reply. Segments whose reply could not be written go
  // on through the tests and can reach the last branch.
  if (facts.segments > 0 && facts.replyWritten) return {};
  TNothingDrawn why;
  if (!facts.utf8Text.empty()) {
    why = Because(TNothingDrawnReason::Utf8Batch);
    why.setText = Quoted(facts.utf8Text);
  } else if (!facts.slipText.empty()) {
    why = Because(TNothingDrawnReason::ArgumentSlip);
    why.setText = Quoted(facts.slipText);
    // Built from the quoted text, so setText has to be set first. The example in the message then
    // matches the argument as quoted, including any cut.
    why.unglued = UnglueSlip(HalfWidthText(why.setText));
  } else if (facts.setGiven && facts.lineSet == 0) {
    // Set number 0 means that no valid set was found. It counts as an error only when a set was
    // given; a run without one passes on to the later tests.
    why = Because(TNothingDrawnReason::UnknownSet);
    why.setText = Quoted(facts.setText);
  } else if (!facts.unknownText.empty()) {
    why = Because(TNothingDrawnReason::UnknownArgument);
    why.setText = Quoted(facts.unknownText);
  } else if (!facts.exchangeRead) {
    why = Because(TNothingDrawnReason::NoExchangeFile);
    why.path = facts.exchangePath;
  } else if (!facts.settingsRead) {
    why = Because(TNothingDrawnReason::NoSettingsFile);
    why.path = facts.settingsPath;
  } else if (facts.rowsOn == 0) {
    why = Because(TNothingDrawnReason::NoRowToDraw);
    why.lineSet = facts.lineSet;
    why.comment = Quoted(facts.setComment);
  } else if (facts.run == TRunKind::Along && facts.baseLines == 0) {
    // Tested before the points, so an along run with neither a line nor a point is first told to
    // select lines.
    why = Because(TNothingDrawnReason::NoBaseLine);
  } else if (facts.points < facts.pointsNeeded) {
    why = Because(TNothingDrawnReason::TooFewPoints);
    why.points = facts.points;
    why.pointsNeeded = facts.pointsNeeded;
  } else if (facts.segments == 0) {
    why = Because(TNothingDrawnReason::NoSegment);
  } else {
    // No test is needed here: segments were made, and the return at the top has already taken the
    // case where the reply was written. A run with no segments and a failed write is reported as
    // NoSegment.
    why = Because(TNothingDrawnReason::ReplyNotWritten);
    why.path = facts.exchangePath;
  }
  // Set after the chain because each branch replaces why with a fresh value from Because, which
  // would wipe out a run stored earlier.
  why.run = facts.run;
  return why;
}

std::u16string NothingDrawnText(const TNothingDrawn& why) {
  std::u16string reason;
  // A reason added without a case here would leave the text empty and show the heading alone.
  switch (why.reason) {
    case TNothingDrawnReason::None:
      // Returns before the heading is added, so an empty string means there is nothing to report.
      return {};
    case TNothingDrawnReason::Utf8Batch:
      reason = Utf8BatchText(why);
      break;
    case TNothingDrawnReason::ArgumentSlip:
      reason = ArgumentSlipText(why);
      break;
    case TNothingDrawnReason::UnknownSet:
      reason = UnknownSetText(why);
      break;
    case TNothingDrawnReason::UnknownArgument:
      reason = UnknownArgumentText(why);
      break;
    case TNothingDrawnReason::NoExchangeFile:
      reason = NoExchangeFileText(why);
      break;
    case TNothingDrawnReason::NoSettingsFile:
      reason = NoSettingsFileText(why);
      break;
    case TNothingDrawnReason::NoRowToDraw:
      reason = NoRowToDrawText(why);
      break;
    case TNothingDrawnReason::NoBaseLine:
      reason = NoBaseLineText();
      break;
    case TNothingDrawnReason::TooFewPoints:
      reason = TooFewPointsText(why);
      break;
    case TNothingDrawnReason::NoSegment:
      reason = NoSegmentText(why);
      break;
    case TNothingDrawnReason::ReplyNotWritten:
      reason = ReplyNotWrittenText(why);
      break;
  }
  const char16_t* head = why.run == TRunKind::Sets ? NothingWrittenHead : NothingDrawnHead;
  // The parentheses make a string of the line break and the reason first. Without them, head +
  // u"\n" would add two pointers, which does not compile.
  return head + (u"\n" + reason);
}

namespace {

std::u16string Utf8BatchLine() {
  return u"バッチファイルが UTF-8 で保存されています。メモ帳で「ANSI」にして保存し直すか、"
         u"tesuri-sets.bat で作ってください。";
}

// Quoted has already cut the argument to MaxQuoted; both quotes are shortened again to
// MaxLineQuote, because two of them share one line with the advice.
std::u16string ArgumentSlipLine(const TNothingDrawn& why) {
  return u"引数「" + FitMarked(why.setText, MaxLineQuote) + u"」は読めません。tesuri.exe の後は「" +
         FitMarked(why.unglued, MaxLineQuote) + u"」のように、半角の空白で区切ってください。";
}

std::u16string UnknownSetLine(const TNothingDrawn& why) {
  // Only the word before the set number differs between the runs, so one sentence serves them all.
  const char16_t* mode = why.run == TRunKind::Along ? u"along" : u"1 か 2";
  return u"線セットの番号「" + FitMarked(why.setText, MaxLineQuote) +
         u"」はありません。最後の行の " + mode +
         u" の後に、半角の空白と 1～20 の番号を書いてください。";
}

std::u16string UnknownArgumentLine(const TNothingDrawn& why) {
  const std::u16string quoted =
      u"引数「" + FitMarked(why.setText, MaxLineQuote) + u"」は使えません。";
  if (why.run == TRunKind::Legend)
    return quoted + u"凡例のバッチファイルでは tesuri.exe の後に legend だけを書きます。";
  if (why.run == TRunKind::Sets) {
    return quoted + u"tesuri-sets.bat では tesuri.exe の後に sets だけを書きます。";
  }
  if (why.run == TRunKind::Along) {
    return quoted + u"along の後に書けるのは線セットの番号と ends だけです。";
  }
  return quoted + u"tesuri.exe の後に書けるのは 1 か 2、線セットの番号、ends だけです。";
}

std::u16string NoRowToDrawLine(const TNothingDrawn& why) {
  if (why.run == TRunKind::Legend) {
    return u"描く行のある線セットがありません。tesuri-settings.bat "
           u"で描く行にチェックを入れてください。";
  }
  // Unlike the longer message, this one uses the tab sign in both places: set 5 reads "線セット⑤".
  std::u16string set = u"線セット" + TabName(why.lineSet);
  if (!why.comment.empty()) set += u"（" + FitMarked(why.comment, MaxLineQuote) + u"）";
  return set + u"に描く行がありません。tesuri-settings.bat のタブ" + TabName(why.lineSet) +
         u"で描く行にチェックを入れてください。";
}

// The legend and along sentences have their 1 point written out, and only the base-line sentence
// takes pointsNeeded. A change to the points those two runs need must be made in these texts too.
std::u16string TooFewPointsLine(const TNothingDrawn& why) {
  const std::u16string came = u"（指示された点は " + IntToText(why.points) + u" 点）";
  if (why.run == TRunKind::Legend) return u"凡例の左上の 1 点を指示してください" + came + u"。";
  if (why.run == TRunKind::Along)
    return u"線を選んだら、壁を描く側の 1 点を指示してください" + came + u"。";
  return u"基準線の点を " + IntToText(why.pointsNeeded) + u" 点以上、順に指示してください" + came +
         u"。";
}

std::u16string NoSegmentLine(const TNothingDrawn& why) {
  if (why.run == TRunKind::Legend) {
    return u"凡例を描けませんでした。原点の近くを指示し、線セットの間隔・面取量と縮尺を確かめて"
           u"ください。";
  }
  if (why.run == TRunKind::Along) {
    return u"選んだ線から線を作れませんでした。線セットの間隔・面取量を確かめてください。";
  }
  return u"指示された点から線を作れませんでした。点の位置と、線セットの間隔・面取量を確かめて"
         u"ください。";
}

// The file reasons name the file without why.path, so a deep folder cannot lengthen the line.
std::u16string ReasonLine(const TNothingDrawn& why) {
  switch (why.reason) {
    case TNothingDrawnReason::None:
      return {};
    case TNothingDrawnReason::Utf8Batch:
      return Utf8BatchLine();
    case TNothingDrawnReason::ArgumentSlip:
      return ArgumentSlipLine(why);
    case TNothingDrawnReason::UnknownSet:
      return UnknownSetLine(why);
    case TNothingDrawnReason::UnknownArgument:
      return UnknownArgumentLine(why);
    case TNothingDrawnReason::NoExchangeFile:
      return u"JWC_TEMP.TXT がありません。Jw_cad の外部変形から実行してください（バッチファイルに "
             u"REM #cd が要ります）。";
    case TNothingDrawnReason::NoSettingsFile:
      return u"線セットの設定 tesuri.dat がありません。はじめに tesuri-settings.bat "
             u"で線セットを作り、"
             u"ＯＫで保存してください。";
    case TNothingDrawnReason::NoRowToDraw:
      return NoRowToDrawLine(why);
    case TNothingDrawnReason::NoBaseLine:
      return u"基準線にする直線が選ばれていません。壁の中心線などの直線を範囲選択してください。";
    case TNothingDrawnReason::TooFewPoints:
      return TooFewPointsLine(why);
    case TNothingDrawnReason::NoSegment:
      return NoSegmentLine(why);
    case TNothingDrawnReason::ReplyNotWritten:
      return u"JWC_TEMP.TXT "
             u"に書き込めませんでした。フォルダーが読み取り専用か、空き容量が足りません。";
  }
  // Reached only by a value outside the cases above; the empty result then makes NothingDrawnLine
  // return no line.
  return {};
}

}  // namespace

std::u16string NothingDrawnLine(const TNothingDrawn& why) {
  const std::u16string reason = ReasonLine(why);
  // Tested before the prefix goes on; otherwise a run without a reason would give a line holding
  // the prefix alone.
  if (reason.empty()) return {};
  // The prefix is joined before fitting, so it counts towards MaxReplyLine.
  return FitMarked(LinePrefix + reason, MaxReplyLine);
}

// A written reply can carry the one-line message, so a box is needed when it was not written.
// NoExchangeFile asks for a box even if replyWritten is true; TooFewPoints with a written reply
// does not.
bool NeedsMessageBox(const TNothingDrawn& why, bool replyWritten) {
  if (why.reason == TNothingDrawnReason::None) return !replyWritten;
  return !replyWritten || why.reason == TNothingDrawnReason::NoExchangeFile;
}
