/*
 * Turns a status or time rule, described by an XML element, into a result code by reading the
 * registry, a service, a process or a file. Load picks the kind from TYPE and reads the attributes
 * that kind needs; Evaluate then reads the system and compares the text or bytes it finds with ON
 * and OFF. Evaluate keeps its outcome in results until NewRun, so repeated calls within a run cost
 * no further reads. EvaluateTime is a separate path that reads a date text, converts it with
 * StatusTimeFromText and adds its code to the same results list.
 */
#include "reglas/fuente_estado.h"

#include <algorithm>
#include <cstdio>

#include "reglas/atributos.h"
#include "sistema/archivos.h"
#include "sistema/procesos.h"
#include "sistema/registro.h"
#include "sistema/servicios.h"
#include "sistema/system_api.h"

namespace tessaly {

namespace {

constexpr uint32_t kCapacidad = 512;

struct Tipo {
  const wchar* nombre;
  int kind;
};
// Load leaves kNone when no row equals TYPE as a whole, so a new kind needs a row here as well as
// a case in Load and in Evaluate.
constexpr Tipo kTipos[] = {
    {TW("reg"), StatusSource::kReg},
    {TW("file"), StatusSource::kFile},
    {TW("service"), StatusSource::kService},
    {TW("process"), StatusSource::kProcess},
    {TW("call"), StatusSource::kCall},
    {TW("path_reg+file"), StatusSource::kPathRegFile},
    {TW("path_reg+ini"), StatusSource::kPathRegIni},
    {TW("path_reg+xml"), StatusSource::kPathRegXml},
    {TW("path_reg+log"), StatusSource::kPathRegLog},
};

bool EsEstrella(const wstr& s) { return TextEquals(s, TW("*")); }

// On when the text equals ON (or ON is "*"), else off when it equals OFF (or
// OFF is "*"), else undetermined.
int Comparar(const wstr& text, const wstr& on, const wstr& off) {
  // ON is tested first and wins when both would match: with ON and OFF both "*", every text gives
  // on.
  if (EsEstrella(on) || TextEquals(text, on)) return kStatusOn;
  if (EsEstrella(off) || TextEquals(text, off)) return kStatusOff;
  return kStatusUndetermined;
}

// What a source gives when its value cannot be read: ON "*" means "exists".
int SinLectura(const wstr& on) { return EsEstrella(on) ? kStatusOff : kStatusUndetermined; }

// Decimal fields of a date text: each a run of digits, one separator apart.
std::vector<int32_t> Campos(wview text, size_t count) {
  std::vector<int32_t> campos;
  size_t i = 0;
  for (size_t n = 0; n < count; ++n) {
    size_t fin = i;
    while (fin < text.size() && text[fin] >= '0' && text[fin] <= '9') ++fin;
    // A field past the end counts as 0, so "2024-03-15" asked for six fields gives 2024, 3, 15, 0,
    // 0, 0.
    campos.push_back(i < text.size() ? LeerEntero(text.substr(i, fin - i)) : 0);
    // Skips one separator whatever character it is, so "2024/03/15" splits the same way. After the
    // last field i lies beyond the text, which the size checks above allow for.
    i = fin + 1;
  }
  return campos;
}

int32_t Sub(wview text, size_t at, size_t n) {
  // substr throws when its start lies past the end, so a short text has to be caught here and
  // gives 0.
  return at < text.size() ? LeerEntero(text.substr(at, n)) : 0;
}

}  // namespace

// An absent text attribute leaves its field untouched, so the initial values in the class stand
// for whatever the element omits. Only the attributes of the chosen kind are looked at; the others
// are ignored even when present.
void StatusSource::Load(_XML_DOCUMENT* doc, _XML_NODE* element) {
  auto leer = [&](const wchar* n, wstr& campo) {
    if (auto v = LeerAtributo(doc, element, n, kCapacidad)) campo = std::move(*v);
  };
  auto numero = [&](const wchar* n) -> uint16_t {
    auto v = LeerAtributo(doc, element, n, kCapacidad);
    // Keeps the low 16 bits: 65537 becomes 1. A negative INDEX survives, as -1 turns into 65535
    // here and back into -1 when cast to int16_t.
    return v ? static_cast<uint16_t>(LeerEntero(*v)) : 0;
  };
  // KEY, PROPERTY, ON and OFF, which most kinds read.
  auto claveYValores = [&] {
    leer(TW("KEY"), key);
    leer(TW("PROPERTY"), property);
    leer(TW("ON"), on);
    leer(TW("OFF"), off);
  };
  kind = kNone;
  if (auto t = LeerAtributo(doc, element, TW("TYPE"), kCapacidad)) {
    for (const auto& tipo : kTipos)
      if (TextEquals(*t, tipo.nombre)) kind = tipo.kind;
  }
  switch (kind) {
    case kReg:
      claveYValores();
      // Any text other than the two words leaves defaultGiven false, as if DEFAULT were absent.
      // The "false" branch relies on defaultOn still holding its initial false.
      if (auto d = LeerAtributo(doc, element, TW("DEFAULT"), kCapacidad)) {
        if (TextEquals(*d, TW("true"))) {
          defaultGiven = defaultOn = true;
        } else if (TextEquals(*d, TW("false"))) {
          defaultGiven = true;
        }
      }
      leer(TW("FORMAT"), format);
      break;
    case kService:
      leer(TW("NAME"), name);
      leer(TW("PROPERTY"), property);
      leer(TW("ON"), on);
      leer(TW("OFF"), off);
      leer(TW("ANDMASK"), andMask);
      break;
    case kProcess:
    case kCall:
      leer(TW("NAME"), name);
      break;
    case kPathRegFile: {
      leer(TW("KEY"), key);
      leer(TW("PROPERTY"), property);
      // ON and OFF are matched against raw bytes for this kind, so they may spell characters as
      // octal escapes. A malformed escape does not stop the load: the characters decoded before it
      // stay in the field.
      if (auto v = LeerAtributo(doc, element, TW("ON"), kCapacidad)) DecodeOctalEscapes(*v, on);
      if (auto v = LeerAtributo(doc, element, TW("OFF"), kCapacidad)) DecodeOctalEscapes(*v, off);
      leer(TW("PATH"), path);
      offset = numero(TW("OFFSET"));
      size = numero(TW("SIZE"));
      leer(TW("ANDMASK"), andMask);
      break;
    }
    case kPathRegIni:
      claveYValores();
      leer(TW("PATH"), path);
      leer(TW("SECTION"), section);
      leer(TW("ENTRY"), entry);
      leer(TW("FORMAT"), format);
      break;
    case kPathRegXml:
      claveYValores();
      leer(TW("PATH"), path);
      leer(TW("XPATH"), xpath);
      break;
    case kPathRegLog:
      claveYValores();
      leer(TW("PATH"), path);
      leer(TW("RE"), pattern);
      index = static_cast<int16_t>(numero(TW("INDEX")));
      break;
    default:
      break;
  }
}

// Builds the full file name from the folder held in a registry value and PATH. On failure `file`
// is left untouched. An empty registry value gets no backslash, so the result is then PATH alone.
bool StatusSource::Carpeta(wstr& file) const {
  wstr carpeta;
  if (!RegistryValueAtPath(key, property, carpeta)) return false;
  if (!carpeta.empty() && carpeta.back() != '\\') carpeta.push_back('\\');
  file = carpeta + path;
  return true;
}

// The three are reset together: evaluated must not stay true over an empty results, and the names
// must not outlive the results they belong to.
void StatusSource::NewRun() {
  evaluated = false;
  results.clear();
  propertyNames.clear();
}

int StatusSource::Evaluate() {
  if (evaluated) return results.back();
  // This placeholder makes sure results has an element once evaluated is set, which back() in the
  // early return depends on.
  results.push_back(kStatusNotEvaluated);
  evaluated = true;
  int r = kStatusNotEvaluated;  // the last element's value, written at the end

  switch (kind) {
    case kReg: {
      // PROPERTY may list several value names: "A|B" leads to two reads and two results. A text
      // without '|', even an empty one, yields one name, so the list has at least one entry.
      std::vector<wstr> nombres;
      size_t a = 0;
      for (;;) {
        size_t b = property.find('|', a);
        nombres.push_back(property.substr(a, b == wstr::npos ? wstr::npos : b - a));
        if (b == wstr::npos) break;
        a = b + 1;
      }
      for (size_t i = 0; i < nombres.size(); ++i) {
        // The first name takes over the placeholder and each later one adds its own, so results
        // and propertyNames grow in step here. Entries that EvaluateTime added earlier in the run
        // would shift that pairing.
        if (i > 0) results.push_back(kStatusNotEvaluated);
        propertyNames.push_back(nombres[i]);
        wstr valor;
        int resultado;
        // A value that cannot be read is settled in a fixed order: ON "*" asks for existence, so
        // it gives off; next DEFAULT decides; without either the result is undetermined.
        if (RegistryValueAtPath(key, nombres[i], valor)) {
          resultado = Comparar(valor, on, off);
        } else if (EsEstrella(on)) {
          resultado = kStatusOff;
        } else if (defaultGiven) {
          resultado = defaultOn ? kStatusOn : kStatusOff;
        } else {
          resultado = kStatusUndetermined;
        }
        results.back() = resultado;
      }
      return results.back();  // each name has written its own element
    }
    case kService: {
      wstr texto;
      if (!ServicePropertyText(name, property, texto)) {
        r = SinLectura(on);
      } else if (!andMask.empty()) {
        // The masked value must equal ON or OFF exactly. With ANDMASK 4, ON 4 and OFF 0, a value
        // of 5 gives 4 and so on, while 1 gives 0 and so off.
        uint32_t v = static_cast<uint32_t>(LeerEntero(texto));
        uint32_t m = static_cast<uint32_t>(LeerEntero(andMask));
        if ((m & v) == static_cast<uint32_t>(LeerEntero(on))) {
          r = kStatusOn;
        } else if ((m & v) == static_cast<uint32_t>(LeerEntero(off))) {
          r = kStatusOff;
        } else {
          r = kStatusUndetermined;
        }
      } else {
        r = Comparar(texto, on, off);
        if (r == kStatusUndetermined) std::fputs("UNKNOWN\n", stdout);
      }
      break;
    }
    case kProcess: {
      uint32_t pid = FindProcess(name);
      if (pid == 0) {
        r = kStatusUndetermined;
        break;
      }
      SystemApi& api = Sistema();
      // The handle only shows whether the process can be opened, so it is closed at once. A
      // process that was found but refuses to open counts as off; one that was not found is
      // undetermined.
      Handle h = api.OpenProcess(kProcessQueryInformation | kProcessVmRead, false, pid);
      if (h != kNullHandle) {
        api.CloseHandle(h);
        r = kStatusOn;
      } else {
        r = kStatusOff;
      }
      break;
    }
    case kPathRegFile: {
      wstr archivo;
      // Without the folder nothing is known about the file, so ON "*" does not turn this into off.
      // Failures after this point go through SinLectura instead.
      if (!Carpeta(archivo)) {
        r = kStatusUndetermined;
        break;
      }
      if (size == 0) {
        // Nothing to compare: a source without a byte range tells nothing.
        r = kStatusUndetermined;
        break;
      }
      std::vector<uint8_t> datos(size);
      bool leido = false;
      SystemApi& api = Sistema();
      Handle h = OpenForRead(archivo);
      if (h != kInvalidHandle) {
        uint32_t n = 0;
        // The order matters: the read starts where the seek left the file pointer, and n is
        // meaningful only after the read.
        leido = api.SetFilePointer(h, offset) && api.ReadFile(h, datos.data(), size, n) &&
                n == size;  // a short read: the file ends before offset + size
        api.CloseHandle(h);
      }
      if (!leido) {
        r = SinLectura(on);
      } else if (!andMask.empty()) {
        r = BytesMatchMasked(datos, andMask, on)    ? kStatusOn
            : BytesMatchMasked(datos, andMask, off) ? kStatusOff
                                                    : kStatusUndetermined;
      } else {
        // The "*" tests are reached only after a complete read, so ON "*" here means that the
        // whole byte range exists.
        r = (EsEstrella(on) || BytesMatchPrefix(datos, on))     ? kStatusOn
            : (EsEstrella(off) || BytesMatchPrefix(datos, off)) ? kStatusOff
                                                                : kStatusUndetermined;
      }
      break;
    }
    case kPathRegIni: {
      wstr archivo, texto;
      if (!Carpeta(archivo)) {
        r = kStatusUndetermined;
      } else if (ReadIniValue(archivo, section, entry, texto)) {
        r = Comparar(texto, on, off);
      } else {
        r = SinLectura(on);
      }
      break;
    }
    case kPathRegXml: {
      wstr archivo;
      r = Carpeta(archivo) ? SinLectura(on) : kStatusUndetermined;
      break;
    }
    default:
      break;  // file, call, path_reg+log and unknown kinds stay not evaluated
  }
  // Kinds other than kReg own a single element, the placeholder pushed at the start.
  results.back() = r;
  return r;
}

// Unlike Evaluate, this takes PROPERTY as one name without splitting it at '|', and neither
// consults nor sets evaluated. `time` is left alone unless a text was read that differs from OFF.
int StatusSource::EvaluateTime(int64_t& time) {
  int r = kStatusNotEvaluated;
  wstr texto;
  bool leido;
  if (kind == kReg) {
    leido = RegistryValueAtPath(key, property, texto);
  } else if (kind == kPathRegIni) {
    wstr archivo;
    leido = Carpeta(archivo) && ReadIniValue(archivo, section, entry, texto);
  } else {
    results.push_back(r);
    return r;
  }
  // An empty OFF means none was given. Without that test an empty text would equal it and be
  // reported as off.
  if (!leido) {
    r = kStatusUndetermined;
  } else if (!off.empty() && TextEquals(texto, off)) {
    r = kStatusOff;
  } else {
    StatusTimeFromText(texto, format, time);
    r = kStatusOn;
  }
  results.push_back(r);  // every call adds its result
  return r;
}

// Gives 0 when either clock conversion fails, so callers then work as if local time were UTC.
int LocalHourOffset() {
  SystemApi& api = Sistema();
  int64_t ahora = api.Time();
  std::tm utc{}, local{};
  if (!api.GmTime(ahora, utc) || !api.LocalTime(ahora, local)) return 0;
  // Days apart (at most one, across a year end), then hours and minutes.
  int dias = local.tm_yday - utc.tm_yday;
  if (local.tm_year != utc.tm_year) dias = local.tm_year > utc.tm_year ? 1 : -1;
  // At 23:30 UTC on 31 December and 01:30 local on 1 January, dias is 1 and (24 + 1 - 23) * 60
  // gives 120 minutes, so 2 hours. The division drops part hours towards zero: 330 minutes gives 5
  // and -210 gives -3.
  int minutos = (dias * 24 + local.tm_hour - utc.tm_hour) * 60 + local.tm_min - utc.tm_min;
  return minutos / 60;
}

// An unknown format prints an error and leaves `time` as the caller set it, so the caller should
// initialise it. Format names are compared whole.
void StatusTimeFromText(wview text, wview format, int64_t& time) {
  int32_t anio = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;
  if (TextEquals(format, TW("time_t"))) {
    time = static_cast<int64_t>(LeerEntero(text)) + static_cast<int64_t>(LocalHourOffset()) * 3600;
    return;
  }
  if (TextEquals(format, TW("8bytes")) || TextEquals(format, TW("16bytes"))) {
    time = 0;
    return;
  }
  if (TextEquals(format, TW("yyyy-mm-dd"))) {
    auto c = Campos(text, 3);
    anio = c[0], mes = c[1], dia = c[2];
  } else if (TextEquals(format, TW("yyyymmdd"))) {
    // Fixed positions, as there are no separators: "20240315" gives 2024, 3 and 15.
    anio = Sub(text, 0, 4), mes = Sub(text, 4, 2), dia = Sub(text, 6, 2);
  } else if (TextEquals(format, TW("yyyy-mm-dd HH:MM:SS"))) {
    auto c = Campos(text, 6);
    anio = c[0], mes = c[1], dia = c[2], hora = c[3], minuto = c[4], segundo = c[5];
  } else if (TextEquals(format, TW("dd-mm-yyyy HH:MM:SS"))) {
    auto c = Campos(text, 6);
    dia = c[0], mes = c[1], anio = c[2], hora = c[3], minuto = c[4], segundo = c[5];
  } else {
    std::fputs("ERROR: undefined time format!\n", stdout);
    return;
  }
  std::tm registro{};
  // std::tm counts years from 1900 and months from 0, so 2024-03-15 is stored as 124, 2 and 15.
  registro.tm_year = anio - 1900;
  registro.tm_mon = mes - 1;
  registro.tm_mday = dia;
  // The sum may leave the range 0 to 23: hour 23 with an offset of 2 gives 25, so the conversion
  // below has to accept hours that run into another day.
  registro.tm_hour = hora + LocalHourOffset();
  registro.tm_min = minuto;
  registro.tm_sec = segundo;
  registro.tm_isdst = 1;
  time = Sistema().MakeLocalTime(registro);
}

// "\101B" becomes "AB", since 64 * 1 + 8 * 0 + 1 is 65. `out` is cleared first, so it must not be
// the string that `text` views.
bool DecodeOctalEscapes(wview text, wstr& out) {
  out.clear();
  auto octal = [](wchar c) { return c >= '0' && c <= '7'; };
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '\\') {
      out.push_back(text[i++]);
      continue;
    }
    // The length test comes first, so that the three digit tests stay inside the text.
    if (i + 3 >= text.size() || !octal(text[i + 1]) || !octal(text[i + 2]) ||
        !octal(text[i + 3]))
      return false;
    out.push_back(static_cast<wchar>(64 * (text[i + 1] - '0') + 8 * (text[i + 2] - '0') +
                                     (text[i + 3] - '0')));
    i += 4;
  }
  return true;
}

// Compares only as many positions as the shorter side has: two expected characters against four
// bytes check the first two. A character above 255 equals no byte, because the comparison is made
// in 32 bits.
bool BytesMatchPrefix(const std::vector<uint8_t>& bytes, wview expected) {
  size_t n = std::min(bytes.size(), expected.size());
  for (size_t i = 0; i < n; ++i)
    if (bytes[i] != static_cast<uint32_t>(expected[i])) return false;
  return true;
}

bool BytesMatchMasked(const std::vector<uint8_t>& bytes, wview mask, wview expected) {
  size_t n = std::min(bytes.size(), expected.size());
  for (size_t i = 0; i < n; ++i) {
    // Past the end of a short mask the bytes are compared unmasked.
    uint32_t m = i < mask.size() ? static_cast<uint32_t>(mask[i]) : 0xFFu;
    // Only the byte is masked, not the expected character. With mask 0x0F, byte 0x35 matches an
    // expected 0x05 but not an expected 0x35.
    if ((bytes[i] & m) != static_cast<uint32_t>(expected[i])) return false;
  }
  return true;
}

}  // namespace tessaly
