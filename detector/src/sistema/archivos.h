// File-system helpers shared by the folder and file rules and the status
// sources: existence and last-write time from the directory entry, folder
// listings, opening for reading, FILETIME conversion and INI values.
#pragma once

#include <cstdint>
#include <vector>

#include "base/texto.h"
#include "sistema/system_api.h"

namespace tessaly {

// The search handle of the path's own directory entry (one trailing
// backslash ignored) and its last-write time; kInvalidHandle when missing.
// A file held open by another process is found all the same: this is the way
// to test a file's existence and time. The caller closes with FindClose.
Handle FindExisting(wview path, int64_t& time);
Handle FindFirst(wview pattern, wstr& name, uint32_t& attributes);
bool FindNext(Handle search, wstr& name, uint32_t& attributes);
bool ListFolders(wview folder, std::vector<wstr>& list);  // without "." and ".."
bool ListFiles(wview folder, std::vector<wstr>& list);
// GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING: a file another process holds
// open for writing does not open, nor does a folder.
Handle OpenForRead(wview path);
bool GetLastWriteTime(Handle file, int64_t& time);
bool FileTimeToUnix(FileTime ft, int64_t& time);
// Existence and last-write time of a file (not a folder) from its directory
// entry, without opening it: a file that its product holds open for writing
// is found all the same. Wildcard characters are never matched.
bool FileEntryTime(wview path, int64_t& time);
// The value of `entry` in `[section]` (names exact, case counting).
bool ReadIniValue(wview path, wview section, wview entry, wstr& value);

}  // namespace tessaly
