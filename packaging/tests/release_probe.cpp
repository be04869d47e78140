// Reads what the release tests check on the Windows side: a shortcut's
// target and working folder, a file's version record, and a lookup in the
// program started as a shortcut starts it.
//
//   release_probe shortcut FILE.lnk          prints "target=..." and "workdir=..."
//   release_probe version FILE               prints the version record's fields
//   release_probe lookup EXE WORKDIR SURNAME starts EXE in WORKDIR, looks SURNAME
//                                            up and prints the result view
//
// Output is UTF-8; exit status 1 when something cannot be read or done.

#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

int PrintShortcut(const wchar_t* path) {
  if (FAILED(CoInitialize(nullptr))) return 1;
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  int status = 1;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(path, STGM_READ))) {
    wchar_t target[MAX_PATH] = {};
    wchar_t workdir[MAX_PATH] = {};
    link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    link->GetWorkingDirectory(workdir, MAX_PATH);
    std::printf("target=%s\nworkdir=%s\n", Utf8(target).c_str(), Utf8(workdir).c_str());
    status = 0;
  }
  if (file) file->Release();
  if (link) link->Release();
  CoUninitialize();
  return status;
}

std::string VersionString(const std::vector<char>& record, const wchar_t* name) {
  struct Translation {
    WORD language;
    WORD code_page;
  }* translations = nullptr;
  UINT size = 0;
  if (!VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &size) ||
      size < sizeof(Translation)) {
    return {};
  }
  wchar_t query[128];
  swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations[0].language, translations[0].code_page, name);
  wchar_t* value = nullptr;
  if (!VerQueryValueW(record.data(), query, reinterpret_cast<void**>(&value), &size)) return {};
  return Utf8(value);
}

int PrintVersion(const wchar_t* path) {
  const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
  std::vector<char> record(size);
  if (size == 0 || !GetFileVersionInfoW(path, 0, size, record.data())) return 1;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_size = 0;
  if (!VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixed_size)) return 1;
  std::printf("file=%u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
              HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
  std::printf("product=%u.%u.%u.%u\n", HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
              HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS));
  std::printf("file_text=%s\n", VersionString(record, L"FileVersion").c_str());
  std::printf("product_text=%s\n", VersionString(record, L"ProductVersion").c_str());
  std::printf("description=%s\n", VersionString(record, L"FileDescription").c_str());
  return 0;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The visible top-level window of a process with the given caption.
HWND FindProcessWindow(DWORD process_id, const std::wstring& caption) {
  struct Search {
    DWORD process_id;
    const std::wstring* caption;
    HWND found;
  } search{process_id, &caption, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != search->process_id || !IsWindowVisible(window) || TextOf(window) != *search->caption) return TRUE;
        search->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct Controls {
  HWND surname = nullptr;
  HWND view = nullptr;
  HWND find = nullptr;
};

Controls FindControls(HWND form) {
  Controls controls;
  EnumChildWindows(
      form,
      [](HWND child, LPARAM data) -> BOOL {
        auto* controls = reinterpret_cast<Controls*>(data);
        const std::wstring kind = ClassOf(child);
        if (_wcsicmp(kind.c_str(), L"Edit") == 0) {
          (GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE ? controls->view : controls->surname) = child;
        } else if (_wcsicmp(kind.c_str(), L"Button") == 0 && TextOf(child) == L"\u041d\u0430\u0439\u0442\u0438") {
          controls->find = child;  // "Найти"
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  return controls;
}

int LookUp(const wchar_t* exe, const wchar_t* workdir, const wchar_t* surname) {
  std::wstring command_line = L"\"" + std::wstring(exe) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(exe, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, workdir, &startup, &process)) {
    std::fprintf(stderr, "cannot start the program (error %lu)\n", GetLastError());
    return 1;
  }
  HWND form = nullptr;
  for (int tries = 0; !form && tries < 300; ++tries) {
    Sleep(50);
    form = FindProcessWindow(process.dwProcessId, L"Vestrel v1.0");
  }
  int status = 1;
  const Controls controls = form ? FindControls(form) : Controls{};
  if (!controls.surname || !controls.view || !controls.find) {
    std::fputs("the window or its controls did not appear\n", stderr);
  } else {
    SendMessageW(controls.surname, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(surname));
    DWORD_PTR ignored = 0;
    // A failed lookup shows a modal error box, so the click must not wait for ever.
    if (SendMessageTimeoutW(controls.find, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored)) {
      std::printf("%s", Utf8(TextOf(controls.view).c_str()).c_str());
      status = 0;
    } else {
      std::fputs("the lookup did not finish: an error box?\n", stderr);
    }
  }
  if (form) PostMessageW(form, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return status;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  int status = 2;
  if (count == 3 && std::wstring(args[1]) == L"shortcut") status = PrintShortcut(args[2]);
  if (count == 3 && std::wstring(args[1]) == L"version") status = PrintVersion(args[2]);
  if (count == 5 && std::wstring(args[1]) == L"lookup") status = LookUp(args[2], args[3], args[4]);
  if (status == 2)
    std::fputs("usage: release_probe shortcut FILE.lnk | version FILE | lookup EXE WORKDIR SURNAME\n", stderr);
  LocalFree(args);
  return status;
}
