#pragma once
// The report dispatcher run by menu rows (DO prgreportes WITH "DXP"): a fixed table maps each code
// to a list of the report service; nothing of the code is evaluated.
#include <QString>

namespace reports {

// False for an empty code (nothing runs); any other code runs its report, or nothing when the
// table does not hold it, and gives true.
bool prgreportes(const QString& codigo);

}  // namespace reports
