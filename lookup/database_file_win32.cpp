#include <windows.h>

#include "database_file.h"

namespace vestrel {
namespace {

HANDLE Native(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

const std::intptr_t kClosed = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);

}  // namespace

std::string IoErrorMessage(int system_error) {
  switch (system_error) {
    case ERROR_FILE_NOT_FOUND:
      return "File not found";
    case ERROR_ACCESS_DENIED:
      return "File access denied";
    case ERROR_INVALID_NAME:
      return "Invalid filename";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "Too many open files";
    default:
      return "I/O error " + std::to_string(system_error);
  }
}

DatabaseFile::DatabaseFile(const std::string& path)
    : handle_(reinterpret_cast<std::intptr_t>(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr))) {
  if (handle_ == kClosed) throw IoError(IoErrorMessage(static_cast<int>(GetLastError())));
}

DatabaseFile::~DatabaseFile() { Close(); }

std::size_t DatabaseFile::Read(char* buffer, std::size_t capacity) {
  const DWORD request = capacity > MAXDWORD ? MAXDWORD : static_cast<DWORD>(capacity);
  DWORD count = 0;
  if (!ReadFile(Native(handle_), buffer, request, &count, nullptr)) {
    throw IoError(IoErrorMessage(static_cast<int>(GetLastError())));
  }
  return count;
}

void DatabaseFile::Close() {
  if (handle_ != kClosed) CloseHandle(Native(handle_));
  handle_ = kClosed;
}

}  // namespace vestrel
