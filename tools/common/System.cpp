// System: POSIX calls, or their Windows counterparts, for the tools.
// Depends on the C runtime and, by target, on POSIX (unistd, fcntl, dlfcn,
// /proc) or Win32 (kernel32, psapi).
#include "System.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/TARGET.h"

#if PRAXI_TARGET_WINDOWS
#include <fcntl.h>
#include <io.h>
#include <malloc.h>
#include <sys/stat.h>
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <climits>

// Present only in sanitizer builds; its own allocator bypasses mallinfo2.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
#endif

namespace praxi::system {

#if PRAXI_TARGET_WINDOWS

namespace {

// What MoveFileEx's failure means, as the errno a rename would have set.
int errnoOf(DWORD error) {
  // Callers see only errno, so several Windows codes fold into one: a file another process holds
  // open reads as EACCES, just like a refused permission. Codes not listed become EIO, so a
  // failure never leaves errno at a stale value.
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    default:
      return EIO;
  }
}

}  // namespace

void setEnvironment(const char* name, const char* value, bool replace) {
  // _putenv_s overwrites without asking, so keeping an existing value has to be decided here
  // first. An empty value removes the variable on Windows, where setenv would leave it set to "".
  if (!replace && std::getenv(name) != nullptr) return;
  _putenv_s(name, value);
}

int64_t processId() { return static_cast<int64_t>(GetCurrentProcessId()); }

std::string programFolder() {
  char self[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  // A path that does not fit is cut and the buffer's full size comes back, so a count that reaches
  // the size means a truncated path, reported as unknown.
  if (n == 0 || n >= sizeof self) return "";
  const std::string path(self, n);
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

void binaryStandardStreams() {
  // Text is translated when the buffer is written out, so whatever was printed earlier must leave
  // under the old mode before the switch.
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void ignoreWriteSignals() {}

int openNewFile(const std::string& path) {
  return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

int openExisting(const std::string& path) { return _open(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT); }

bool replaceFile(const std::string& from, const std::string& to) {
  // Write-through makes the call return only once the move has reached the disk. Copying is not
  // allowed, so a target on another volume fails and becomes EXDEV.
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  errno = errnoOf(GetLastError());
  return false;
}

int64_t residentKiB() {
  PROCESS_MEMORY_COUNTERS counters = {};
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
  return static_cast<int64_t>(counters.WorkingSetSize / 1024);
}

int64_t heapInUseKiB() {
  _HEAPINFO entry = {};
  uint64_t bytes = 0;
  int status;
  // The zeroed entry starts the walk at the first block, and each call moves it one block on. Free
  // blocks are passed over; only _HEAPEND means the whole heap was seen, so a walk that stops for
  // another reason gives -1, not a partial sum.
  while ((status = _heapwalk(&entry)) == _HEAPOK)
    if (entry._useflag == _USEDENTRY) bytes += entry._size;
  return status == _HEAPEND ? static_cast<int64_t>(bytes / 1024) : -1;
}

void* loadModule(const std::string& path, std::string& why) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) why = path + ": cannot be loaded (Windows error " + std::to_string(GetLastError()) + ")";
  return reinterpret_cast<void*>(module);
}

void* moduleSymbol(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

#else

void setEnvironment(const char* name, const char* value, bool replace) { ::setenv(name, value, replace ? 1 : 0); }

int64_t processId() { return static_cast<int64_t>(::getpid()); }

std::string programFolder() {
  char self[PATH_MAX];
  // readlink writes no terminator, so the string below is built from the count it returns.
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  const std::string path(self, static_cast<size_t>(n));
  // The separator is kept: "/opt/bin/tool" gives "/opt/bin/".
  return path.substr(0, path.rfind('/') + 1);
}

void binaryStandardStreams() {}

void ignoreWriteSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

// 0666 before the umask, as any other new file of the user's.
int openNewFile(const std::string& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }

// Neither creates nor truncates: a missing path fails with ENOENT.
int openExisting(const std::string& path) { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC); }

bool replaceFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

int64_t residentKiB() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long long kib = -1;
  // The kernel gives this value in kB already, so "VmRSS: 5120 kB" yields 5120 unconverted.
  // Without such a line kib stays -1.
  while (std::fgets(line, sizeof line, status) != nullptr)
    if (std::strncmp(line, "VmRSS:", 6) == 0 && std::sscanf(line + 6, "%lld", &kib) == 1) break;
  std::fclose(status);
  return kib;
}

int64_t heapInUseKiB() {
  // A weak symbol that nothing defines has a null address, so this test picks the sanitizer's
  // count only where one is linked in.
  if (__sanitizer_get_current_allocated_bytes != nullptr)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes() / 1024);
  const struct mallinfo2 info = mallinfo2();
  // Large blocks are mapped on their own and counted in hblkhd; uordblks alone would miss them.
  return static_cast<int64_t>((info.uordblks + info.hblkhd) / 1024);
}

void* loadModule(const std::string& path, std::string& why) {
  // RTLD_NOW resolves every symbol here, so a library with a missing one fails at load with a
  // reason instead of at some later call.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (module == nullptr) {
    // dlerror clears its message when read, so it is called once and the result kept.
    const char* error = ::dlerror();
    why = error ? error : path + ": cannot be loaded";
  }
  return module;
}

void* moduleSymbol(void* module, const char* name) { return ::dlsym(module, name); }

#endif

}  // namespace praxi::system
