#pragma once
// What the list prints' tests share: the layouts and formats the print dialog was opened with,
// the menu rebuilds counted (the dialog's own close step rebuilds once; the print protocol once
// more), and the exports fixture for the prints that also write a spreadsheet.
#include "reportes_prueba.h"
#include "zentavo/contexto.h"

namespace reports::prueba {

template <class Base>
class ConReconstrucciones : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        reconstrucciones = 0;
        zv::ctx().reconstruir_menu = [this] { ++reconstrucciones; };
    }
    // "layout/format" of every print dialog opened.
    QStringList dialogos() const {
        QStringList r;
        for (const auto& a : this->guion->aperturas())
            if (a.pantalla == QLatin1String("frm_imprimir_reporte"))
                r << a.argumentos.at(0).texto() + u'/' + a.argumentos.at(1).texto();
        return r;
    }
    // Answers the dialog for `reporte` to the PDF printer.
    void al_pdf(const QString& reporte) { this->responder_dialogo(reporte + QStringLiteral("|PDF|  1|0")); }
    void limpiar() {
        this->guion->limpiar();
        this->captura->trabajos.clear();
        this->msg().limpiar();
        reconstrucciones = 0;
    }
    // Runs SQL of a suite's fixture.
    static void sembrar_sql(std::initializer_list<const char*> sentencias) {
        conexion::Ambito a;
        for (const char* s : sentencias)
            if (gestor_bd::ejecutar_sentencia(a.cn(), QString::fromUtf8(s)) < 0) ADD_FAILURE() << s;
    }
    int reconstrucciones = 0;
};

using BaseListas = ConReconstrucciones<BaseReportes>;
using BaseListasExportes = ConReconstrucciones<BaseExportes>;

// Each text is found after the one before it.
inline ::testing::AssertionResult en_orden(const QString& texto, const QStringList& partes) {
    qsizetype previo = -1;
    for (const QString& p : partes) {
        const qsizetype i = texto.indexOf(p, previo + 1);
        if (i < 0) return ::testing::AssertionFailure() << p.toStdString() << " falta o fuera de orden en:\n" << texto.toStdString();
        previo = i;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace reports::prueba
