/*
 * Feeds a span of bytes to the current printer port in waits of 20 ms, and looks at the keyboard
 * after a wait in which nothing was taken.
 */
#include "print/printer_channel.h"

#include "platform/host_services.h"
#include "platform/keyboard.h"

namespace {

constexpr int kSliceMs = 20;  // one wait for the device, between looks at the keyboard

const PrinterPort kHostPort{host::printerStatus, host::printerWriteSome, host::printerClose};
const PrinterPort* gPort = &kHostPort;

}  // namespace

const PrinterPort& printerPort() { return *gPort; }

void usePrinterPort(const PrinterPort* port) { gPort = port != nullptr ? port : &kHostPort; }

SendResult sendToPrinter(std::span<const std::uint8_t> bytes, bool watchEsc, int stallLimitMs) {
  int stalledMs = 0;
  while (!bytes.empty()) {
    const long taken = gPort->writeSome(bytes.data(), bytes.size(), kSliceMs);
    if (taken < 0) return SendResult::failed;
    if (taken > 0) {
      bytes = bytes.subspan(std::size_t(taken));
      // Any byte taken restarts the count, so the limit measures one unbroken stall and not the
      // whole send: at 10000 ms, 500 empty waits in a row end it.
      stalledMs = 0;
      continue;
    }
    if (watchEsc && kbd::keyPressed() && kbd::readKey() == kbd::kEsc) return SendResult::cancelled;
    stalledMs += kSliceMs;
    if (stalledMs >= stallLimitMs) {
      gPort->close();
      return SendResult::failed;
    }
  }
  return SendResult::sent;
}
