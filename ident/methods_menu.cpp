#include "ident/methods_menu.h"

#include <array>
#include <string>

#include "ident/ident_batch.h"
#include "numerics/ident_types.h"
#include "ident/method_dispatch.h"
#include "platform/build_kind.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/numtext.h"
#include "screen/file_name_bar.h"
#include "screen/message_box.h"
#include "screen/popup.h"
#include "screen/progress_window.h"
#include "state/ident_state.h"
#include "state/overlay_entries.h"
#include "workspace/scale_normalise.h"
#include "workspace/view_window.h"

namespace {

// A model point's frequency after "w=": 4 decimals in 10 characters; the
// overlaid build lets the field grow with the value (5 characters below
// 10, one more for each decade up to 8 below 10000, exponent notation in 9
// from there on).
std::string frequencyText(Real w) {
  if (!overlaidBuild()) return numtext::fixed(w, 10, 4);
  // A negative frequency takes the field of its size and one more for the sign.
  const Real size = w < 0 ? -w : w;
  const int sign = w < 0 ? 1 : 0;
  if (size >= 10000) return numtext::scientific(w, 9);
  const int width = size < 10 ? 5 : size < 100 ? 6 : size < 1000 ? 7 : 8;
  return numtext::fixed(w, width + sign, 4);
}

constexpr std::array<LanguagePair, 19> kTransientNames = {{
    {"Streik", "Стрейка"_cp},
    {"Naslen-1", "Наслена-1"_cp},
    {"Naslen-2", "Наслена-2"_cp},
    {"Broid-1", "Бройда-1"_cp},
    {"Broid-2(modificate)", "Бройда-2(модифицированный)"_cp},
    {"Rotach", "Рoтача"_cp},
    {"Orman-1", "Ормана (вариант-1)"_cp},
    {"Orman-2", "Ормана (вариант-2)"_cp},
    {"Nomogramms", "Номограмм"_cp},
    {"Square", "Площадей"_cp},
    {"Simou", "Симою"_cp},
    {"Secvential integration", "Последовательного интегрирования"_cp},
    {"Secvential logarifmation", "Последовательного логарифмирования "_cp},
    {"Troshin-1", "Трошина (вариант-1)"_cp},
    {"Troshin-2", "Трошина (вариант-2)"_cp},
    {"Troshin-3", "Трошина (вариант-3)"_cp},
    {"Troshin-4", "Трошина (вариант-4)"_cp},
    {"Troshin Nomogramme (sublevel-1)", "Номограмм Трошина (вариант-1)"_cp},
    {"Troshin Nomogramme (sublevel-2)", "Номограмм Трошина (вариант-2)"_cp},
}};
constexpr LanguagePair kFrequencyName = {"Kardashov-Kornuhin", "Кардашов-Корнюхин"_cp};

constexpr std::size_t kFrequencyArrayBytes = kTableSize * 6;

std::string fixed64(Real v) { return numtext::fixed(v, 6, 4); }

void drawMenuRow(int kind, int i, bool selected) {
  const int y = 10 * (i - 1);
  gfx::setFillStyle(gfx::solidFill, selected ? 12 : 1);
  gfx::bar(0, y, 285, y + 10);
  gfx::setColor(15);
  gfx::outTextXY(10, y + 1, methodName(kind, i));
}

// The frame of both parameter dialogs.
void drawDialogWindow() {
  drawPopup({{155, 185, 500, 260}, {150, 180, 495, 255}, 14, {155, 185, 490, 250}, 1, 175, 470,
             180, 182, 4,
             pickLanguage("   Input identification parametrs",
                          " Введите идентификационные параметры "_cp)});
}

void paintRow(int y, int colour) {
  gfx::setFillStyle(gfx::solidFill, colour);
  gfx::bar(0, y, 325, y + 10);
}

void drawOkButton(int y, bool selected) {
  gfx::setFillStyle(gfx::solidFill, selected ? 12 : 15);
  gfx::bar(140, y + 1, 190, y + 10);
  gfx::setColor(1);
  gfx::outTextXY(156, y + 2, "Ok!");
}

void label(int y, std::string_view english, std::string_view russian) {
  gfx::setColor(2);
  gfx::outTextXY(1, y + 1, pickLanguage(english, russian));
}

void value(int x, int y, const std::string& text) {
  gfx::setColor(1);
  gfx::outTextXY(x, y + 1, text);
}


void failAndReturn(SavedRegion& under) {
  showMessage(25);
  restoreRegion(under);
}

// The text of message 33 for point i, as the frequency reader shows it.
std::string badFrequencyText(int i, bool noComment) {
  std::string text(messageText(33));
  if (noComment) return text + " " + numtext::integer(i, 3) + " ";
  return text + numtext::integer(i, 3);
}

}  // namespace

std::string_view methodName(int kind, int number) {
  if (kind == kFrequency) return number == 1 ? pickLanguage(kFrequencyName) : "";
  if (number < 1 || number > 19) return "";
  return pickLanguage(kTransientNames[number - 1]);
}

int methodCount(int kind) { return kind == kFrequency ? 1 : 19; }

Real paramField(int x1, int y1, int x2, int y2, Real initial) {
  ViewportGuard keep;
  selectWholeScreen();
  SavedRegion under = saveRegion(x1, y1, x2, y2);
  gfx::setViewPort(x1, y1, x2, y2, true);
  gfx::clearViewPort();
  std::string text = fixed64(initial).substr(0, 10);
  int x = 8 * int(text.size());
  Real result = initial;
  auto redraw = [&](int oldX) {
    gfx::setColor(0);
    gfx::outTextXY(oldX, 1, "_");
    gfx::setColor(15);
    gfx::outTextXY(1, 1, text);
    gfx::outTextXY(x, 1, "_");
  };
  auto erase = [&] {
    gfx::setColor(0);
    gfx::outTextXY(1, 1, text);
  };
  gfx::setColor(15);
  gfx::outTextXY(1, 1, text);
  gfx::outTextXY(x, 1, "_");
  for (;;) {
    const int key = kbd::readCommandKey();
    const int oldX = x;
    if (key == kbd::kEsc) break;
    if (key == kbd::kEnter) {
      double v = 0;
      if (numtext::parseReal(text, v) != 0) {
        result = 0;
        showMessage(2);
      } else {
        result = v;
      }
      break;
    }
    if (key == kbd::Left) {
      if (x > 0) x -= 8;
      redraw(oldX);
    } else if (key == kbd::Right) {
      if (x != 56) x += 8;
      redraw(oldX);
    } else if (key == kbd::Del) {
      erase();
      const std::size_t at = std::size_t(x / 8);
      if (at < text.size()) text.erase(at, 1);
      redraw(oldX);
    } else if ((key == '.' || key == '/' || (key >= '0' && key <= '9')) && x < 56) {
      erase();
      const std::size_t at = std::min(std::size_t(x / 8), text.size());
      text.insert(text.begin() + std::ptrdiff_t(at), char(key));
      if (text.size() > 10) text.resize(10);
      x += 8;
      redraw(oldX);
    } else if (key == kbd::kBackspace && x > 0) {
      erase();
      const std::size_t at = std::size_t(x / 8 - 1);
      if (at < text.size()) text.erase(at, 1);
      x -= 8;
      redraw(oldX);
    }
  }
  selectWholeScreen();
  restoreRegion(under);
  return result;
}

int transientParamsDialog(int count) {
  IdentSettings& st = identSettings();
  setTransientDefaults(count);
  ViewportGuard keep;
  selectWholeScreen();
  showMemoryReport();
  SavedRegion under = saveRegion(150, 180, 500, 260);
  drawDialogWindow();
  gfx::setViewPort(160, 200, 485, 240, true);
  int row = 1;
  int code = 0;
  while (code == 0) {
    if (row <= 3) paintRow(10 * (row - 1), 12);
    label(0, "  Integration by", "Интегрирование по"_cp);
    gfx::setColor(1);
    gfx::outTextXY(145, 1, st.integrationMode == 0 ? pickLanguage("step with step=", "шагам с шагом ="_cp)
                                                   : pickLanguage("tochsti with t=", "точности с т-ю="_cp));
    value(268, 0, fixed64(st.integrationMode == 0 ? st.integrationStep : st.precision));
    label(10, "End of identification time      =", "Конечное время идентификации    ="_cp);
    value(268, 10, fixed64(st.endTime));
    label(20, "Level to forme                  =", "Предпологаемый порядок          ="_cp);
    value(268, 20, numtext::fixed(st.assumedOrder, 2, 0));
    drawOkButton(30, row == 4);

    const int key = kbd::readCommandKey();
    if (key == kbd::kTab && row == 1) {
      st.integrationMode = std::int16_t(1 - st.integrationMode);
    } else if (key == kbd::Up || key == kbd::Down) {
      if (row <= 3) paintRow(10 * (row - 1), 14);
      if (key == kbd::Up) row = row == 1 ? 4 : row - 1;
      else row = row == 4 ? 1 : row + 1;
    } else if (key == kbd::kEnter) {
      if (row == 1) {
        Real& v = st.integrationMode == 1 ? st.precision : st.integrationStep;
        v = paramField(425, 200, 490, 210, v);
      } else if (row == 2) {
        st.endTime = paramField(425, 210, 490, 220, st.endTime);
      } else if (row == 3) {
        st.assumedOrder = paramField(425, 220, 490, 230, st.assumedOrder);
      } else {
        code = kDialogOk;
      }
    } else if (key == kbd::kEsc) {
      code = kTransientDialogEsc;
    }
  }
  selectWholeScreen();
  restoreRegion(under);
  return code;
}

int frequencyParamsDialog() {
  IdentSettings& st = identSettings();
  setFrequencyDefaults();
  ViewportGuard keep;
  selectWholeScreen();
  showMemoryReport();
  SavedRegion under = saveRegion(150, 180, 500, 260);
  drawDialogWindow();
  gfx::setViewPort(160, 190, 485, 240, true);
  struct Row {
    std::string_view english, russian;
    int valueX;
    Real* v;
    int x1, y1, x2, y2;
  };
  const std::array<Row, 4> rows = {{
      {"W(begin)     =", "W(начальное) ="_cp, 120, &st.wBegin, 275, 190, 400, 200},
      {"W(end)       =", "W(конечное)  ="_cp, 120, &st.wEnd, 275, 200, 400, 210},
      {"W(step)      =", "W(шага)      ="_cp, 120, &st.wStep, 275, 210, 400, 220},
      {"Level to forme         =", "Предпологаемый порядок ="_cp, 200, &st.assumedOrder, 360, 220, 430, 230},
  }};
  int row = 1;
  int code = 0;
  while (code == 0) {
    if (row <= 4) paintRow(10 * (row - 1), 12);
    for (int i = 0; i < 4; ++i) {
      const Row& r = rows[std::size_t(i)];
      label(10 * i, r.english, r.russian);
      value(r.valueX, 10 * i, i == 3 ? numtext::fixed(*r.v, 2, 0) : fixed64(*r.v));
    }
    drawOkButton(40, row == 5);
    const int key = kbd::readCommandKey();
    if (key == kbd::Up || key == kbd::Down) {
      if (row <= 4) paintRow(10 * (row - 1), 14);
      if (key == kbd::Up) row = row == 1 ? 5 : row - 1;
      else row = row == 5 ? 1 : row + 1;
    } else if (key == kbd::kEnter) {
      if (row == 5) {
        code = kDialogOk;
      } else {
        const Row& r = rows[std::size_t(row - 1)];
        *r.v = paramField(r.x1, r.y1, r.x2, r.y2, *r.v);
      }
    } else if (key == kbd::kEsc) {
      code = kFrequencyDialogEsc;
    }
  }
  selectWholeScreen();
  restoreRegion(under);
  return code;
}

std::optional<FrequencyArray> readPointFrequencies(int count) {
  FrequencyArray f;
  f.block = heap::allocate(kFrequencyArrayBytes);
  if (!f.block) endWithNotMemory();
  const PointTable& t = ws().pointTable;
  for (int i = 1; i <= count; ++i) {
    if (!t.comment[i]) {
      MessageBox(messageText(0), badFrequencyText(i, true));
      return std::nullopt;
    }
    const std::string_view c = commentText(t.comment[i]);
    Real w = 0;
    if (!frequencyInComment(c, w)) {
      MessageBox(messageText(0), badFrequencyText(i, false));
      return std::nullopt;
    }
    f.w[i] = w;
  }
  return f;
}

void labelModelFrequencies(FrequencyArray& frequencies, int modelCount) {
  ModelCurve& m = ws().modelCurve;
  // DEPARTURE: the texts of the old references are released with them
  // (unless a comparison slot still holds them), not left allocated.
  for (CommentRef& c : m.comment) c.reset();
  for (int i = 1; i <= modelCount && i < kTableSize; ++i)
    m.comment[i] = makeComment("w=" + frequencyText(frequencies.w[i]));
  frequencies.block.release();
}

void methodsMenu(int kind) {
  WorkspaceState& s = ws();
  PointTable& t = s.pointTable;
  if (t.count < 4) {
    showMessage(24);
    return;
  }
  if (s.KPower == 1) normalise(t.count, s.DrawMode);

  const gfx::ViewPort caller = gfx::getViewSettings();
  selectWholeScreen();
  showMemoryReport();
  SavedRegion under = saveRegion(150, 60, 460, 310);
  drawPopup({{155, 65, 460, 310}, {150, 60, 455, 305}, 1, {155, 65, 450, 300}, 10, 190, 405, 180,
             62, 15,
             pickLanguage("   Identification  methods ", "    Методы идентификации "_cp)});
  gfx::setViewPort(160, 70, 445, 299, true);

  const int entries = methodCount(kind);
  int selected = 1;
  drawMenuRow(kind, 1, true);
  for (int i = 2; i <= entries; ++i) {
    gfx::setColor(15);
    gfx::outTextXY(10, 10 * (i - 1) + 1, methodName(kind, i));
  }

  for (;;) {
    const int key = kbd::readCommandKey();
    if (key == kbd::Up || key == kbd::Down) {
      drawMenuRow(kind, selected, false);
      if (key == kbd::Up) selected = selected == 1 ? entries : selected - 1;
      else selected = selected == entries ? 1 : selected + 1;
      drawMenuRow(kind, selected, true);
    } else if (key == kbd::kEsc) {
      restoreRegion(under);
      showMemoryReport();
      gfx::setViewPort(caller.left, caller.top, caller.right, caller.bottom, caller.clip);
      return;
    } else if (key == kbd::kEnter) {
      if (kind == kTransient && selected >= 14 && selected <= 17) showMessage(34);
      if (kind == kTransient && selected >= 18) showMessage(35);
      const int code = kind == kTransient ? transientParamsDialog(t.count) : frequencyParamsDialog();
      if (code == kDialogOk) break;
    }
  }

  IdentResult& r = identResult();
  if (kind == kTransient) {
    ProgressWindow progress(kSimulationProgress);
    runTransientMethod(selected, progress);
    if (r.failure != 0) {
      failAndReturn(under);
      return;
    }
  } else {
    std::optional<FrequencyArray> f = readPointFrequencies(t.count);
    if (!f) {
      restoreRegion(under);
      return;
    }
    ProgressWindow progress(kSimulationProgress);
    runFrequencyMethod(f->w, progress);
    if (r.failure != 0) {
      failAndReturn(under);
      return;
    }
    labelModelFrequencies(*f, s.modelCurve.count);
  }

  resultCaption() = overlaidBuild() ? std::string(methodName(kind, selected)) : std::string();
  restoreRegion(under);
  if (const auto window = overlay().commandWindow) window();
  drawWorkspaceFrame();
  drawFileNameBar();
  showNormBanner();
}
