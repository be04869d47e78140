// What the command line differs in between platforms.
#pragma once

#include <string>
#include <vector>

namespace vestrel {

// The program's arguments as UTF-8, whatever the system's code page; also
// makes the console take UTF-8 output.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

bool StandardInputIsTerminal();

}  // namespace vestrel
