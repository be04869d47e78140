#include <gtest/gtest.h>

#include <string>

#include "application.h"
#include "code_page.h"

namespace forms {
namespace {

TEST(TitleFromExecutablePath, IsTheNameCutAtItsFirstFullStopWithItsTailInLowerCase) {
  const struct {
    std::wstring path, title;
  } cases[] = {
      {L"C:\\Program Files\\Vestrel\\vestrel.exe", L"vestrel"},
      {L"VESTREL.EXE", L"Vestrel"},
      {L"Z:/work/build/my.tool.exe", L"my"},
      {L"C:\\a.b\\NoExtension", L"Noextension"},
      {L"C:\\\x0424\x0410\x041C.exe", L"\x0424\x0430\x043C"},  // ФАМ.exe gives Фам
      {L"C:\\folder\\.exe", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(TitleFromExecutablePath(c.path), c.title);
}

TEST(WithFullStop, IsAddedOnlyAfterABytePastTheFullStop) {
  const struct {
    std::string message, shown;
  } cases[] = {
      {"File not found", "File not found."},
      {"Stream write error", "Stream write error."},
      {"Done.", "Done."},
      {"Really!", "Really!"},                                     // '!' lies below '.'
      {"a, b,", "a, b,"},                                         // so does ','
      {"path/", "path/."},                                        // '/' lies above it
      {"\xEE\xF8\xE8\xE1\xEA\xE0", "\xEE\xF8\xE8\xE1\xEA\xE0."},  // a Cyrillic last byte counts unsigned
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithFullStop(c.message), c.shown) << c.message;
}

TEST(CodePage, EveryCyrillicByteSurvivesTheRoundTripThroughUtf16) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) {
    if (byte != 0x98) all.push_back(static_cast<char>(byte));  // 0x98 has no character in windows-1251
  }
  EXPECT_EQ(Cp1251FromWide(WideFromCp1251(all)), all);
  EXPECT_EQ(WideFromCp1251("\xC8\xE2\xE0\xED \xA8\xB8"), L"\x0418\x0432\x0430\x043D \x0401\x0451");  // Иван Ёё
  EXPECT_EQ(Cp1251FromWide(L"\x4E2D"), "?");
}

}  // namespace
}  // namespace forms
