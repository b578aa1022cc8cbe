#pragma once
// The report engine: our own declarative layouts (Reportes/<name>.zrl, described in
// platform/formato_zrl.md) rendered over a Cursor and named values, to the preview window, to a
// printer chosen by name, or to a PDF file.
//
//     reportes::Globales g;
//     g.set("pctitulo", "LISTA DE CARGO");
//     g.set("oasm", registro_asamblea);                 // read as @oasm.Desc_Tipo
//     const QString r = abrir_dialogo_impresion("RptListaCargo", "C");   // ui: frm_imprimir_reporte
//     reportes::imprimir_segun_respuesta(r, cursor, g);  // preview or n copies to the printer
//
// The engine keeps the program's current printer: a print sets it by name and it stays until
// another print changes it, so the next print dialog proposes it (impresora_actual()).
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "zentavo/cursor.h"
#include "zentavo/registro.h"
#include "zentavo/valor.h"

class QPagedPaintDevice;
class QPrinter;

namespace reportes {

// Named values a layout reads besides its cursor: plain values (@pctitulo) and record objects
// whose properties are read by name (@oasm.Desc_Tipo). Names are case-blind.
class Globales {
public:
    void set(const QString& nombre, const zv::Valor& v);
    void set(const QString& nombre, const zv::Registro& r);
    // "pctitulo" or "oasm.Desc_Tipo"; nullopt when nothing of that name was given.
    std::optional<zv::Valor> buscar(const QString& nombre) const;

private:
    QHash<QString, zv::Valor> valores_;
    QHash<QString, zv::Registro> objetos_;
};

struct Diseno;  // a parsed layout

// A layout read and checked once; reused for every copy.
class Reporte {
public:
    Reporte();
    ~Reporte();
    Reporte(Reporte&&) noexcept;
    Reporte& operator=(Reporte&&) noexcept;

    // Reportes/<nombre>.zrl in the program's folder (case-blind). False with error() set.
    bool cargar(const QString& nombre);
    bool cargar_archivo(const QString& ruta);
    bool cargar_texto(const QByteArray& xml);
    const QString& error() const { return error_; }
    QString nombre() const;
    // The result set the layout was written for ("qRptLista"); informative only.
    QString cursor() const;
    // The columns the layout reads that the cursor lacks (they would print blank): for tests of
    // a report method against its layout.
    QStringList columnas_faltantes(const zv::Cursor& datos) const;

    // Lays the pages out and paints them on a device that has been set to the layout's page.
    // Returns the number of pages painted (0 on failure).
    int pintar(QPagedPaintDevice& dispositivo, const zv::Cursor& datos, const Globales& g) const;
    // The page size and margins the layout asks for, applied to a printer or PDF writer.
    void preparar(QPagedPaintDevice& dispositivo) const;

    // Renders straight to a PDF file.
    bool a_pdf(const QString& ruta, const zv::Cursor& datos, const Globales& g) const;

private:
    std::unique_ptr<Diseno> d_;
    QString error_;
};

// Where print jobs go. The program uses the system's printers and Qt's preview window; tests
// install one that writes every job to a PDF file and records printer and copies.
class ServicioImpresion {
public:
    virtual ~ServicioImpresion() = default;
    virtual QStringList impresoras() const = 0;
    // One job to the named printer (the name as the system knows it). False when it can't print.
    virtual bool imprimir(const Reporte& r, const QString& impresora, const zv::Cursor& datos, const Globales& g) = 0;
    // The preview window, modal; the user may print from it.
    virtual bool vista_previa(const Reporte& r, const QString& impresora, const zv::Cursor& datos,
                              const Globales& g) = 0;
    // Bytes straight to the printer, past its driver (a dot-matrix printer's own commands).
    virtual bool enviar_crudo(const QString& impresora, const QByteArray& datos) = 0;
};

// The system's printers (CUPS through Qt) and QPrintPreviewDialog.
class ImpresionSistema : public ServicioImpresion {
public:
    QStringList impresoras() const override;
    bool imprimir(const Reporte& r, const QString& impresora, const zv::Cursor& datos, const Globales& g) override;
    bool vista_previa(const Reporte& r, const QString& impresora, const zv::Cursor& datos, const Globales& g) override;
    // Through the spooler as a raw job (lp -o raw), started without a shell.
    bool enviar_crudo(const QString& impresora, const QByteArray& datos) override;

    // Without a screen (QT_QPA_PLATFORM=offscreen) these refuse with a message instead of
    // waiting for a user or printing for real: tests install ImpresionCaptura.

protected:
    // Shows the dialog; tests override it to look at the preview without waiting for a user.
    // False when it can't be shown.
    virtual bool mostrar(class QPrintPreviewDialog& dialogo);
};

// For tests: every job, printed or previewed, is rendered to a PDF file of its own in a folder
// and recorded with its printer, so a test sees the copies and where they went.
class ImpresionCaptura : public ServicioImpresion {
public:
    struct Trabajo {
        QString reporte;
        QString impresora;
        bool vista_previa = false;
        QString pdf;
        int paginas = 0;
        QByteArray crudo;  // a raw job's bytes (no PDF then)
    };
    explicit ImpresionCaptura(QString carpeta, QStringList impresoras = {QStringLiteral("PDF")});
    QStringList impresoras() const override { return impresoras_; }
    bool imprimir(const Reporte& r, const QString& impresora, const zv::Cursor& datos, const Globales& g) override;
    bool vista_previa(const Reporte& r, const QString& impresora, const zv::Cursor& datos, const Globales& g) override;
    bool enviar_crudo(const QString& impresora, const QByteArray& datos) override;
    std::vector<Trabajo> trabajos;

private:
    bool trabajo(const Reporte& r, const QString& impresora, bool vista, const zv::Cursor& datos, const Globales& g);
    QString carpeta_;
    QStringList impresoras_;
};

ServicioImpresion& servicio_impresion();
// Replaces the process's print service (start-up, tests); returns the previous one.
std::shared_ptr<ServicioImpresion> instalar_servicio_impresion(std::shared_ptr<ServicioImpresion> s);

// The program's current printer: empty until a print chooses one (the system's default then).
QString impresora_actual();
void set_impresora_actual(const QString& nombre);
// Where the current printer is kept, when another part keeps it too (the program wires the print
// dialog's, ui::impresora_actual / ui::set_impresora_actual, so both read one value). Empty
// functions restore the engine's own.
void enlazar_impresora_actual(std::function<QString()> leer, std::function<void(const QString&)> fijar);

// How a value shows under a layout's format: "" (as it shows by itself), "monto" (1,234.50),
// "numero" / "numero:N" (N places), "miles:N", "entero", "ceros:N" (zero-padded), "fecha"
// (dd/mm/yyyy, blank for the empty date), "fechahora", "hora", "fecha_larga", "letras" (amount in
// words), "letras_simple" (the words alone), "mayusculas", "minusculas", "recortar".
QString formatear(const zv::Valor& v, const QString& formato);
bool formato_valido(const QString& formato);

// The print dialog's answer "layout|printer|  n|p", or "X".
struct Respuesta {
    QString reporte;
    QString impresora;
    int copias = 1;
    bool vista_previa = false;
};
// nullopt for "X" and for anything that is not a complete answer.
std::optional<Respuesta> leer_respuesta(const QString& texto);

// The print protocol: for an answer, makes its printer the current one and runs its layout once
// into the preview, or once per copy to the printer. "X" prints nothing and leaves the current
// printer; so does a preview whose answer names no printer (a workstation without printers). A layout that can't be read shows why. Returns true when something was printed.
bool imprimir_segun_respuesta(const QString& respuesta, const zv::Cursor& datos, const Globales& g = {});
bool imprimir(const Respuesta& r, const zv::Cursor& datos, const Globales& g = {});
// Raw bytes to the current printer; the dot-matrix initialisation is
// "\x1b@" "\x1bk\x01" "\x1bP" "\x1bx\x01" (reset, typeface 1, 10 cpi, near-letter quality).
bool enviar_crudo(const QByteArray& datos);

// A direct preview without the dialog (the layouts the system previews straight away).
bool vista_previa(const QString& reporte, const zv::Cursor& datos, const Globales& g = {});

}  // namespace reportes
