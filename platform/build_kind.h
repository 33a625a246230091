// Which of the two programs is running: velkant holds every unit;
// velkant_ovl runs with the overlay manager and loads some units from
// VELKANT.OVR, and differs in a few places (its start-up, the clock panel,
// some colours, checks and print settings). Every such difference asks
// here, and nowhere else is the build told apart.
#pragma once

enum class Build { singleFile, overlaid };

Build runningBuild();
// Set once by the overlaid program's start-up; tests choose either.
void setRunningBuild(Build build);
inline bool overlaidBuild() { return runningBuild() == Build::overlaid; }
