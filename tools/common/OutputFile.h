// OutputFile: a file that appears at its path whole or not at all.
//
// It is written under a temporary name in the same folder (".NAME.PID.N.tmp",
// so the rename stays on one filesystem and a glob for NAME misses it) and
// renamed over the path only after every write and the close succeeded.
// On any failure the temporary file is removed and one line goes to stderr:
// "cannot write PATH: REASON". A path that names an existing device or pipe
// (/dev/null, /dev/full, a FIFO) is written in place, since a rename would
// replace the device node rather than write to it.
//
//   OutputFile out(path);                      // simple use: our own stream
//   return out.write(bytes, size) && out.commit();
//
//   OutputFile out(path);                      // a writer with its own handle
//   handle = openTheirWay(out.path());         // (libsndfile, a video muxer)
//   ... if (theirCloseFailed) return out.fail("why");
//   return out.commit();                       // the rename
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

namespace praxi {

// A closed pipe (SIGPIPE) and the file-size limit (SIGXFSZ) would end the
// process without a word and leave the temporary files; ignored, they come
// back as failed writes (EPIPE, EFBIG) that report and clean up as any other.
void ignoreWriteSignals();

class OutputFile {
 public:
  explicit OutputFile(std::string target);  // creates the temporary file; ok() tells whether it could
  ~OutputFile();                            // discards whatever was not committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool ok() const { return fd_ >= 0 || stream_ != nullptr; }  // open, and nothing failed yet
  const std::string& target() const { return target_; }       // the path the file is for
  const std::string& path() const { return path_; }  // where to write: the temporary file, or the target in place
  std::FILE* stream();                               // a binary stream on path(), made on first use; null once failed
  bool write(const void* bytes, size_t size);        // all of them to stream(), or false after reporting

  bool commit();  // flushes and closes the stream (both checked), then renames; false after reporting
  bool fail(const std::string& reason);  // reports "cannot write TARGET: reason", discards; always false
  bool failErrno(int error);             // the same with strerror(error) as the reason
  void discard();                        // closes without checks and removes the temporary file

 private:
  bool closeChecked();  // false after reporting

  std::string target_;
  std::string path_;
  int fd_ = -1;
  std::FILE* stream_ = nullptr;
  bool temporary_ = false;  // path_ is our temporary file and still exists
  bool inPlace_ = false;    // a device or pipe: no temporary file, no rename
  bool reported_ = false;   // the one line has been printed
  bool done_ = false;       // committed or discarded
};

}  // namespace praxi
