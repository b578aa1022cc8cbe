// Status, update and install sources: the children of a product's STATUS.
#pragma once

#include <cstdint>
#include <vector>

#include "base/texto.h"
#include "xml/xml.h"

namespace tessaly {

// Result codes of a source.
constexpr int kStatusUndetermined = 0;
constexpr int kStatusOn = 1;
constexpr int kStatusOff = 2;
constexpr int kStatusNotEvaluated = 3;

class StatusSource {
 public:
  enum Kind : int {
    kReg = 0,
    kFile = 1,
    kService = 4,
    kProcess = 5,
    kCall = 6,
    kPathRegFile = 7,
    kPathRegIni = 8,
    kPathRegXml = 9,
    kPathRegLog = 10,
    kNone = -1,  // no TYPE, or an unknown one: never evaluated
  };

  int kind = kNone;
  wstr key;
  wstr property;
  std::vector<wstr> propertyNames;
  wstr on;
  wstr off;
  bool defaultGiven = false;
  bool defaultOn = false;
  wstr name;
  wstr path;
  uint16_t offset = 0;
  uint16_t size = 0;
  int16_t index = 0;
  wstr pattern;
  wstr entry;
  wstr section;
  wstr xpath;
  wstr format;
  wstr andMask;
  bool evaluated = false;
  std::vector<int> results;

  void Load(_XML_DOCUMENT* doc, _XML_NODE* element);
  // The last result; the system is read once per run (see NewRun).
  int Evaluate();
  // Reads an update or install time; every call reads the system.
  int EvaluateTime(int64_t& time);
  // Forgets the results of an earlier run, so the next Evaluate reads again.
  void NewRun();

 private:
  bool Carpeta(wstr& file) const;
};

// Seconds since 1970 from a date text in one of the database's formats.
void StatusTimeFromText(wview text, wview format, int64_t& time);
// Local time minus UTC, in whole hours (negative west of UTC).
int LocalHourOffset();
// "\ooo" escapes to characters; false (keeping what was decoded) on a
// backslash not followed by three octal digits.
bool DecodeOctalEscapes(wview text, wstr& out);
bool BytesMatchPrefix(const std::vector<uint8_t>& bytes, wview expected);
bool BytesMatchMasked(const std::vector<uint8_t>& bytes, wview mask, wview expected);

}  // namespace tessaly
