#pragma once
// The one service behind the file-open and folder dialogs, like the message service: screens ask
// it, the program answers with Qt's dialogs, tests install DialogosGuion, which records each
// request and answers from a queue (a cancelled dialog is the empty path).
#include <QString>
#include <deque>
#include <memory>
#include <vector>

namespace ui {

struct PedidoDialogo {
    bool carpeta = false;  // a folder dialog; otherwise a file to open
    QString extension;     // files only: the extension without the point shown; empty: any file
    QString texto;         // the prompt ("Seleccione Carpeta", "Base Datos ")
    QString titulo;        // the window title
    QString boton;         // the caption of the open button; empty: the dialog's own
    QString inicio;        // where the dialog starts; empty: the working folder
};

class ServicioDialogos {
public:
    virtual ~ServicioDialogos() = default;
    // The full path chosen, or empty when the dialog was cancelled.
    virtual QString pedir(const PedidoDialogo& pedido) = 0;
};

// The file-open dialog filtered to one extension (case-blind; empty: any file).
QString pedir_archivo(const QString& extension, const QString& texto = QString(), const QString& titulo = QString(),
                      const QString& boton = QString());
// The folder dialog.
QString pedir_carpeta(const QString& texto = QString(), const QString& titulo = QString(),
                      const QString& inicio = QString());

// For tests: every request is recorded; answers come from the queue, then the empty path.
class DialogosGuion : public ServicioDialogos {
public:
    QString pedir(const PedidoDialogo& pedido) override;
    void responder(const QString& ruta) { respuestas_.push_back(ruta); }
    const std::vector<PedidoDialogo>& pedidos() const { return pedidos_; }
    void limpiar() {
        pedidos_.clear();
        respuestas_.clear();
    }

private:
    std::vector<PedidoDialogo> pedidos_;
    std::deque<QString> respuestas_;
};

// Installs the service (nullptr gives Qt's dialogs back); returns the previous one. Without a
// screen (the offscreen platform) Qt's service opens nothing and answers the empty path.
std::shared_ptr<ServicioDialogos> instalar_dialogos(std::shared_ptr<ServicioDialogos> servicio);

}  // namespace ui
