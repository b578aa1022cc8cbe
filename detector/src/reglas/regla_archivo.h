// Folder and file rules: the FILES and FILE elements of a product version.
//
// Checking rewrites the rules in place: a folder rule's `name` becomes its
// resolved path, a file pattern the name of its first match (further matches
// join the owner's children). A later run starts from the rewritten rules.
//
// Folder wildcards ("...\Platform\*") are anchored at the folder before the
// "*": the rule's own path becomes that folder, each file in it becomes a
// file rule and each subfolder a folder rule (relative to it, listed the
// same way, down to kWildcardDepth levels), all appended to the wildcard
// rule's children and tested and tallied under it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/texto.h"
#include "reglas/atributos.h"
#include "xml/xml.h"

namespace tessaly {

class Dir;

class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  virtual ~File() = default;

  bool defined = false;
  int kind = 0;  // 0 file rule, 1 folder rule
  wstr name;     // file: NAME (one "*" allowed); folder: PATH
  bool found = false;
  bool lastTime = false;
  int64_t time = 0;  // last-write time, seconds since 1970 UTC

  // Whether folder + name exists and can be read; `folder` ends with "\".
  virtual bool Check(wview folder, Dir* owner);
  virtual void Tally(uint32_t& filesCounted, uint32_t& filesFound, uint32_t& foldersCounted,
                     uint32_t& foldersFound, int64_t& updateTime, int64_t& installTime);
  virtual void Dump();
  // 0 loaded, 1 left out by a filter.
  virtual int Load(_XML_DOCUMENT* doc, _XML_NODE* element, int platformWidth);

 protected:
  void FoldTime(int64_t& updateTime, int64_t& installTime) const;

 private:
  void ExpandFileWildcard(wview folder, Dir* owner);
};

class Dir : public File {
 public:
  static constexpr int kWildcardDepth = 8;

  Dir() { kind = 1; }

  ProgressFn progress = nullptr;
  void* progressContext = nullptr;
  uint32_t nestedSteps = 0;
  std::vector<std::unique_ptr<File>> children;
  bool base = false;
  wstr key;       // KEY and PROPERTY: the registry value of %REG%
  wstr property;

  void Tally(uint32_t& filesCounted, uint32_t& filesFound, uint32_t& foldersCounted,
             uint32_t& foldersFound, int64_t& updateTime, int64_t& installTime) override;
  void Dump() override;
  // Whether the folder exists; checks the children when it does.
  virtual bool CheckDir(wview prefix, wview baseFolder, Dir* parent);
  // 0 loaded, 1 left out by a filter, -1 a nested rule failed.
  virtual int LoadDir(_XML_DOCUMENT* doc, _XML_NODE* element, int platformWidth);
  // Replaces the %TEMPLATE%s of `name`; false makes the rule not found.
  bool ExpandTemplate();

 private:
  void Report(size_t units);
  void ExpandFolderWildcard(wview prefix);
};

// Root folders, read from the registry once per process (an empty result is
// read again at the next use); safe to call from several threads.
wstr ProgramRoot64();
wstr ProgramRoot32();
wstr CommonRoot();
wstr AppDataRoot();
wstr System32Root();
// Forgets the root folders read so far (when the system under the library is
// replaced, as tests do).
void ForgetRootFolders();

}  // namespace tessaly
