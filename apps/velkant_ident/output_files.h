// The files velkant-ident writes besides its output: model files, curve
// files and pictures, each under a name no other file of the run takes.
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "apps/velkant_ident/curve_input.h"
#include "apps/velkant_ident/curve_runs.h"

// Names handed out in this run: "BASE.EXT", else "BASE-2.EXT", "BASE-3.EXT"
// and so on, so that no file of the run replaces another or one of the
// run's inputs. Files are told apart by what they are, not by how their
// paths are spelt: "out/A.DAT", "./out/A.DAT", a link to it and a hard
// link are one file. A file there from before that is none of these (an
// earlier run's output, say) is replaced.
class RunFileNames {
 public:
  explicit RunFileNames(const std::vector<std::string>& inputs);
  std::string claim(const std::string& dir, const std::string& base, const std::string& ext);

 private:
  std::set<std::string> taken_;  // host::fileIdentities of the inputs and of every name handed out
};

// The name of a host path without its directory and extension.
std::string baseNameOf(const std::string& hostPath);
// dir and name joined by "/" (dir used as it is).
std::string inDirectory(const std::string& dir, const std::string& name);

// Writes the whole file or nothing; false with the reason written.
bool writeOutputFile(const std::string& hostPath, std::string_view bytes);

// The row's model (refined when refinement ran) as a data file with its
// transfer function, named after five characters of the curve file and
// the method number; the path written, "" when it could not be written.
std::string writeModelFile(const std::string& dir, const CurveRun& run, const MethodRow& row, RunFileNames& names);
// The curve as it was read (before smoothing and normalisation) as a data
// file; the path written, "" when it could not be written, or when the
// file's four digits would give two points of a step response the same time.
std::string writeCurveFile(const std::string& dir, const std::string& file, const DataFileContent& curve,
                    RunFileNames& names);
