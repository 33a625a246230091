// Every benchmark runs without a window, whichever runs first: the choice
// is made here, not left to VELKANT_VIDEO of the shell that starts them.
#pragma once
#include "platform/video.h"

inline void useHeadlessVideo() { video::selectBackend(video::Backend::headless); }

#include "ident/model_bank.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "screen/message_box.h"
#include "state/workspace_state.h"

// The program's state as velkant-ident starts it, without a screen: the
// heap, the English message table, an empty curve store and model bank;
// no key may be waited for (`who` names the script).
inline void startWithoutScreen(const char* who) {
  useHeadlessVideo();
  kbd::useScript("", who);
  heap::reset(heap::kDefaultBudget);
  allocateMessageTable();
  initCurveStore();
  ws().Language = kEnglish;
  buildMessageTable();
  clearBank();
}
