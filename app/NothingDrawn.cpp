// Why a drawing run or a legend run drew nothing, and the message that says so: the first reason
// that applies, and what the drafter can do about it.
#include "NothingDrawn.h"

#include <string_view>

#include "LineSets.h"
#include "Number.h"
#include "Text.h"
#include "Utf.h"

namespace {

/// The first line of every message.
constexpr char16_t NothingDrawnLine[] = u"何も描いていません。";
/// Longest comment a message quotes, in code units; a longer one is cut and marked "…".
constexpr size_t MaxQuotedComment = 40;

std::u16string Trimmed(std::u16string_view s) { return std::u16string(TrimBlanks(s)); }

/// comment without blanks at its ends, cut to MaxQuotedComment code units (never between the
/// halves of a surrogate pair), so that a hand-edited long comment keeps the message small.
std::u16string QuotedComment(std::u16string_view comment) {
  std::u16string_view c = TrimBlanks(comment);
  if (c.size() <= MaxQuotedComment) return std::u16string(c);
  size_t n = MaxQuotedComment;
  if (IsHighSurrogate(c[n - 1])) --n;
  return std::u16string(c.substr(0, n)) + u"…";
}

/// The tab of set n as the dialog shows it: ① .. ⑳.
std::u16string TabName(int32_t n) {
  if (n < 1 || n > LineSetCount) return IntToText(n);
  return std::u16string(1, static_cast<char16_t>(u'①' + (n - 1)));
}

TNothingDrawn Because(TNothingDrawnReason reason) {
  TNothingDrawn why;
  why.reason = reason;
  return why;
}

std::u16string UnknownSetText(const TNothingDrawn& why) {
  return u"線セットの番号「" + why.setText +
         u"」はありません。\n"
         u"バッチファイルの最後の行の 1 か 2 の後に、半角の空白と線セットの番号（1～20）を"
         u"書いてください。\n"
         u"例：\"%~dp0tesuri.exe\" 2 5";
}

std::u16string UnknownArgumentText(const TNothingDrawn& why) {
  if (why.legend) {
    return u"引数「" + why.setText +
           u"」は使えません。\n"
           u"凡例のバッチファイルの最後の行では、tesuri.exe の後に legend だけを書いてください。\n"
           u"例：\"%~dp0tesuri.exe\" legend";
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
  if (why.legend) {
    return u"線セットに描く行が一つもありません。\n"
           u"外部変形で tesuri-settings.bat を実行し、線セットの描く行の左のチェックを入れて"
           u"「ＯＫ」を押してください。";
  }
  std::u16string set = u"線セット " + IntToText(why.lineSet);
  set += why.comment.empty() ? u" " : u"（" + why.comment + u"）";
  return set +
         u"には描く行がありません。\n"
         u"外部変形で tesuri-settings.bat を実行し、タブ" +
         TabName(why.lineSet) + u"で描く行の左のチェックを入れて「ＯＫ」を押してください。";
}

std::u16string TooFewPointsText(const TNothingDrawn& why) {
  const std::u16string came = u"指示された点は " + IntToText(why.points) + u" 点でした。\n";
  if (why.legend) {
    return u"凡例には " + IntToText(why.pointsNeeded) + u" 点の指示が要りますが、" + came +
           u"外部変形を実行したら、図面で凡例の左上を指示してください。";
  }
  return u"基準線には " + IntToText(why.pointsNeeded) + u" 点以上の指示が要りますが、" + came +
         u"外部変形を実行したら、図面で基準線の点を順に指示してください。";
}

std::u16string NoSegmentText(const TNothingDrawn& why) {
  if (why.legend) {
    return u"凡例の線を作れませんでした。線セットの間隔や面取量が大きすぎるか、レイヤグループの"
           u"縮尺が小さすぎます。\n"
           u"線セットの間隔と面取量、レイヤグループの縮尺を確かめてください。";
  }
  return u"指示された点から線を作れませんでした。点がすべて同じ位置にあるか、間隔や面取量が"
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

TNothingDrawn WhyNothingDrawn(const TDrawingFacts& facts) {
  if (facts.segments > 0 && facts.replyWritten) return {};
  TNothingDrawn why;
  if (facts.setGiven && facts.lineSet == 0) {
    why = Because(TNothingDrawnReason::UnknownSet);
    why.setText = Trimmed(facts.setText);
  } else if (!facts.unknownText.empty()) {
    why = Because(TNothingDrawnReason::UnknownArgument);
    why.setText = Trimmed(facts.unknownText);
  } else if (!facts.exchangeRead) {
    why = Because(TNothingDrawnReason::NoExchangeFile);
    why.path = facts.exchangePath;
  } else if (!facts.settingsRead) {
    why = Because(TNothingDrawnReason::NoSettingsFile);
    why.path = facts.settingsPath;
  } else if (facts.rowsOn == 0) {
    why = Because(TNothingDrawnReason::NoRowToDraw);
    why.lineSet = facts.lineSet;
    why.comment = QuotedComment(facts.setComment);
  } else if (facts.points < facts.pointsNeeded) {
    why = Because(TNothingDrawnReason::TooFewPoints);
    why.points = facts.points;
    why.pointsNeeded = facts.pointsNeeded;
  } else if (facts.segments == 0) {
    why = Because(TNothingDrawnReason::NoSegment);
  } else {
    why = Because(TNothingDrawnReason::ReplyNotWritten);
    why.path = facts.exchangePath;
  }
  why.legend = facts.legend;
  return why;
}

std::u16string NothingDrawnText(const TNothingDrawn& why) {
  std::u16string reason;
  switch (why.reason) {
    case TNothingDrawnReason::None:
      return {};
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
  return NothingDrawnLine + (u"\n" + reason);
}
