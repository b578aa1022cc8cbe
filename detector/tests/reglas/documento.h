// Test helpers: an XML fragment loaded into a document, and its elements.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reglas/regla_archivo.h"
#include "sistema/system_api.h"
#include "xml/xml.h"

namespace tessaly::prueba {

class Documento {
 public:
  explicit Documento(std::string texto) : texto_(std::move(texto)) {
    doc_ = XmlCreateDocument(false);
    cargado_ = XmlLoadFromMemory(doc_, texto_.c_str(), static_cast<int64_t>(texto_.size()), 500) == 0;
  }
  ~Documento() { XmlCloseDocument(doc_); }
  Documento(const Documento&) = delete;
  Documento& operator=(const Documento&) = delete;

  bool cargado() const { return cargado_; }
  _XML_DOCUMENT* doc() { return doc_; }
  _XML_NODE* raiz() { return XmlRootElement(doc_); }
  // The child elements of the root, in order.
  std::vector<_XML_NODE*> Hijos() {
    std::vector<_XML_NODE*> v;
    uintptr_t cursor = 0;
    while (_XML_NODE* e = XmlNextChildElement(raiz(), cursor)) v.push_back(e);
    return v;
  }

 private:
  std::string texto_;
  _XML_DOCUMENT* doc_;
  bool cargado_;
};

// Installs a simulated machine for one test and forgets the root folders the
// library read from the machine before.
class Instalada {
 public:
  explicit Instalada(SystemApi& m) : previo_(InstalarSistema(&m)) { ForgetRootFolders(); }
  ~Instalada() {
    InstalarSistema(previo_);
    ForgetRootFolders();
  }
  Instalada(const Instalada&) = delete;
  Instalada& operator=(const Instalada&) = delete;

 private:
  SystemApi* previo_;
};

}  // namespace tessaly::prueba
