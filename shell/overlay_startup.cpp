#include "shell/overlay_startup.h"

#include <string_view>

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/host_services.h"
#include "platform/build_kind.h"
#include "shell/startup.h"

namespace {

// DEPARTURE: the program ends with status 1, as when graphics cannot start:
// a program that never started must not report success.
[[noreturn]] void abnormalEnd(std::string_view reason) {
  con::writeLn("Внимание !"_cp);
  con::writeLn(reason);
  con::writeLn("Ненормальное завершение программы. "_cp);
  con::flush();
  endProgram(1);
}

}  // namespace

int runOverlaidProgram() {
  setRunningBuild(Build::overlaid);
  switch (attachOverlayModule()) {
    case OverlayLoad::missing:
      abnormalEnd("Не найден оверлейный файл - VELKANT.OVR"_cp);
    case OverlayLoad::unreadable:
      abnormalEnd("Ошибка при загрузке оверлея"_cp);
    case OverlayLoad::managerFailure:
      abnormalEnd("Ошибка подсистемы управления оверлеями"_cp);
    case OverlayLoad::ready:
      break;
  }
  // The units are held in expanded memory when it holds the whole module;
  // otherwise they are read from the file when called, as without it.
  const long emsKb = host::expandedMemoryKb();
  if (emsKb <= 0)
    con::writeLn("Драйвер EMS не установлен"_cp);
  else if (emsKb * 1024LL < overlayModuleBytes())
    con::writeLn("Не хватет EMS памяти"_cp);
  con::flush();
  return runProgram();
}
