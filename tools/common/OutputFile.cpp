// OutputFile: write under a temporary name, rename when whole.
// Depends on System for the calls that differ on Windows.
#include "OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "System.h"

namespace praxi {

namespace {

// Tries a few names: a crashed run of the same pid may have left one behind.
constexpr int TEMPORARY_NAME_TRIES = 100;

}  // namespace

void ignoreWriteSignals() { system::ignoreWriteSignals(); }

OutputFile::OutputFile(std::string target) : target_(std::move(target)), path_(target_) {
  struct stat status = {};
  if (::stat(target_.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    if (S_ISDIR(status.st_mode)) {
      failErrno(EISDIR);
      return;
    }
    inPlace_ = true;
    fd_ = system::openExisting(target_);
    if (fd_ < 0) failErrno(errno);
    return;
  }
  const std::filesystem::path final(target_);
  const std::string name = final.filename().string();
  if (name.empty()) {
    failErrno(EISDIR);
    return;
  }
  static std::atomic<unsigned> serial = 0;  // several files of one process may be open at once
  for (int tries = 0; fd_ < 0 && tries < TEMPORARY_NAME_TRIES; ++tries) {
    const std::string hidden =
        "." + name + "." + std::to_string(system::processId()) + "." + std::to_string(serial++) + ".tmp";
    const std::string candidate = (final.parent_path() / hidden).string();
    fd_ = system::openNewFile(candidate);
    if (fd_ >= 0) {
      path_ = candidate;
      temporary_ = true;
    } else if (errno != EEXIST) {
      break;
    }
  }
  if (fd_ < 0) failErrno(errno);
}

OutputFile::~OutputFile() {
  if (!done_) discard();
}

std::FILE* OutputFile::stream() {
  if (stream_ == nullptr && fd_ >= 0) {
    stream_ = ::fdopen(fd_, "wb");
    if (stream_ == nullptr) {
      failErrno(errno);
      return nullptr;
    }
    fd_ = -1;  // the stream owns it now
  }
  return stream_;
}

bool OutputFile::write(const void* bytes, size_t size) {
  std::FILE* out = stream();
  if (out == nullptr) return false;
  if (size > 0 && std::fwrite(bytes, 1, size, out) != size) return failErrno(errno != 0 ? errno : EIO);
  return true;
}

bool OutputFile::closeChecked() {
  if (stream_ != nullptr) {
    errno = 0;
    // A buffered write fails only here, on the disk that fills at the end.
    const bool flushed = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
    int error = errno;
    const bool closed = std::fclose(stream_) == 0;
    if (error == 0) error = errno;
    stream_ = nullptr;
    if (!flushed || !closed) return failErrno(error != 0 ? error : EIO);
  }
  if (fd_ >= 0) {
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return failErrno(errno);
  }
  return true;
}

bool OutputFile::commit() {
  if (done_ || !ok()) return false;  // a failure has been reported already
  if (!closeChecked()) return false;
  if (!inPlace_ && !system::replaceFile(path_, target_)) return failErrno(errno);
  temporary_ = false;
  done_ = true;
  return true;
}

bool OutputFile::fail(const std::string& reason) {
  if (!reported_) std::fprintf(stderr, "cannot write %s: %s\n", target_.c_str(), reason.c_str());
  reported_ = true;
  discard();
  return false;
}

bool OutputFile::failErrno(int error) { return fail(std::strerror(error)); }

void OutputFile::discard() {
  if (stream_ != nullptr) std::fclose(stream_);
  if (fd_ >= 0) ::close(fd_);
  stream_ = nullptr;
  fd_ = -1;
  if (temporary_) std::remove(path_.c_str());
  temporary_ = false;
  done_ = true;
}

}  // namespace praxi
