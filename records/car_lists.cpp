/*
 * Maps the front end's handling-type and slot choice to a catalogue car id, and supplies display
 * text for a car or for one of its ten colours. HandlingTypeCars is the table behind every lookup,
 * ColourNames uses the same type and slot indexing, and InList is the bounds check the public
 * functions rely on. Names are passed back through the shared NameBuffer rather than returned. A
 * caller therefore reads NameBuffer right after GetCarName or GetColourName, and a call with bad
 * indexes writes nothing and leaves the earlier text there.
 */
#include "records/car_lists.h"

#include <cstring>
#include <string>

#include "records/race_settings.h"

const int HandlingTypeCars[HandlingTypeCount][HandlingTypeSlots] = {
    {2, 11, 3, 16, 17, NoCar, NoCar},  // mild
    {0, 12, 8, 15, 5, 4, 13},          // balance
    {6, 14, 1, 7, 9, 10, NoCar},       // dynamic
};

// Indexed like HandlingTypeCars, so slot s of a row names the colours of that row's car s. The
// trailing slots of shorter rows are not listed, which leaves every pointer in them null.
constexpr const char* ColourNames[HandlingTypeCount][HandlingTypeSlots][CarColourCount] = {
    {  // mild
        // slot 0: car 2, "Supremacy"
        {"スーパーホワイト", "シルバーメタリック", "ブラック", "スーパーレッド", "ディープティールメタリック",
         "スーパーブライトイエロー", "ブルーマイカ", "オレンジマイカメタリック", "ライトブルー", "ダークパープルマイカ"},
        // slot 1: car 11, "GT 320R"
        {"ブラックパールメタリック", "ガングレーメタリック", "クリスタルホワイト", "スパークシルバーメタリック", "レッドパール",
         "ベイサイドブルー", "アクティブレッド", "ライトニングイエロー", "ミッドナイトパープル", "ミレニアムジェイド"},
        // slot 2: car 3, "GT 340R"
        {"ベイサイドブルー", "ミレニアムジェイド", "ホワイトパール", "スパークリングシルバー", "ブラックパール",
         "シリカブレス", "ライトニングイエロー", "ミッドナイトパープル", "ダークレッド", "プリティーピンク"},
        // slot 3: car 16, "Extreme A"
        {"バーニングレッド", "モンテレーブルー", "サンセットオレンジ", "ホワイトパール", "ダイヤモンドシルバー",
         "スーパーブラック", "ミッドナイトパープル", "ワインレッド", "ミレニアムジェイド", "プリティーピンク"},
        // slot 4: car 17, "Actor"
        {"漢の白", "漢の銀", "漢の黒", "情熱の赤", "知的な青",
         "激動の黄", "目に優しい緑", "魅惑と欲望の紫", "気になるあの娘は蜜柑色", "人生いつでも桃色はっぴー"},
    },
    {  // balance
        // slot 0: car 0, "SPIRIT TypeR"
        {"コンペティションイエロー・マイカ", "ヴィンテージレッド", "ブリリアントブラック", "イノセントブルーマイカ", "シャストホワイト",
         "グリーン", "チタニウムグレーメタリック", "メタリックマゼンダ", "オレンジ", "スカイブルー"},
        // slot 1: car 12, "Ilia spec-R"
        {"パールホワイト", "スパークリングシルバー", "ブリリアントブルー", "スーパーレッド", "スーパーブラック",
         "ライトニングイエロー", "ワインレッド", "グリーン", "シリカブレス", "ミッドナイトパープル"},
        // slot 2: car 8, "SPIRIT TypeS"
        {"クリスタルホワイト", "ブリリアントブラック", "シャドーシルバー", "ウイニングシルバー", "ブレイズレッド",
         "イノセントブルーマイカ", "シェイドグリーン", "サンバーストイエロー", "エボリューションオレンジマイカ", "アールヴァンレッドマイカ"},
        // slot 3: car 15, "Ilia spec-K"
        {"ライムグリーンツートン", "ブルーイッシュシルバーツートン", "ウォームホワイトツートン", "ベルベットブルー", "クランベリーレッド",
         "スーパーブラック", "スパークリングシルバー", "ライトニングイエロー", "ブリリアントブルー", "シリカブレス"},
        // slot 4: car 5, "CREST TypeC"
        {"WRブルー・マイカ", "オブシディアンブラック・パール", "プレミアムシルバー・メタリック", "ピュアホワイト", "ソリッドレッド",
         "アストラルイエロー", "コスミックブルーマイカ", "グリーン", "ダークレッド", "プリティーピンク"},
        // slot 5: car 4, "Evolution Ver7"
        {"ダンデライオンイエロー", "フレンチブルー", "サテライトシルバー", "アメジストブラック", "アイゼングレー",
         "パルマーレッド", "スコーティアホワイト", "オレンジ", "スカイブルー", "ダークレッド"},
        // slot 6: car 13, "Evolution Ver10"
        {"レッドメタリック", "ライトニングブルーマイカ", "クールシルバーメタリック", "ファントムブラックパール", "ホワイトパール",
         "ミディアムパープリッシュグレーマイカ", "ダンデライオンイエロー", "アイゼングレー", "グリーン", "プリティーピンク"},
    },
    {  // dynamic
        // slot 0: car 6, "SPRINT-86"
        {"ハイテックツートン", "ハイフラッシュツートン", "ハイメタルツートン", "ホワイト", "イエロー",
         "ブルー", "レッド", "ブラック", "オレンジ", "プリティーピンク"},
        // slot 1: car 14, "S2"
        {"シルバーストーン・メタリック", "ベルリナブラック", "ニューフォーミュラレッド", "モンテカルロブルー・パール", "インディイエロー・パール",
         "グランプリホワイト", "ロングビーチブルー・パール", "ニューイモラオレンジ・パール", "ライムグリーン・メタリック", "ワインレッド"},
        // slot 2: car 1, "VELTRANE-X"
        {"フォーミュラレッド", "カイザーシルバーメタリック", "ベルリナブラック", "シャーロットグリーン・パール", "ニュートロンホワイト・パール",
         "インディイエロー・パール", "ニューイモラオレンジ・パール", "モンテカルロブルー・パール", "アークティックブルー・パール", "プリティーピンク"},
        // slot 3: car 7, "Moca"
        {"コルドバレッド", "サテライトシルバーメタリック", "ダーククラシックジェイドパール", "ディープブルーパール", "サターンブラックメタリック",
         "スカイブルー", "イエロー", "ブルーマイカ", "ホワイト", "オレンジ"},
        // slot 4: car 9, "FUTURE-86 G Beta"
        {"ホワイト", "ピアノブラック", "フラッシュレッド", "スーパーブライトイエロー", "ストロングブルーメタリック",
         "ディープティールメタリック", "ハイメタル", "ダークパープルマイカ", "ベージュマイカメタリック", "プリティーピンク"},
        // slot 5: car 10, "NIGHTMARE"
        {"ナイトメアブラック", "エンジェルホワイト", "シャイニングシルバー", "フォーミュラレッド", "ロングビーチブルー・パール",
         "プレミアムイエロー・パール", "シャーロットグリーン・パール", "ニューイモラオレンジ・パール", "モンテカルロブルー・パール", "プリティーピンク"},
    },
};

namespace {

// Runs at compile time and measures the literals in bytes as stored, so a name that is too long
// fails the build instead of being skipped at run time by CopyName.
constexpr bool EveryColourNameFits() {
  for (const auto& type : ColourNames) {
    for (const auto& slot : type) {
      for (const char* name : slot) {
        // Null entries from the unlisted slots are skipped. The test uses >= so that there is room
        // for the terminator.
        if (name && std::char_traits<char>::length(name) >= NameBufferSize) return false;
      }
    }
  }
  return true;
}
static_assert(EveryColourNameFits(), "NameBuffer must hold every colour name and its terminator");

// The bounds checks come first so that HandlingTypeCars is only ever indexed in range. A NoCar
// slot counts as outside the list.
bool InList(int type, int slot) {
  return type >= 0 && type < HandlingTypeCount && slot >= 0 && slot < HandlingTypeSlots &&
         HandlingTypeCars[type][slot] != NoCar;
}

// Whole names only: a name that did not fit would leave the last text, never a cut one.
void CopyName(const char* name) {
  const size_t size = std::strlen(name) + 1;
  // Car display names have no compile-time check, so this size test is what keeps them inside the
  // buffer.
  if (size <= sizeof NameBuffer) std::memcpy(NameBuffer, name, size);
}

}  // namespace

char NameBuffer[NameBufferSize];

// Counts slots from 0 up to the first one InList rejects: 5 for mild, 7 for balance, 6 for
// dynamic, and 0 for an invalid type.
int GetHandlingTypeCarCount(int type) {
  int count = 0;
  while (InList(type, count)) ++count;
  return count;
}

// Clamps rather than rejects, so an out-of-range setting still gives a real car: type is forced
// into 0..2 and slot into 0..count-1. Example: type 0 with slot 6 gives last 4, slot 4, car 17,
// while slot -3 gives slot 0, car 2.
int GetSelectedCarId() {
  int type = RaceSettings.handlingType;
  if (type < 0) type = 0;
  if (type >= HandlingTypeCount) type = HandlingTypeCount - 1;
  int slot = RaceSettings.carSlot;
  const int last = GetHandlingTypeCarCount(type) - 1;
  // The upper clamp runs before the lower one, so a row count of 0 would still end at slot 0
  // rather than -1.
  if (slot > last) slot = last;
  if (slot < 0) slot = 0;
  return HandlingTypeCars[type][slot];
}

void GetCarName(int type, int slot) {
  if (InList(type, slot)) CopyName(CarCatalogue[HandlingTypeCars[type][slot]].displayName);
}

// The colour index is checked here because InList covers only type and slot.
void GetColourName(int type, int slot, int colour) {
  if (InList(type, slot) && colour >= 0 && colour < CarColourCount) CopyName(ColourNames[type][slot][colour]);
}
