#pragma once
// Document templates (.docx) filled without a word processor: placeholders and bookmarks get
// their text inside the template's own runs, so fonts, styles, letterhead and page set-up stay;
// text can be appended at the end as the contract writers do. Only the document's XML parts are
// rewritten inside the package (libzip + libxml2).
//
//     auto ruta = plantillas::copiar("PltContrato.docx", "Ct");   // "La plantilla no existe"
//     documentos::Docx doc;
//     doc.abrir(*ruta);
//     doc.reemplazar("{{ARRENDATARIO}}", nombre);   // also when the word processor split it in runs
//     doc.agregar_texto("CONTRATO DE ARRENDAMIENTO\r\r", {.negrita = false, .tamano = 10});
//     doc.guardar();
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace documentos {

struct FormatoTexto {
    std::optional<bool> negrita{};
    std::optional<bool> cursiva{};
    std::optional<double> tamano{};  // points
};

class Docx {
public:
    Docx();
    ~Docx();
    Docx(const Docx&) = delete;
    Docx& operator=(const Docx&) = delete;

    bool abrir(const QString& ruta);
    const QString& error() const;

    // Replaces every occurrence of the placeholder text in the body, headers, footers and notes,
    // also when it is split across runs; the text takes the formatting of the run where the
    // placeholder begins. A line break in the text becomes a line break in the document.
    // Returns how many were replaced.
    int reemplazar(const QString& marcador, const QString& texto);
    // Each key as "{{key}}".
    int rellenar(const QHash<QString, QString>& valores);
    // Puts the text inside a bookmark, replacing what it held. False when there is no such bookmark.
    bool marcador(const QString& nombre, const QString& texto);
    // Appends text at the end of the body: "\r" (or "\n") ends a paragraph; the first fragment goes
    // on in the paragraph the last call left open.
    void agregar_texto(const QString& texto, const FormatoTexto& f = {});
    // The body's text, one paragraph a line.
    QString texto() const;

    bool guardar();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A new document (templates and fixtures): paragraphs of runs, and an optional page header.
struct Corrida {
    QString texto;
    bool negrita = false;
    bool cursiva = false;
};
using Parrafo = std::vector<Corrida>;
bool crear_docx(const QString& ruta, const std::vector<Parrafo>& cuerpo, const std::vector<Parrafo>& encabezado = {},
                QString* error = nullptr);

}  // namespace documentos
