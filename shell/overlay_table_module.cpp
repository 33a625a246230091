// The overlaid build: the table is the one VELKANT.OVR hands over, and
// only the module this program was built with is accepted.
#include <cstring>
#include <string>

#include "platform/dos_files.h"
#include "platform/host_services.h"
#include "state/overlay_entries.h"
#include "shell/built_module_seal.h"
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
  // Any file but the module this program was built with cannot be read as
  // its overlays; the seal tells so before any of the file's code runs.
  void* module = host::loadModule(kOverlayFile, builtModuleSeal(), error, &state);
  switch (state) {
    case host::ModuleFile::absent:
      return OverlayLoad::missing;
    case host::ModuleFile::broken:
      return OverlayLoad::unreadable;
    case host::ModuleFile::refused:  // the right file, which the system could not load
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
