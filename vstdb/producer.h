// Writing, reading back and checking the surname database.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "source.h"

namespace vestrel {

// The spellings users will type for one written spelling, the spelling
// itself first: the feminine form (-ов -ев -ёв -ин -ын add -а; -ский -цкий
// become -ская -цкая; -ой becomes -ая) and, for each, the spelling with Ё
// written as Е. windows-1251 in and out, no two with the same key.
std::vector<std::string> SpellingVariants(const std::string& spelling);

// The database bytes for the records of all sources, in their order, each
// spelling followed by its variants. Throws SourceError naming both places
// when two records share a key with different histories; exact duplicates
// are written once.
std::string BuildDatabase(const std::vector<SourceRecord>& records);

// Prints the records of a database readably, as a source that builds it again.
void DumpDatabase(const std::string& path, std::ostream& out);

// Reports what would make lookups go wrong, one problem a line, as
// "FILE:LINE: ...". Returns the number of problems.
int CheckDatabase(const std::string& path, std::ostream& out);

}  // namespace vestrel
