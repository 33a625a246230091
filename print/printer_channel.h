// The byte channel to LPT1 as the dump uses it: everything is sent or the
// send ends, and the program never waits on a device for long. While a
// device takes nothing, the keyboard is watched and Esc gives up.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

enum class SendResult { sent, failed, cancelled };

// The printer port's three operations (the host's LPT1 by default).
struct PrinterPort {
  int (*status)();  // 1 ready, 0 busy, -1 absent
  long (*writeSome)(const std::uint8_t* bytes, std::size_t count, int waitMs);
  void (*close)();
};
const PrinterPort& printerPort();
// Puts another port in place of the host's; nullptr puts the host's back.
void usePrinterPort(const PrinterPort* port);

// How long a device may take nothing before the write counts as failed.
inline constexpr int kStallLimitMs = 10000;

// Sends all bytes. watchEsc: a key read while the device takes nothing is
// dropped, and Esc gives up with `cancelled`. Without it the send simply
// fails after stallLimitMs.
SendResult sendToPrinter(std::span<const std::uint8_t> bytes, bool watchEsc = true,
                         int stallLimitMs = kStallLimitMs);
