// One print run as the print window sets it up; every opening of the
// window starts from these defaults.
#pragma once
#include <cstdint>
#include <string>

struct PrintSettings {
  std::uint8_t commentOnTop = 0;       // 1: the comment line before the graph, 0: after it
  std::string commentText;             // sent to the printer as text, at most 255 characters
  std::uint8_t inverse = 0;            // 1: every graphics byte complemented
  std::uint8_t printMode = 1;          // density 1..4: ESC L, ESC * 2, ESC * 3, ESC * 4
  std::uint8_t printTransferForm = 0;  // 1: the transfer-function panel after the plot
  int copies = 1;                      // the overlaid build's number of copies
};

// The settings a new print window starts from: the overlaid build puts
// the comment on top.
PrintSettings defaultPrintSettings();

inline constexpr std::size_t kCommentTextLength = 255;
