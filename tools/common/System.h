// System: the operating-system calls of the tools and tests that differ
// between POSIX systems and Windows, in one place behind TARGET.h's switch.
//
// Failures come back as -1 or false with errno set (files) or a reason
// (modules); nothing here prints.
#pragma once
#include <cstdint>
#include <string>

namespace praxi::system {

// ---- Process
// setenv; _putenv_s on Windows, which SDL's own getenv sees too. An existing
// value stays unless replace.
void setEnvironment(const char* name, const char* value, bool replace = true);
int64_t processId();
std::string programFolder();  // folder of the running program with a trailing separator; "" when unknown
// Standard output and standard error write the bytes given: on Windows they
// start in text mode, which turns "\n" into "\r\n". Elsewhere nothing to do.
void binaryStandardStreams();
// SIGPIPE and SIGXFSZ ignored, so a closed pipe and the file-size limit come
// back as failed writes (EPIPE, EFBIG). Windows has neither signal: there a
// write to a closed pipe fails as it is (EINVAL from its C runtime), and no
// file-size limit applies; nothing to do.
void ignoreWriteSignals();

// ---- Files
// For writing, binary, not inherited by child processes; -1 with errno.
int openNewFile(const std::string& path);   // must not exist yet; readable and writable by all before the umask
int openExisting(const std::string& path);  // a device or pipe, written in place
// Renames from over to, replacing a file there (rename; MoveFileEx on
// Windows, whose rename refuses an existing target). False with errno.
bool replaceFile(const std::string& from, const std::string& to);

// ---- Memory
int64_t residentKiB();   // the process's resident memory (VmRSS; the working set on Windows); -1 when unknown
int64_t heapInUseKiB();  // heap blocks allocated and not yet freed (the sanitizer's count under ASan); -1 when unknown

// ---- Modules
// A shared library loaded for good (dlopen into the global scope; LoadLibrary),
// or null with the loader's reason in why.
void* loadModule(const std::string& path, std::string& why);
void* moduleSymbol(void* module, const char* name);  // null when missing

}  // namespace praxi::system
