#include "save_text_file.h"

#include <windows.h>

#include <stdexcept>
#include <utility>

#include "code_page.h"

namespace vestrel {
namespace {

using forms::Cp1251FromWide;
using forms::WideFromCp1251;

// The system's text for an error, without its trailing full stop, blanks and
// line breaks.
std::string SystemReason(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring reason = length ? std::wstring(buffer, length) : L"";
  if (buffer) LocalFree(buffer);
  while (!reason.empty() &&
         (reason.back() == L'.' || reason.back() == L' ' || reason.back() == L'\r' || reason.back() == L'\n')) {
    reason.pop_back();
  }
  return Cp1251FromWide(reason);
}

std::runtime_error CreateError(const std::wstring& full_path, DWORD error) {
  return std::runtime_error("Cannot create file \"" + Cp1251FromWide(full_path) + "\". " + SystemReason(error));
}

std::runtime_error WriteError() { return std::runtime_error("Stream write error"); }

std::wstring FullPath(const std::wstring& name) {
  const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0) return name;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
  full.resize(length < size ? length : 0);
  return full.empty() ? name : full;
}

// A file handle that is closed when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  bool Close() {
    if (!Valid()) return true;
    return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != FALSE;
  }

 private:
  HANDLE handle_;
};

// A new, empty file beside `full_path`, open to nobody else; its name is
// in `temporary_path`.
HANDLE CreateNeighbour(const std::wstring& full_path, std::wstring& temporary_path) {
  const std::size_t folder_end = full_path.find_last_of(L"\\/");
  const std::wstring folder = folder_end == std::wstring::npos ? L"" : full_path.substr(0, folder_end + 1);
  const std::wstring stem = folder + L"~vst" + std::to_wstring(GetCurrentProcessId()) + L"-";
  for (int attempt = 0;; ++attempt) {
    temporary_path = stem + std::to_wstring(attempt) + L".tmp";
    const HANDLE file =
        CreateFileW(temporary_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS || attempt == 99) throw CreateError(full_path, error);
  }
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  constexpr std::size_t kChunk = 1 << 20;
  while (!bytes.empty()) {
    const auto request = static_cast<DWORD>(bytes.size() < kChunk ? bytes.size() : kChunk);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), request, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return FlushFileBuffers(file) != FALSE;
}

}  // namespace

void SaveTextFile(std::string_view name, std::string_view bytes) {
  const std::wstring full_path = FullPath(WideFromCp1251(name));
  std::wstring temporary_path;
  FileHandle file(CreateNeighbour(full_path, temporary_path));

  const bool written = WriteAll(file.Get(), bytes);
  if (!file.Close() || !written) {
    DeleteFileW(temporary_path.c_str());
    throw WriteError();
  }
  if (!MoveFileExW(temporary_path.c_str(), full_path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary_path.c_str());
    throw CreateError(full_path, error);
  }
}

}  // namespace vestrel
