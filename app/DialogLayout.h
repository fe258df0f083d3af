// The line-set dialog's design, toolkit-free: places and sizes in 96-DPI pixels, texts, colours
// and the help lines, for the front-ends (the Win32 window scales every place by its DPI).
#pragma once

#include <array>
#include <cstdint>

namespace DialogLayout {

/// A control's place in 96-DPI pixels: left and top in its parent's client area, width, height.
struct Place {
  int32_t left, top, width, height;
};

/// An RGB colour.
struct Rgb {
  uint8_t r, g, b;
};

inline constexpr const char16_t* Caption = u"Tesuri－面取付マルチライン";

inline constexpr int32_t ClientWidth = 628;
inline constexpr int32_t ClientHeight = 373;
/// The bottom panel (Panel2) with the buttons; Panel1 takes the rest.
inline constexpr int32_t Panel2Height = 41;
inline constexpr int32_t LabelMHeight = 16;
/// Font height in pixels, in the first face of FontFaces that is installed.
inline constexpr int32_t FontPixels = 13;
/// Faces for the dialog's text, in order: Tahoma as designed (Windows draws its Japanese
/// characters with the linked MS UI Gothic); where it is missing, as under Wine or on Linux, a
/// proportional Japanese face of MS UI Gothic's width, so that every help line fits the memo as
/// designed (a fixed-pitch face makes each full-width character a pixel wider).
inline constexpr std::array<const char16_t*, 4> FontFaces{u"Tahoma", u"MS UI Gothic", u"IPAPGothic",
                                                          u"VL PGothic"};

inline constexpr Place TabControl1{8, 8, 417, 308};
/// One tab of the tab row; twenty of them do not fit, so the row scrolls.
inline constexpr int32_t TabWidth = 26;
/// Height of the tab row; the controls on the tab control start below it.
inline constexpr int32_t TabRowHeight = 24;
inline constexpr Place Memo1{431, 8, 194, 308};
inline constexpr Place Button1{4, 4, 85, 35};     ///< in Panel2
inline constexpr Place Button2{100, 4, 130, 35};  ///< in Panel2

/// On the tab control: the comment and the column headings.
inline constexpr Place EditC{64, 24, 343, 24};
/// A label: its top left corner, its text, and the width it may take (up to the next control).
struct LabelPlace {
  int32_t left, top;
  const char16_t* text;
  int32_t width;
};
inline constexpr std::array<LabelPlace, 4> Labels{{
    {4, 28, u"コメント", 60},
    {24, 48, u"間隔　　面取量 図寸時ON 色", 224},
    {248, 48, u"線種", 91},
    {339, 48, u"線幅", 68},
}};

/// Row editor r (1..10) on the tab control.
inline constexpr Place RowFrame(int32_t r) { return {6, 64 + 24 * (r - 1), 405, 24}; }
/// The row editor's controls, left to right, in its own client area.
inline constexpr Place CH1{0, 4, 17, 17};
inline constexpr Place Edit1{16, 0, 49, 24};
inline constexpr Place Edit2{68, 0, 49, 24};
inline constexpr Place CH2{120, 4, 17, 17};
inline constexpr Place CB1{136, 0, 88, 24};
inline constexpr Place CB2{230, 0, 97, 24};
inline constexpr Place CB3{333, 0, 68, 24};

inline constexpr const char16_t* Button1Text = u"ＯＫ (&Y)";
inline constexpr const char16_t* Button2Text = u"キャンセル (&N)";

inline constexpr Rgb MoneyGreen{192, 220, 192};
inline constexpr Rgb MemoColour{187, 235, 244};
inline constexpr Rgb RowColour{255, 255, 255};

/// Tab n (1..20) is labelled with the circled number n, U+2460 + n - 1.
inline constexpr char16_t TabLabel(int32_t n) { return static_cast<char16_t>(0x245F + n); }

/// The help text of Memo1, line by line; a line that starts with a blank starts with U+3000. The
/// widths it names are the host's, 0..MaxLineWidth (DialogLayout_test holds the two together).
inline constexpr std::array<const char16_t*, 28> HelpLines{
    u"◆項目の最初のチェックは",
    u"　作図するか否かを指定",
    u"　線10本まで同時作図可能",
    u"　チェックが１つもない場合",
    u"　作図されません",
    u"◆間隔値は基準線からの",
    u"　距離で、通常実寸mm",
    u"　図寸mmで入力する場合",
    u"　にはその項目にチェック",
    u"　重複線にならないよう",
    u"　注意して下さい",
    u"◆現在のレイヤグループ",
    u"　・レイヤに作図します",
    u"◆線幅に-1を指定すると",
    u"　現在の線幅指示",
    u"　0～30000まで指示可能",
    u"　但し外部変形では",
    u"　最大5000の様子です",
    u"　",
    u"◆ブロック図形内のもの",
    u"　は処理出来ませんので",
    u"　御注意下さい。",
    u"　ブロック編集内で行う",
    u"　場合には、本ソフトを",
    u"　Jw_cadのインストール・",
    u"　フォルダに配置して",
    u"　実行を行う必要がある",
    u"　場合があります。",
};

/// A place scaled from 96 DPI to dpi, rounded to the nearest pixel; 96 gives it unchanged.
inline constexpr int32_t Scale(int32_t v, int32_t dpi) {
  const int64_t p = static_cast<int64_t>(v) * dpi;
  return static_cast<int32_t>(p >= 0 ? (p + 48) / 96 : -((-p + 48) / 96));
}

}  // namespace DialogLayout
