// Build-time generator: the stroked font files Trip.chr, Litt.chr and
// Rust.chr, made from the Hershey fonts (.jhf files).
//
//   hershey_to_chr {TRIP|LITT|RUST} HERSHEY_DIR OUTPUT.chr
//
// Each file holds printable ASCII from a Latin face and the Cyrillic
// letters of code page 866 from the Hershey Cyrillic set, scaled to the
// font's metrics. Hershey coordinates run y down with the baseline at 9 and
// capitals at -12; font units run y up from the baseline.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/chr_font.h"
#include "platform/cp866.h"

namespace {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};
using Stroke = std::vector<Point>;

struct HersheyGlyph {
  int left = 0;  // horizontal extent: left and right side bearings
  int right = 0;
  std::vector<Stroke> strokes;
};

// A .jhf file: glyphs in file order, the first for ASCII 32.
using HersheyFont = std::vector<HersheyGlyph>;

constexpr int kHersheyBaseline = 9;
constexpr int kHersheyCap = -12;
constexpr int kHersheyXHeight = -5;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "hershey_to_chr: %s\n", what.c_str());
  std::exit(1);
}

// Each glyph: a 5-character number, a 3-digit vertex count, then that many
// character pairs (coordinate = character - 'R'); the first pair is the
// horizontal extent and " R" lifts the pen. Long glyphs continue on the
// following lines, so line ends inside a glyph are skipped.
std::optional<HersheyFont> parseJhf(std::string_view text) {
  HersheyFont font;
  std::size_t pos = 0;
  auto next = [&]() -> std::optional<char> {
    while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r')) ++pos;
    if (pos >= text.size()) return std::nullopt;
    return text[pos++];
  };
  for (;;) {
    while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r')) ++pos;
    if (pos >= text.size()) return font;
    std::string head;
    for (int i = 0; i < 8; ++i) {
      auto c = next();
      if (!c) return std::nullopt;
      head += *c;
    }
    int count = std::atoi(head.substr(5, 3).c_str());
    if (count < 1) return std::nullopt;
    HersheyGlyph glyph;
    Stroke stroke;
    for (int v = 0; v < count; ++v) {
      auto a = next(), b = next();
      if (!a || !b) return std::nullopt;
      if (v == 0) {
        glyph.left = *a - 'R';
        glyph.right = *b - 'R';
      } else if (*a == ' ' && *b == 'R') {
        if (!stroke.empty()) glyph.strokes.push_back(std::move(stroke));
        stroke.clear();
      } else {
        stroke.push_back({*a - 'R', *b - 'R'});
      }
    }
    if (!stroke.empty()) glyph.strokes.push_back(std::move(stroke));
    font.push_back(std::move(glyph));
  }
}

HersheyFont loadJhf(const std::string& dir, const std::string& name) {
  std::string path = dir + "/" + name + ".jhf";
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(path + ": cannot be read (install the hershey-fonts-data package)");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto font = parseJhf(text);
  if (!font || font->size() < 95) fail(path + ": not a Hershey font of the printable ASCII range");
  return *font;
}

// A Hershey glyph by the ASCII position it occupies in its file.
const HersheyGlyph& at(const HersheyFont& font, char ascii) { return font[std::size_t(ascii - 32)]; }

// Where the Cyrillic set keeps each letter (cyrillic.jhf places them at
// ASCII positions by a transliteration; found by drawing the whole set).
// Capital Й is missing from it and comes from cyrilc_1.jhf at 'J'; its
// small э (at 'c') is drawn as large as the capital, so э is made from Э.
struct CyrillicPlace {
  std::string_view letter;  // UTF-8
  char ascii;
};
constexpr CyrillicPlace kCyrillicPlaces[] = {
    {"А", 'A'}, {"Б", 'B'}, {"В", 'V'}, {"Г", 'G'}, {"Д", 'D'}, {"Е", '['}, {"Ж", 'H'}, {"З", 'Z'},
    {"И", 'I'}, {"К", 'K'}, {"Л", 'L'}, {"М", 'M'}, {"Н", 'N'}, {"О", 'O'}, {"П", 'P'}, {"Р", 'R'},
    {"С", 'S'}, {"Т", 'T'}, {"У", 'Y'}, {"Ф", 'F'}, {"Х", 'X'}, {"Ц", '`'}, {"Ч", 'J'}, {"Ш", 'Q'},
    {"Щ", 'W'}, {"Ъ", ']'}, {"Ы", '$'}, {"Ь", '_'}, {"Э", 'C'}, {"Ю", 'U'}, {"Я", '^'},
    {"а", 'a'}, {"б", 'b'}, {"в", 'v'}, {"г", 'g'}, {"д", 'd'}, {"е", '{'}, {"ж", 'h'}, {"з", 'z'},
    {"и", 'i'}, {"й", 'e'}, {"к", 'k'}, {"л", 'l'}, {"м", 'm'}, {"н", 'n'}, {"о", 'o'}, {"п", 'p'},
    {"р", 'r'}, {"с", 's'}, {"т", 't'}, {"у", 'y'}, {"ф", 'f'}, {"х", 'x'}, {"ц", '%'}, {"ч", 'j'},
    {"ш", 'q'}, {"щ", 'w'}, {"ъ", '|'}, {"ы", '&'}, {"ь", '~'}, {"э", 'c'}, {"ю", 'u'}, {"я", '}'},
};
constexpr char kCapitalShortIInCyrilc1 = 'J';

unsigned char cp866Byte(std::string_view utf8) {
  std::size_t i = 0;
  int b = cp866::fromCodePoint(cp866::decodeUtf8(utf8, i));
  if (b < 0) fail("no code page 866 byte for a Cyrillic letter");
  return static_cast<unsigned char>(b);
}

struct Box {
  int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
};

Box bounds(const HersheyGlyph& g) {
  Box b;
  for (const Stroke& s : g.strokes)
    for (Point p : s) {
      b.minX = std::min(b.minX, p.x), b.maxX = std::max(b.maxX, p.x);
      b.minY = std::min(b.minY, p.y), b.maxY = std::max(b.maxY, p.y);
    }
  return b;
}

// The strokes with every point moved by `f`.
template <typename F>
std::vector<Stroke> mapped(const std::vector<Stroke>& strokes, F f) {
  std::vector<Stroke> out;
  for (const Stroke& s : strokes) {
    Stroke t;
    for (Point p : s) t.push_back(f(p));
    out.push_back(std::move(t));
  }
  return out;
}

// Е or е with two dots above, made from the full stop of the same set.
HersheyGlyph withDieresis(const HersheyGlyph& letter, const HersheyGlyph& fullStop, int dotsY) {
  const Box l = bounds(letter), d = bounds(fullStop);
  const int centre = (l.minX + l.maxX) / 2, half = std::max(2, (l.maxX - l.minX) / 4);
  HersheyGlyph out = letter;
  for (int side : {-1, 1}) {
    int dx = centre + side * half - (d.minX + d.maxX) / 2, dy = dotsY - d.minY;
    for (Stroke& s : mapped(fullStop.strokes, [&](Point p) { return Point{p.x + dx, p.y + dy}; }))
      out.strokes.push_back(std::move(s));
  }
  return out;
}

// The small-letter form of a round capital: x-height 14 instead of the
// capital height 21, and narrower as с is beside С.
HersheyGlyph smallFromCapital(const HersheyGlyph& capital) {
  auto x = [](int v) { return int(std::lround(v * 6.0 / 7.0)); };
  auto y = [](int v) { return kHersheyBaseline - int(std::lround((kHersheyBaseline - v) * 2.0 / 3.0)); };
  return {x(capital.left), x(capital.right), mapped(capital.strokes, [&](Point p) { return Point{x(p.x), y(p.y)}; })};
}

// A glyph whose extent does not enclose its strokes (rowmant's J has
// left = right) gets its extent from the strokes with the usual bearing.
HersheyGlyph withSoundExtent(HersheyGlyph g) {
  if (g.right > g.left || g.strokes.empty()) return g;
  constexpr int kBearing = 2;
  const Box b = bounds(g);
  g.left = b.minX - kBearing;
  g.right = b.maxX + kBearing;
  return g;
}

// The glyph without its serifs: short level strokes on the cap line, the
// x-height or the baseline that reach across the foot or head of a stem.
HersheyGlyph withoutSerifs(const HersheyGlyph& g) {
  constexpr int kLongestSerif = 8;
  auto onGuide = [](int y) { return y == kHersheyCap || y == kHersheyXHeight || y == kHersheyBaseline; };
  auto isStemEndingAt = [](const Stroke& s, int y) {
    return s.size() == 2 && s[0].x == s[1].x && (s[0].y == y || s[1].y == y);
  };
  HersheyGlyph out{g.left, g.right, {}};
  for (const Stroke& s : g.strokes) {
    bool serif = false;
    if (s.size() == 2 && s[0].y == s[1].y && onGuide(s[0].y) && std::abs(s[1].x - s[0].x) <= kLongestSerif) {
      int lo = std::min(s[0].x, s[1].x), hi = std::max(s[0].x, s[1].x);
      for (const Stroke& stem : g.strokes)
        if (isStemEndingAt(stem, s[0].y) && stem[0].x > lo && stem[0].x < hi) serif = true;
    }
    if (!serif) out.strokes.push_back(s);
  }
  return out;
}

// An advance width chosen for a character, in font units.
struct Advance {
  char code;
  int width;
};

// The advances below are calibrated to the screens that draw these fonts:
// at the user sizes of the transfer-function panel, the title panel, the
// scale line and the plot labels, each text ends where the next item of
// its row begins (an index right after its letter, the exponent right
// after "e", the label "K  =" right before its value). The screens' fixed
// positions are the only record of these widths; characters that no
// layout measures keep the Hershey advance at the font's scale.
//
// Triplex, from the formula rows: "(T" to the index of T at 0.4, "(B" and
// "A" to their indices at 1/3, the blanks between "p", "+" and "..." to
// the indices 1 and 0, "  ) e" to the exponent, "W =" and "K" to the
// fraction bar. The two lag forms and the "W     =" row disagree about the
// blank by a few pixels; the width splits the difference. The wide "1"
// brings the one-lag denominator to its power, the narrow "T" keeps the
// second lag's T at its index.
constexpr Advance kTriplexAdvances[] = {
    {' ', 14}, {'(', 8}, {')', 8}, {'+', 22}, {'.', 9}, {'1', 32}, {'=', 24}, {'A', 24},
    {'B', 19}, {'K', 25}, {'T', 17}, {'W', 29}, {'e', 15}, {'p', 21},
};
// Small font, from the parameter columns at 1:1 ("K  =", "tau=", "m ="
// end at their values, "T", "A", "B" at their indices), the ordinate
// labels of the plot ("0.10" ends at the axis at 4/5) and the indices at
// 7/6 ("(ident)" before the "=" of "W"). Digits share one width, so that
// numbers keep their columns.
constexpr Advance kSmallAdvances[] = {
    {' ', 5}, {'(', 4}, {')', 4}, {'-', 7}, {'.', 4}, {'0', 5}, {'1', 5}, {'2', 5}, {'3', 5},
    {'4', 5}, {'5', 5}, {'6', 5}, {'7', 5}, {'8', 5}, {'9', 5}, {'=', 8}, {'A', 7}, {'B', 8},
    {'K', 6}, {'T', 7}, {'Y', 6}, {'a', 6}, {'d', 4}, {'u', 6},
};

struct Ratio {
  int num = 1, den = 1;
};

// The two bars of "=" a unit further apart each: at the small font's scale
// they would round onto neighbouring rows and read as one thick bar.
HersheyGlyph withBarsApart(const HersheyGlyph& equals) {
  const Box b = bounds(equals);
  const int middle = (b.minY + b.maxY) / 2;
  HersheyGlyph out = equals;
  out.strokes = mapped(equals.strokes, [&](Point p) { return Point{p.x, p.y + (p.y < middle ? -1 : 1)}; });
  return out;
}

struct FontPlan {
  std::string_view name;
  std::string_view latinFace;
  std::string_view caretFace;  // rowmant draws an up arrow at '^'
  Ratio across;  // font units per Hershey unit, along the text
  Ratio cyrillicAcross;  // the same for the Cyrillic letters
  Ratio up;      // font units per Hershey unit, upwards
  int orgToCap;
  int orgToDec;
  bool thinForSmallSizes;  // Cyrillic doubled strokes once and no serifs; "=" bars apart
  std::span<const Advance> advances;
};

constexpr FontPlan kPlans[] = {
    // Triplex Roman; capitals 21 -> 24, a little condensed so that the
    // formula rows fit their positions.
    {"TRIP", "rowmant", "timesr", {34, 35}, {34, 35}, {8, 7}, 24, -7, false, kTriplexAdvances},
    // Single-stroke sans; capitals 21 -> 6, so that a row of the parameter
    // columns (10 pixels apart at 10/9) and the scale line (in a bar 11
    // pixels high) hold a whole line; condensed so that a digit's strokes
    // leave a clear column inside its advance of 5 (the Cyrillic letters,
    // which share no row with numbers, keep the capitals' proportions).
    // The Cyrillic set is thinned to match: at this size its doubled
    // strokes and serifs would fill the cells.
    {"LITT", "futural", "futural", {1, 4}, {2, 7}, {2, 7}, 6, -3, true, kSmallAdvances},
    // The Latin face drawn like the Cyrillic set; capitals 21 -> 24,
    // condensed so that the name on the title panel (at 3/2 across) ends
    // where the right-hand credit text begins.
    {"RUST", "timesr", "timesr", {8, 9}, {8, 9}, {8, 7}, 24, -7, false, {}},
};

int scaled(int v, Ratio r) { return int(std::lround(double(v) * r.num / r.den)); }

std::optional<int> chosenAdvance(const FontPlan& plan, unsigned char code) {
  for (const Advance& a : plan.advances)
    if (static_cast<unsigned char>(a.code) == code) return a.width;
  return std::nullopt;
}

// Whether two strokes run through the same points, within `distance`
// units, in either direction.
bool sameStroke(const Stroke& a, const Stroke& b, int distance) {
  if (a.size() != b.size()) return false;
  auto near = [&](Point p, Point q) { return std::abs(p.x - q.x) <= distance && std::abs(p.y - q.y) <= distance; };
  bool forward = true, backward = true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    forward = forward && near(a[i], b[i]);
    backward = backward && near(a[i], b[b.size() - 1 - i]);
  }
  return forward || backward;
}

// A Hershey glyph in font units: y up from the baseline, x from the left
// bearing; strokes that scaling brings together are drawn once; the pen
// ends at the advance on the baseline. A chosen advance widens or narrows
// both bearings alike, so the shape stays centred where it was.
gfx::StrokeGlyph convert(const HersheyGlyph& h, const FontPlan& plan, Ratio across, std::optional<int> advance,
                         int sameDistance) {
  gfx::StrokeGlyph g;
  const int natural = scaled(h.right - h.left, across);
  g.width = advance.value_or(natural);
  const int shift = (g.width - natural) / 2;
  std::vector<Stroke> drawn;
  std::optional<Point> pen;
  for (const Stroke& s : h.strokes) {
    Stroke pts;
    for (Point p : s) {
      Point q{scaled(p.x - h.left, across) + shift, scaled(kHersheyBaseline - p.y, plan.up)};
      if (pts.empty() || !(pts.back() == q)) pts.push_back(q);
    }
    if (pts.size() == 1) pts.push_back(pts[0]);  // a dot: a line of one point
    if (std::any_of(drawn.begin(), drawn.end(), [&](const Stroke& d) { return sameStroke(d, pts, sameDistance); }))
      continue;
    drawn.push_back(pts);
    if (!pen || !(*pen == pts[0])) g.commands.push_back({false, pts[0].x, pts[0].y});
    for (std::size_t i = 1; i < pts.size(); ++i) g.commands.push_back({true, pts[i].x, pts[i].y});
    pen = pts.back();
  }
  g.commands.push_back({false, g.width, 0});
  return g;
}

constexpr int kFirstChar = 32;
constexpr int kLastChar = 0xF1;  // ё

gfx::StrokeFont buildFont(const FontPlan& plan, const std::string& dir) {
  const HersheyFont latin = loadJhf(dir, std::string(plan.latinFace));
  const HersheyFont cyrillic = loadJhf(dir, "cyrillic");
  const HersheyFont cyrilc1 = loadJhf(dir, "cyrilc_1");

  std::map<unsigned char, HersheyGlyph> sources;
  for (char c = 32; c <= 126; ++c) sources[static_cast<unsigned char>(c)] = withSoundExtent(at(latin, c));
  sources['^'] = at(loadJhf(dir, std::string(plan.caretFace)), '^');
  for (const CyrillicPlace& p : kCyrillicPlaces) sources[cp866Byte(p.letter)] = at(cyrillic, p.ascii);
  sources[cp866Byte("Й")] = at(cyrilc1, kCapitalShortIInCyrilc1);
  sources[cp866Byte("э")] = smallFromCapital(at(cyrillic, 'C'));
  // The dots of Ё and ё start 4 units above the capitals and the x-height.
  const HersheyGlyph& fullStop = at(cyrillic, '.');
  sources[cp866Byte("Ё")] = withDieresis(at(cyrillic, '['), fullStop, kHersheyCap - 4);
  sources[cp866Byte("ё")] = withDieresis(at(cyrillic, '{'), fullStop, kHersheyXHeight - 4);

  gfx::StrokeFont font;
  font.name = std::string(plan.name);
  font.firstChar = kFirstChar;
  font.orgToCap = plan.orgToCap;
  font.orgToBase = 0;
  font.orgToDec = plan.orgToDec;
  font.glyphs.resize(kLastChar - kFirstChar + 1);  // codes without a source stay empty, width 0
  for (auto& [code, glyph] : sources) {
    const bool cyrillic = code >= 0x80;
    if (plan.thinForSmallSizes && cyrillic) glyph = withoutSerifs(glyph);
    if (plan.thinForSmallSizes && code == '=') glyph = withBarsApart(glyph);
    const int sameDistance = plan.thinForSmallSizes && cyrillic ? 1 : 0;
    const Ratio across = cyrillic ? plan.cyrillicAcross : plan.across;
    font.glyphs[code - kFirstChar] = convert(glyph, plan, across, chosenAdvance(plan, code), sameDistance);
  }
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: hershey_to_chr {TRIP|LITT|RUST} HERSHEY_DIR OUTPUT.chr\n");
    return 2;
  }
  const FontPlan* plan = nullptr;
  for (const FontPlan& p : kPlans)
    if (p.name == argv[1]) plan = &p;
  if (!plan) fail(std::string("unknown font ") + argv[1]);

  gfx::StrokeFont font = buildFont(*plan, argv[2]);
  std::string description = "BGI Stroked Font " + std::string(plan->name) +
                            " - made from the Hershey fonts, see HERSHEY-ACKNOWLEDGEMENT.txt\r\n";
  std::vector<std::uint8_t> image = gfx::writeChrFont(font, description);
  gfx::StrokeFont check;
  if (image.empty() || gfx::parseChrFont(image, check) != gfx::ChrStatus::ok)
    fail(std::string(plan->name) + ": the glyphs do not fit the CHR format (coordinates or size)");

  const std::string out = argv[3], tmp = out + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    if (!f) fail(tmp + ": cannot be written");
  }
  if (std::rename(tmp.c_str(), out.c_str()) != 0) fail(out + ": cannot be written");
  return 0;
}
