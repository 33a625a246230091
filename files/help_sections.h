// The names of the help file's sections, each with a double-quote
// character at both ends as the file spells it, one for every screen that
// offers help.
#pragma once
#include <array>
#include <string_view>

#include "platform/cp866.h"

namespace help_section {
inline constexpr std::string_view kProgram = "\"Коротко о программе\""_cp;
inline constexpr std::string_view kMethods = "\"Коротко о методах идентификации\""_cp;
inline constexpr std::string_view kCompanions = "\"Коротко о связи с другими программами\""_cp;
inline constexpr std::string_view kEditWindow = "\"Окно редактирования\""_cp;
inline constexpr std::string_view kViewWindow = "\"Окно просмотра\""_cp;
inline constexpr std::string_view kCommandWindow = "\"Командное окно\""_cp;
// Regression analysis and the statistics menu's filtering, smoothing and
// interpolation.
inline constexpr std::string_view kRegression = "\"Регрессионный анализ и обработка кривой\""_cp;
inline constexpr std::array<std::string_view, 7> kAll = {kProgram,    kMethods,    kCompanions,   kEditWindow,
                                                         kViewWindow, kCommandWindow, kRegression};
}  // namespace help_section
