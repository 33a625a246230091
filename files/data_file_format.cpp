#include "files/data_file_format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "platform/cp866.h"
#include "platform/numtext.h"

namespace {

constexpr std::string_view kTitle = "Points of  Переходный процесс"_cp;
constexpr std::string_view kCountLabel = "Number of points = ";
constexpr std::string_view kGainLabel = "Коэфицент усиления K(pouwer)="_cp;
constexpr std::string_view kStepLine = "Step is constant ";
constexpr std::string_view kAxisLabel = "Ось"_cp;
constexpr std::string_view kCommentColumn = "Коментарий к точке"_cp;
constexpr std::string_view kCommentMark = " - ";

constexpr std::string_view kFormLabel = "Передаточная функция вида        -  "_cp;
constexpr std::string_view kGain = "Передаточный коэффицент усиления = "_cp;
constexpr std::string_view kT1 = "Постоянная времени T1            = "_cp;
constexpr std::string_view kT2 = "Постоянная времени T2            = "_cp;
constexpr std::string_view kTau = "Запаздывание Tau                 = "_cp;
constexpr std::string_view kDenominatorOrder = "Порядок знаменателя              = "_cp;
constexpr std::string_view kNumeratorOrder = "Порядок числителя                = "_cp;
constexpr std::string_view kNumeratorCaption = "Полиномы числителя :"_cp;
constexpr std::string_view kDenominatorCaption = "Полиномы знаменателя :"_cp;
// The coefficient labels: 28 blanks, the name, 3 blanks and "= ".
constexpr std::string_view kB0 = "                            B0   = ";
constexpr std::string_view kB1 = "                            B1   = ";
constexpr std::string_view kA0 = "                            A0   = ";
constexpr std::string_view kA1 = "                            A1   = ";
constexpr std::string_view kA2 = "                            A2   = ";
constexpr std::string_view kA3 = "                            A3   = ";

// The reader skips the labels by these widths and never reads them.
constexpr std::size_t kCountSkip = 18;  // "Number of points ="
constexpr std::size_t kPointSkip = 5;   // "1.   " of the first points
constexpr std::size_t kValueLabelWidth = 35;
static_assert(kGainLabel.size() == 29 && kFormLabel.size() == 36);
static_assert(kNumeratorCaption.size() == 20 && kDenominatorCaption.size() == 22);

// The run time reads a line into a string of at most 255 characters.
constexpr std::size_t kLineLimit = 255;

// A real in the file's E10 or E17 form. A magnitude below the smallest
// real is 0 to the program and is written so; it would otherwise need a
// three-digit exponent.
std::string eForm(Real v, int width) { return numtext::scientific(std::fabs(v) < kRealMin ? 0.0 : v, width); }
std::string e10(Real v) { return eForm(v, 10); }
std::string e17(Real v) { return eForm(v, 17); }
std::string asInteger(long v) { return numtext::integer(v); }

// The lines of each form's block after the form line, in file order:
// value lines (a 35-character label, then the value) and caption lines
// (the label alone). The writer writes them and the reader reads them
// from these tables.
struct BlockLine {
  enum Kind : std::uint8_t { real, order, caption } kind;
  std::string_view label;
  Real ResultBlock::*realField = nullptr;
  std::int16_t ResultBlock::*orderField = nullptr;
  std::string_view what;
};

constexpr BlockLine realLine(std::string_view label, Real ResultBlock::*f, std::string_view what) {
  return {BlockLine::real, label, f, nullptr, what};
}
constexpr BlockLine orderLine(std::string_view label, std::int16_t ResultBlock::*f, std::string_view what) {
  return {BlockLine::order, label, nullptr, f, what};
}
constexpr BlockLine captionLine(std::string_view label) { return {BlockLine::caption, label, nullptr, nullptr, {}}; }

constexpr std::array<BlockLine, 4> kForm0 = {
    realLine(kGain, &ResultBlock::K, "K"), realLine(kT1, &ResultBlock::T1, "T1"),
    realLine(kTau, &ResultBlock::tau, "tau"), orderLine(kDenominatorOrder, &ResultBlock::n, "n")};
constexpr std::array<BlockLine, 12> kForm1 = {
    realLine(kGain, &ResultBlock::K, "K"),          captionLine(kNumeratorCaption),
    realLine(kB0, &ResultBlock::B0, "B0"),          realLine(kB1, &ResultBlock::B1, "B1"),
    captionLine(kDenominatorCaption),               realLine(kA0, &ResultBlock::A0, "A0"),
    realLine(kA1, &ResultBlock::A1, "A1"),          realLine(kA2, &ResultBlock::A2, "A2"),
    realLine(kA3, &ResultBlock::A3, "A3"),          realLine(kTau, &ResultBlock::tau, "tau"),
    orderLine(kDenominatorOrder, &ResultBlock::n, "n"), orderLine(kNumeratorOrder, &ResultBlock::m, "m")};
constexpr std::array<BlockLine, 5> kForm2 = {
    realLine(kGain, &ResultBlock::K, "K"), realLine(kT1, &ResultBlock::T1, "T1"),
    realLine(kT2, &ResultBlock::T2, "T2"), realLine(kTau, &ResultBlock::tau, "tau"),
    orderLine(kDenominatorOrder, &ResultBlock::n, "n")};

constexpr bool labelsFitTheirWidths() {
  const auto valueLabels = [](const auto& form) {
    for (const BlockLine& line : form)
      if (line.kind != BlockLine::caption && line.label.size() != kValueLabelWidth) return false;
    return true;
  };
  return valueLabels(kForm0) && valueLabels(kForm1) && valueLabels(kForm2);
}
static_assert(labelsFitTheirWidths(), "every value label is 35 characters");

// The lines of a form's block: what each line of its table holds.
std::span<const BlockLine> blockOf(int form) {
  switch (form) {
    case 0: return kForm0;
    case 1: return kForm1;
    case 2: return kForm2;
    default: return {};
  }
}

// A file's text read the way the run time reads a text file: a line ends
// at LF or CR LF, a Ctrl+Z ends the file, a number is the next word after
// blanks and line ends.
class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size() || text_[pos_] == kCtrlZ; }
  bool atLineEnd() const {
    if (atEnd() || text_[pos_] == '\n') return true;
    return text_[pos_] == '\r' &&
           (pos_ + 1 >= text_.size() || text_[pos_ + 1] == '\n' || text_[pos_ + 1] == kCtrlZ);
  }
  // The rest of the line, cut at `limit`, and the position after its end.
  bool readLine(std::string& line, std::size_t limit = kLineLimit) {
    line.clear();
    if (atEnd()) return false;
    while (!atLineEnd()) {
      if (line.size() < limit) line += text_[pos_];
      ++pos_;
    }
    if (!atEnd() && text_[pos_] == '\r') ++pos_;
    if (!atEnd() && text_[pos_] == '\n') ++pos_;
    return true;
  }
  bool skipLine() {
    std::string ignored;
    return readLine(ignored, 0);
  }
  std::string readChars(std::size_t count) {
    std::string s;
    while (s.size() < count && !atLineEnd()) s += text_[pos_++];
    return s;
  }
  // The next word, after blanks, tabs and line ends; false at the end.
  bool readWord(std::string& word) {
    word.clear();
    while (!atEnd() && isSpace(text_[pos_])) ++pos_;
    if (atEnd()) return false;
    while (!atEnd() && !isBlank(text_[pos_]) && !atLineEnd()) word += text_[pos_++];
    return true;
  }
  // Nothing but blanks, tabs and line ends up to the end of the file.
  bool onlyBlankLinesLeft() const {
    for (std::size_t i = pos_; i < text_.size() && text_[i] != kCtrlZ; ++i)
      if (!isSpace(text_[i])) return false;
    return true;
  }
  int lineNumber() const {
    int line = 1;
    for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) line += text_[i] == '\n';
    return line;
  }

 private:
  static constexpr char kCtrlZ = 0x1A;
  static bool isBlank(char c) { return c == ' ' || c == '\t'; }
  static bool isSpace(char c) { return isBlank(c) || c == '\r' || c == '\n'; }
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Reads the values of one file; the first failure stops it.
class Reader {
 public:
  Reader(std::string_view text, ReadReport& report) : in_(text), report_(report) {}

  TextCursor& in() { return in_; }
  bool ok() const { return report_.failure == ReadFailure::none; }

  bool fail(ReadFailure failure, std::string reason) {
    if (ok()) {
      report_.failure = failure;
      report_.line = in_.lineNumber();
      report_.reason = std::move(reason);
    }
    return false;
  }
  bool real(Real& value, std::string_view what) {
    std::string word;
    if (!in_.readWord(word)) return fail(ReadFailure::damaged, std::string(what) + ": the file ends");
    double v = 0;
    if (numtext::parseReal(word, v) != 0)
      return fail(ReadFailure::damaged, std::string(what) + ": not a number");
    // DEPARTURE: a value beyond the range of a real is refused like a bad
    // number; the run time could not hold it, and the writer refuses it too.
    if (!writableValue(v)) return fail(ReadFailure::damaged, std::string(what) + ": beyond the range of a real");
    value = v;
    return true;
  }
  // A 16-bit integer, the run time's Integer.
  bool integer(long& value, std::string_view what) {
    std::string word;
    if (!in_.readWord(word)) return fail(ReadFailure::damaged, std::string(what) + ": the file ends");
    long v = 0;
    if (numtext::parseInteger(word, v) != 0 || v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
      return fail(ReadFailure::damaged, std::string(what) + ": not a 16-bit integer");
    value = v;
    return true;
  }
  bool order(std::int16_t& value, std::string_view what) {
    long v = 0;
    if (!integer(v, what)) return false;
    value = std::int16_t(v);
    return true;
  }
  bool labelledReal(Real& value, std::string_view what) {
    in_.readChars(kValueLabelWidth);
    return real(value, what);
  }
  bool labelledOrder(std::int16_t& value, std::string_view what) {
    in_.readChars(kValueLabelWidth);
    return order(value, what);
  }
  void nextLine() { in_.skipLine(); }

 private:
  TextCursor in_;
  ReadReport& report_;
};

bool readBlockLines(Reader& r, std::span<const BlockLine> lines, ResultBlock& block) {
  for (const BlockLine& line : lines) {
    r.nextLine();  // past the form line or the previous value line
    if (line.kind == BlockLine::caption) continue;
    const bool read = line.kind == BlockLine::real ? r.labelledReal(block.*line.realField, line.what)
                                                   : r.labelledOrder(block.*line.orderField, line.what);
    if (!read) return false;
  }
  return true;
}

bool readResultBlock(Reader& r, DataFileContent& content) {
  TextCursor& in = r.in();
  in.skipLine();  // the empty line r1
  ResultBlock block = content.result;
  in.readChars(kValueLabelWidth);
  if (!r.order(block.form, "form")) return false;
  if (!readBlockLines(r, blockOf(block.form), block)) return false;
  content.result = block;
  content.hasResult = true;
  return true;
}

bool readPoint(Reader& r, int i, DataFileContent& content) {
  TextCursor& in = r.in();
  in.readChars(kPointSkip);
  const std::string what = "point " + std::to_string(i);
  if (!r.real(content.abscissa[std::size_t(i)], what) || !r.real(content.ordinate[std::size_t(i)], what))
    return false;
  std::optional<std::string>& comment = content.comment[std::size_t(i)];
  comment.reset();
  if (!in.atLineEnd()) {
    std::string rest;
    in.readLine(rest);
    comment = rest.size() > kCommentMark.size() ? rest.substr(kCommentMark.size(), kCommentLength) : "";
  } else {
    in.skipLine();
  }
  return true;
}

}  // namespace

ResultBlock bankEntry(const ModelBank& bank, int slot) { return bank.slot[std::size_t(slot - 1)]; }

void setBankEntry(ModelBank& bank, int slot, const ResultBlock& e) {
  const std::size_t s = std::size_t(slot - 1);
  bank.slotCaption[s].clear();  // a transfer function from a file has no method's name
  bank.slot[s] = e;
}

ResultBlock resultEntry(const IdentResult& r, Real K) {
  ResultBlock e = r;  // the model, without the outcome
  e.K = K;
  return e;
}

std::array<std::string, 7> headerLines(int count, Real kPower, const AxisNames& names) {
  return {std::string(kTitle),
          std::string(kMirtanSignature),
          std::string(),
          std::string(kCountLabel) + asInteger(count),
          std::string(kGainLabel) + e17(kPower),
          std::string(kStepLine),
          "N      " + std::string(kAxisLabel) + names.ordinateName + "         " + std::string(kAxisLabel) +
              names.abscissaName + "       " + std::string(kCommentColumn)};
}

std::string pointLine(int i, Real abscissa, Real ordinate, const CommentRef& comment) {
  std::string line = asInteger(i) + ".   " + e10(abscissa) + "   " + e10(ordinate);
  if (comment) {
    line += kCommentMark;
    line += commentText(comment);
  }
  return line;
}

std::vector<std::string> resultBlockLines(const ResultBlock& r) {
  std::vector<std::string> lines;
  if (r.form < 0) return lines;
  lines.emplace_back();
  lines.push_back(std::string(kFormLabel) + asInteger(r.form));
  for (const BlockLine& line : blockOf(r.form)) {
    std::string text(line.label);
    if (line.kind == BlockLine::real) text += e17(r.*line.realField);
    else if (line.kind == BlockLine::order) text += asInteger(r.*line.orderField);
    lines.push_back(std::move(text));
  }
  return lines;
}

bool writableValue(Real v) { return withinRealRange(v); }

bool writableBlock(const ResultBlock& r) {
  for (const BlockLine& line : blockOf(r.form))
    if (line.kind == BlockLine::real && !writableValue(r.*line.realField)) return false;
  return true;
}

bool writableCurve(const CurveView& curve, int count, Real kPower, const ResultBlock& result) {
  for (int i = 1; i <= count; ++i) {
    const std::size_t k = std::size_t(i);
    if (!writableValue(curve.abscissa[k]) || !writableValue(curve.ordinate[k])) return false;
  }
  return writableValue(kPower) && writableBlock(result);
}

std::string dataFileText(const CurveView& curve, int count, Real kPower, const AxisNames& names,
                         const ResultBlock& result) {
  std::string text;
  const auto add = [&text](std::string_view line) {
    text += line;
    text += "\r\n";
  };
  for (const std::string& line : headerLines(count, kPower, names)) add(line);
  for (int i = 1; i <= count; ++i)
    add(pointLine(i, curve.abscissa[std::size_t(i)], curve.ordinate[std::size_t(i)], curve.comment[std::size_t(i)]));
  for (const std::string& line : resultBlockLines(result)) add(line);
  return text;
}

ReadReport readDataFile(std::string_view text, DataFileContent& content) {
  ReadReport report;
  Reader r(text, report);
  TextCursor& in = r.in();
  std::string signature;
  in.skipLine();
  in.readLine(signature);
  if (signature != kMirtanSignature) {
    r.fail(ReadFailure::notDataFile, "line 2 is not \"Created by programm MIRTAN\"");
    report.line = 2;
    return report;
  }
  in.skipLine();

  in.readChars(kCountSkip);
  long declared = 0;
  if (!r.integer(declared, "number of points")) return report;
  // DEPARTURE: a negative count would become the caller's count.
  if (declared < 0) {
    r.fail(ReadFailure::damaged, "number of points: negative");
    return report;
  }
  report.countRead = true;
  report.declaredCount = int(declared);
  const int count = int(std::min<long>(declared, kMaxPoints));
  in.skipLine();

  if (in.readChars(kGainLabel.size()) == kGainLabel && !r.real(content.kPower, "K(pouwer)")) return report;
  in.skipLine();
  in.skipLine();  // "Step is constant "
  in.skipLine();  // the axis names

  for (int i = 1; i <= count; ++i) {
    if (!readPoint(r, i, content)) return report;
    report.pointsRead = i;
  }
  content.count = count;
  // DEPARTURE: the point lines beyond 998 are passed over (up to the empty
  // line that opens the block), so the block after them is still read.
  for (long i = count; i < declared && !in.atEnd() && !in.atLineEnd(); ++i) in.skipLine();
  // DEPARTURE: blank lines after the last point are the end of the file,
  // not a damaged result block.
  if (!in.onlyBlankLinesLeft()) readResultBlock(r, content);
  return report;
}
