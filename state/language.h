// The language the program speaks, English or Russian, and the choice of
// a text by it.
#pragma once
#include <cstdint>
#include <string_view>

inline constexpr int kEnglish = 1;
inline constexpr int kRussian = 2;

// The language of the workspace state (WorkspaceState::Language).
std::int16_t programLanguage();

// The text in the current language: English or Russian.
inline std::string_view pickLanguage(std::string_view english, std::string_view russian) {
  return programLanguage() == kEnglish ? english : russian;
}

// A text of the program in both languages.
struct LanguagePair {
  std::string_view english, russian;
};
inline std::string_view pickLanguage(const LanguagePair& text) { return pickLanguage(text.english, text.russian); }
