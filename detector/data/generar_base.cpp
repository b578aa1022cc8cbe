// Build step: compresses the product database XML into a C++ source.
//
//   generar_base productos.xml salida.cpp
//
// The payload is the layout the library inflates: compressed length A (the
// whole payload, header included), plain length P, then the zlib stream. It is
// written as a table of pieces of at most 10000 bytes, each a 4-byte length and
// its bytes. The root element's FORMAT and VERSION attributes become the
// embedded database's format and version.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kPieza = 10000;

void PonerU32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// FORMAT and VERSION of the first element that is not the declaration.
bool LeerVersion(const std::string& xml, unsigned& formato, unsigned& version) {
  std::smatch raiz;
  if (!std::regex_search(xml, raiz, std::regex(R"(<[A-Za-z_][^>]*>)"))) return false;
  std::string tag = raiz.str();
  std::smatch f, v;
  if (!std::regex_search(tag, f, std::regex(R"(\bFORMAT="([0-9]+)\")")) ||
      !std::regex_search(tag, v, std::regex(R"(\bVERSION="([0-9]+)\")")))
    return false;
  formato = static_cast<unsigned>(std::stoul(f[1].str()));
  version = static_cast<unsigned>(std::stoul(v[1].str()));
  return formato <= 0xFFFF && version <= 0xFFFF;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "uso: generar_base entrada.xml salida.cpp\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": no se puede leer\n";
    return 1;
  }
  std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  unsigned formato = 0, version = 0;
  if (!LeerVersion(xml, formato, version)) {
    std::cerr << argv[1] << ": el elemento raíz no tiene FORMAT y VERSION numéricos\n";
    return 1;
  }

  uLongf comprimido = compressBound(xml.size());
  std::vector<uint8_t> carga(8 + comprimido);
  if (compress2(carga.data() + 8, &comprimido, reinterpret_cast<const Bytef*>(xml.data()),
                xml.size(), Z_BEST_COMPRESSION) != Z_OK) {
    std::cerr << "zlib: no se pudo comprimir\n";
    return 1;
  }
  carga.resize(8 + comprimido);
  PonerU32(carga, 0, static_cast<uint32_t>(carga.size()));
  PonerU32(carga, 4, static_cast<uint32_t>(xml.size()));

  std::ostringstream out;
  out << "// Generated from " << "productos.xml" << " by generar_base; do not edit.\n"
      << "#include \"basedatos/embebida.h\"\n\nnamespace tessaly {\nnamespace {\n";
  size_t piezas = 0;
  for (size_t at = 0; at < carga.size(); at += kPieza, ++piezas) {
    size_t n = std::min(kPieza, carga.size() - at);
    out << "const uint8_t pieza" << piezas << "[] = {";
    for (int i = 0; i < 4; ++i) out << unsigned((n >> (8 * i)) & 0xFF) << ",";
    for (size_t i = 0; i < n; ++i) {
      if (i % 24 == 0) out << "\n";
      out << unsigned(carga[at + i]) << ",";
    }
    out << "};\n";
  }
  out << "const uint8_t* const tabla[] = {";
  for (size_t i = 0; i < piezas; ++i) out << "pieza" << i << ",";
  out << "};\n}  // namespace\n\n"
      << "const EmbeddedDatabase& EmbeddedDatabaseImage() {\n"
      << "  static const EmbeddedDatabase imagen{tabla, " << piezas << ", " << formato << ", "
      << version << "};\n  return imagen;\n}\n\n}  // namespace tessaly\n";

  std::ofstream o(argv[2], std::ios::binary);
  o << out.str();
  if (!o) {
    std::cerr << argv[2] << ": no se puede escribir\n";
    return 1;
  }
  return 0;
}
