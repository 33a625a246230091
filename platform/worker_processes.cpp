// Worker processes: fork, one pipe from each worker to the parent, and in
// the worker a memory file in place of standard output and error for the
// piece it is doing. Each piece goes up the pipe as one record: a header
// (piece, status, the two lengths) and the bytes of both streams.
#include "platform/worker_processes.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#ifndef __EMSCRIPTEN__
#include <poll.h>
#include <sched.h>
#include <signal.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace workers {

#ifdef __EMSCRIPTEN__

int available() { return 1; }

bool run(int, const std::vector<int>&, const std::function<int(int)>&,
         const std::function<bool(int, const PieceResult&)>&) {
  return false;
}

#else

namespace {

struct RecordHeader {
  std::int32_t piece;
  std::int32_t status;
  std::uint64_t outLength;
  std::uint64_t errLength;
};

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= std::size_t(n);
  }
  return true;
}

// A file in memory (else an unnamed temporary file) for one stream.
int captureFile() {
  const int fd = ::memfd_create("velkant-worker", MFD_CLOEXEC);
  if (fd >= 0) return fd;
  std::FILE* f = std::tmpfile();
  return f ? ::dup(::fileno(f)) : -1;
}

bool restart(int fd) { return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0; }

std::optional<std::string> contents(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  std::string bytes(std::size_t(st.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    done += std::size_t(n);
  }
  return bytes;
}

// The worker's life: its pieces in order, each with standard output and
// error caught and sent up the pipe. It ends without running the parent's
// exit handlers or flushing the parent's buffers a second time.
[[noreturn]] void workerMain(const std::vector<int>& pieces, int pipeFd, const std::function<int(int)>& work) {
  const int outFd = captureFile(), errFd = captureFile();
  if (outFd < 0 || errFd < 0 || ::dup2(outFd, STDOUT_FILENO) < 0 || ::dup2(errFd, STDERR_FILENO) < 0) ::_exit(2);
  for (const int piece : pieces) {
    if (!restart(outFd) || !restart(errFd)) ::_exit(2);
    std::clearerr(stdout);
    const int status = work(piece);
    std::fflush(stdout);
    std::fflush(stderr);
    const std::optional<std::string> out = contents(outFd), err = contents(errFd);
    if (!out || !err) ::_exit(2);
    const RecordHeader h{piece, status, out->size(), err->size()};
    if (!writeAll(pipeFd, reinterpret_cast<const char*>(&h), sizeof h) || !writeAll(pipeFd, out->data(), out->size()) ||
        !writeAll(pipeFd, err->data(), err->size()))
      ::_exit(2);
  }
  ::_exit(0);
}

// A worker whose parent is gone (killed, say) has no one to hand its
// pieces to: it is ended with it rather than left running, or waiting on
// a file that never comes.
void endWithParent(pid_t parent) {
#ifdef __linux__
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  if (::getppid() != parent) ::_exit(2);
}

std::string howItEnded(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    const char* name = ::strsignal(signal);
    return "its worker process was killed by signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : "");
  }
  if (WIFEXITED(status)) return "its worker process ended early with status " + std::to_string(WEXITSTATUS(status));
  return "its worker process ended early";
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::vector<int> pieces;  // in order
  std::size_t received = 0;
  std::string buffer;
};

class Run {
 public:
  Run(int workerCount, const std::vector<int>& workerOf) : workers_(std::size_t(workerCount)), results_(workerOf.size()) {
    for (std::size_t k = 0; k < workerOf.size(); ++k) workers_[std::size_t(workerOf[k])].pieces.push_back(int(k));
  }

  bool start(const std::function<int(int)>& work) {
    std::fflush(stdout);
    std::fflush(stderr);
    bool any = false;
    for (Worker& w : workers_) {
      if (w.pieces.empty()) continue;
      int fds[2];
      if (::pipe(fds) != 0) {
        loseRest(w, std::string("its worker process could not be started: ") + std::strerror(errno));
        continue;
      }
      const pid_t parent = ::getpid();
      const pid_t pid = ::fork();
      if (pid == 0) {
        endWithParent(parent);
        ::close(fds[0]);
        for (const Worker& other : workers_)
          if (other.fd >= 0) ::close(other.fd);
        workerMain(w.pieces, fds[1], work);
      }
      ::close(fds[1]);
      if (pid < 0) {
        ::close(fds[0]);
        loseRest(w, std::string("its worker process could not be started: ") + std::strerror(errno));
        continue;
      }
      w.pid = pid;
      w.fd = fds[0];
      any = true;
    }
    return any;
  }

  // Reads the workers until every piece is delivered or deliver says stop.
  void collect(const std::function<bool(int, const PieceResult&)>& deliver) {
    std::size_t next = 0;
    while (next < results_.size()) {
      for (; next < results_.size() && results_[next]; ++next) {
        if (!deliver(int(next), *results_[next])) {
          reapAll(true);
          return;
        }
        results_[next].reset();  // delivered: its bytes are no longer needed
      }
      if (next < results_.size()) waitForOutput();
    }
    reapAll(false);
  }

 private:
  void waitForOutput() {
    std::vector<pollfd> polled;
    std::vector<Worker*> of;
    for (Worker& w : workers_) {
      if (w.fd < 0) continue;
      polled.push_back(pollfd{w.fd, POLLIN, 0});
      of.push_back(&w);
    }
    if (polled.empty()) return;
    if (::poll(polled.data(), polled.size(), -1) < 0) return;  // interrupted: the caller comes back
    for (std::size_t i = 0; i < polled.size(); ++i)
      if (polled[i].revents != 0) readFrom(*of[i]);
  }

  void readFrom(Worker& w) {
    char chunk[1 << 16];
    const ssize_t n = ::read(w.fd, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n > 0) {
      w.buffer.append(chunk, std::size_t(n));
      takeRecords(w);
      return;
    }
    // End of the pipe: the worker has finished or died.
    ::close(w.fd);
    w.fd = -1;
    int status = 0;
    while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    w.pid = -1;
    loseRest(w, howItEnded(status));
  }

  void takeRecords(Worker& w) {
    while (w.buffer.size() >= sizeof(RecordHeader)) {
      RecordHeader h;
      std::memcpy(&h, w.buffer.data(), sizeof h);
      const std::size_t size = sizeof h + h.outLength + h.errLength;
      if (w.buffer.size() < size) return;
      if (w.received < w.pieces.size() && h.piece == w.pieces[w.received]) {
        PieceResult r;
        r.out.assign(w.buffer, sizeof h, h.outLength);
        r.err.assign(w.buffer, sizeof h + h.outLength, h.errLength);
        r.status = h.status;
        results_[std::size_t(h.piece)] = std::move(r);
        ++w.received;
      }
      w.buffer.erase(0, size);
    }
  }

  void loseRest(Worker& w, const std::string& why) {
    for (; w.received < w.pieces.size(); ++w.received) {
      PieceResult r;
      r.lost = true;
      r.status = 1;
      r.why = why;
      results_[std::size_t(w.pieces[w.received])] = std::move(r);
    }
  }

  // Waits for the workers still there, after ending them when asked to:
  // every worker is waited for, none is left behind.
  void reapAll(bool end) {
    for (Worker& w : workers_) {
      if (w.pid < 0) continue;
      if (end) ::kill(w.pid, SIGKILL);
      if (w.fd >= 0) ::close(w.fd);
      w.fd = -1;
      int status = 0;
      while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
      }
      w.pid = -1;
    }
  }

  std::vector<Worker> workers_;
  std::vector<std::optional<PieceResult>> results_;
};

}  // namespace

int available() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? int(online) : 1;
}

bool run(int workerCount, const std::vector<int>& workerOf, const std::function<int(int)>& work,
         const std::function<bool(int, const PieceResult&)>& deliver) {
  if (workerCount < 1) return false;
  for (const int w : workerOf)
    if (w < 0 || w >= workerCount) return false;
  Run r(workerCount, workerOf);
  if (!r.start(work)) return false;
  r.collect(deliver);
  return true;
}

#endif

}  // namespace workers
