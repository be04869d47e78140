#include "Unit1.h"

#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <optional>
#include <string>

#include "cp1251.h"
#include "find_surname.h"
#include "input_box.h"
#include "save_text_file.h"
#include "settings.h"

TForm1* Form1 = nullptr;

namespace {

using vestrel::ToCp1251;

constexpr auto kCaption = ToCp1251(u8"Vestrel v1.0");
constexpr auto kSurnameCaption = ToCp1251(u8"Фамилия:");
constexpr auto kFind = ToCp1251(u8"Найти");
constexpr auto kCopy = ToCp1251(u8"Скопировать в буфер");
constexpr auto kSave = ToCp1251(u8"Сохранить в файл");
constexpr auto kExit = ToCp1251(u8"Выход");

constexpr auto kSavePrompt = ToCp1251(u8"Введите имя файла: ");
constexpr auto kDefaultFileName = ToCp1251(u8"История фамилии.txt");

constexpr forms::FontSpec kWindowFont{L"Verdana", 13, false, false, RUSSIAN_CHARSET};
constexpr forms::FontSpec kLinkFont{L"Verdana", 11, true, true, RUSSIAN_CHARSET};

const forms::TFormDesign kDesign{L"TForm1",
                                 kCaption,
                                 211,
                                 0,
                                 409,
                                 536,
                                 WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                                 WS_EX_CONTEXTHELP,
                                 kWindowFont};

std::string Text(std::string_view cp1251) { return std::string(cp1251); }

}  // namespace

TForm1::TForm1(forms::TApplication& application) : TForm(application, kDesign) {
  // Created, and so stacked and tabbed, in this order.
  Label1 = std::make_unique<forms::TLabel>(*this, forms::TBounds{184, 504, 70, 13}, SiteAddress);
  Label1->SetFont(kLinkFont);
  Label1->SetFontColor(RGB(0, 0, 0));
  Label1->SetCursor(IDC_HAND);
  Label1->OnClick = [this] { Label1Click(); };

  Label2 = std::make_unique<forms::TLabel>(*this, forms::TBounds{16, 24, 66, 16}, kSurnameCaption);

  Button1 = std::make_unique<forms::TButton>(*this, forms::TBounds{232, 24, 97, 25}, kFind);
  Button1->OnClick = [this] { Button1Click(); };

  Edit1 = std::make_unique<forms::TEdit>(*this, forms::TBounds{88, 24, 137, 24}, "");

  Memo1 = std::make_unique<forms::TMemo>(*this, forms::TBounds{8, 72, 393, 369}, "Memo1");

  Button2 = std::make_unique<forms::TButton>(*this, forms::TBounds{8, 456, 169, 33}, kCopy);
  Button2->OnClick = [this] { Button2Click(); };

  Button3 = std::make_unique<forms::TButton>(*this, forms::TBounds{224, 456, 169, 33}, kSave);
  Button3->OnClick = [this] { Button3Click(); };

  // Zero height: never seen, yet reachable with Tab, and Esc clicks it.
  Button4 = std::make_unique<forms::TButton>(*this, forms::TBounds{24, 496, 97, 0}, kExit);
  Button4->SetCancel(true);
  Button4->OnClick = [this] { Button4Click(); };

  FormCreate();
}

void TForm1::Button1Click() { vestrel::FindSurname(Edit1->Text(), *Memo1); }

void TForm1::Label1Click() {
  // Whether a browser opened or not, nothing is reported.
  const std::string url = "http://" + Text(SiteAddress);
  ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TForm1::FormCreate() {
  Memo1->Clear();
  Memo1->AddLine(ToCp1251(u8"Как пользоваться программой:"));
  Memo1->AddLine(ToCp1251(u8"1. Введите фамилию в соответствующее поле"));
  Memo1->AddLine(ToCp1251(u8"2. Нажмите кнопку \"Найти\" "));
  Memo1->AddLine("");
  Memo1->AddLine(
      ToCp1251(u8"В этом окне появится история происхождения введенной вами фамилии или сообщение "
               u8"\"фамилия не найдена\" если этой фамилии нет в базе данных."));
  Memo1->AddLine("");
  Memo1->AddLine(
      ToCp1251(u8"Найденную информацию можно скопировать в буфер или сохранить в файл, нажав на кнопки ниже."));
  Memo1->AddLine("");
  Memo1->AddLine(Text(ToCp1251(u8"На нашем сайте ")) + SiteAddress +
                 Text(ToCp1251(u8" вы можете скачать новые версии программы и найти много интересной информации о "
                               u8"фамилиях.")));
  Memo1->AddLine("");
  Memo1->AddLine(Text(ToCp1251(u8"Вопросы, замечания, предложения по сайту или программе присылайте на ")) +
                 ContactAddress + " ");
}

void TForm1::Button2Click() {
  Memo1->SelectAll();
  Memo1->CopySelection();
}

void TForm1::Button4Click() { Close(); }

void TForm1::Button3Click() {
  const std::optional<std::string> name = forms::InputBox(kSave, kSavePrompt, kDefaultFileName);
  // Cancel writes nothing, so a cancelled box never overwrites a file; nor
  // does an emptied name.
  if (!name || name->empty()) return;
  vestrel::SaveTextFile(*name, Memo1->Text());
}
