// The overlaid build: the table is the one VELKANT.OVR hands over, and
// only a module of this very build is accepted.
#include <cstring>
#include <string>

#include "platform/dos_files.h"
#include "platform/host_services.h"
#include "state/overlay_entries.h"
#include "shell/overlay_startup.h"

namespace {

constexpr const char* kOverlayFile = "VELKANT.OVR";
OverlayEntries gTable;
long long gModuleBytes = 0;

}  // namespace

const OverlayEntries& overlay() { return gTable; }

long long overlayModuleBytes() { return gModuleBytes; }

OverlayLoad attachOverlayModule() {
  std::string error;
  host::ModuleFile state = host::ModuleFile::absent;
  void* module = host::loadModule(kOverlayFile, error, &state);
  switch (state) {
    case host::ModuleFile::absent:
      return OverlayLoad::missing;
    case host::ModuleFile::broken:
      return OverlayLoad::unreadable;
    case host::ModuleFile::notSealed:  // a module, but not one of this program
      return OverlayLoad::managerFailure;
    case host::ModuleFile::loaded:
      break;
  }
  const auto entry = reinterpret_cast<OverlayModuleEntry>(host::moduleSymbol(module, kOverlayModuleEntry));
  if (entry == nullptr) return OverlayLoad::managerFailure;
  const OverlayModule* handed = entry();
  if (handed == nullptr || handed->buildId == nullptr || handed->units == nullptr ||
      std::strcmp(handed->buildId, VELKANT_BUILD_ID) != 0)
    return OverlayLoad::managerFailure;
  gTable = handed->units();
  gModuleBytes = host::moduleFileBytes(module);
  return OverlayLoad::ready;
}
