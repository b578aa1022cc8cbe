// The Windows headers map these names to their A or W functions by macro;
// SystemApi uses them as its own method names.
#pragma once

#undef RegOpenKeyEx
#undef RegQueryValueEx
#undef RegQueryInfoKey
#undef RegEnumKeyEx
#undef OpenSCManager
#undef OpenService
#undef Process32First
#undef Process32Next
#undef FindFirstFile
#undef FindNextFile
#undef CreateFile
