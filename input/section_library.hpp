// The beam cross-section library of the PBARL and PBEAML entries. A section
// type is named by a library number (1 CSLIB1, 2 CSLIB2) and a type number
// within the library; each type has a name of at most seven characters and a
// number of section dimensions.
#pragma once

#include <string>
#include <string_view>

namespace kelvora {

// Library and type numbers to the library name, the type name (both exactly
// seven characters, blank-filled) and the number of dimensions. Both names
// are first set to blanks; a known library sets its name, and a known type
// within it its name and ndim. For an unknown type or library ndim is left
// as it was (the caller tells "unknown" by a value it set before the call).
void kv12nd(int library, int type, int& ndim, std::string& library_name,
            std::string& type_name);

// The inverse lookup: the type number of the upper-case type name in the
// library (mode 1 for a PBARL, 2 for a PBEAML entry; the lookup is the same).
// The name is compared on its leading characters, blank-filled: library 1 on
// each type name as a whole ("RECTANGLE" is RECT), library 2 on the keys of
// its types 1 to 18 (type 19, L, is not known by name). An unknown name gives
// type 0, adds 1 to ierr and reports message 129327 (library 1) or 129548
// (any other library) under "KV12BL" with the entry code of the mode.
void kv12bl(int mode, int library, int& type, std::string_view name, int& ierr, int& iwarn,
            int& info);

}  // namespace kelvora
