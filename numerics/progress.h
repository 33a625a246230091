// How a long computation tells how far it has come: opened once, then
// step i of n as it goes, then closed. The program's screens show it in
// the progress window; a caller that shows nothing passes noProgress().
#pragma once

class ProgressReport {
 public:
  virtual void open() = 0;
  virtual void step(int i, int n) = 0;
  virtual void close() = 0;

 protected:
  ~ProgressReport() = default;
};

// Reports nowhere.
ProgressReport& noProgress();
