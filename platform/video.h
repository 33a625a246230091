// The video backend that shows the visual page: an SDL window (the default)
// or nothing at all (VELKANT_VIDEO=headless). The graphics library opens it
// in initGraph and closes it in closeGraph.
#pragma once
#include <string>

namespace video {

enum class Backend { window, headless };

Backend selectedBackend();  // from VELKANT_VIDEO
// Opens the backend; false with a short reason (at most 15 characters).
bool open(std::string& reason);
void close();
bool isOpen();
// Shows the visual page if it changed since the last call (window only),
// and handles window events (resize, close, F12 screenshot).
void refresh();

}  // namespace video
