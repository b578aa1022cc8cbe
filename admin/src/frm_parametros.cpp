/*
 * Builds the dialog that edits the company data, the concepts for automatic charges, the amounts
 * and a few other settings, each known by a parameter code. Two tables drive it: one lays out the
 * controls, the other says which codes are loaded and saved and how their values are typed, so the
 * two have to agree on the codes. The constructor makes the controls and then registers their
 * readers for the save. Opening the dialog fills the controls from the server's listing and then
 * fixes the starting values. Saving writes the parameters, rebuilds the ones in memory and closes,
 * but a failed write leaves the dialog open.
 */
#include "admin/frm_parametros.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "zentavo/contexto.h"
#include "zentavo/parametros.h"
#include "zentavo/seguridad.h"

namespace admin {

namespace {

using C = Clase;

// The constructor picks the groups by position, 0, 2 and 3 for the left column and 1 for the
// right, so a group inserted or moved here changes what each column shows. A row needs its code in
// kEscrituras as well, or its control is shown but neither filled by init() nor saved.
std::vector<Grupo> controles() {
    return {
        {QStringLiteral("Datos Generales "),
         {{QStringLiteral("R.U.C."), C::Digitos, QStringLiteral("gen01"), 11},
          {QStringLiteral("Razón Social"), C::Texto, QStringLiteral("gen02")},
          {QStringLiteral("Dir. Principal"), C::Texto, QStringLiteral("gen03")},
          {QStringLiteral("Dir. Secundaria"), C::Texto, QStringLiteral("gen04")},
          {QStringLiteral("D.N.I"), C::Digitos, QStringLiteral("gen06"), 8},
          {QStringLiteral("Nombres y Apellidos"), C::Texto, QStringLiteral("gen07")},
          {QStringLiteral("Asiento Cargo"), C::Texto, QStringLiteral("gen08")},
          {QStringLiteral("Partida de Inscripción en Registros Públicos"), C::Texto, QStringLiteral("gen09"), 10},
          {QStringLiteral("Cargo del Repres. Legal"), C::Texto, QStringLiteral("gen05")}}},
        {QStringLiteral("Configuración de Conceptos Procesos Automatizados"),
         {{QStringLiteral("Inscirpción de Socio"), C::Ingreso, QStringLiteral("cja01")},
          {QStringLiteral("Asignación de Puesto"), C::Ingreso, QStringLiteral("cja02")},
          {QStringLiteral("Cobro de Alquiler"), C::Ingreso, QStringLiteral("cja04")},
          {QStringLiteral("Cobro de Garantía"), C::Ingreso, QStringLiteral("cja03")},
          {QStringLiteral("Cons.Eléctrico (KWs)"), C::Ingreso, QStringLiteral("cja05")},
          {QStringLiteral("Cons. Agua (MT3)"), C::Ingreso, QStringLiteral("cja06")},
          {QStringLiteral("Tarifa Fijo Eléctrico"), C::Ingreso, QStringLiteral("cja10")},
          {QStringLiteral("Tarifa Fijo Agua"), C::Ingreso, QStringLiteral("cja11")},
          {QStringLiteral("Pen. Resol. Contrato"), C::Ingreso, QStringLiteral("cja08")},
          {QStringLiteral("Aportación de Socio"), C::Ingreso, QStringLiteral("cja09")},
          {QStringLiteral("Mantenimiento Socio"), C::Ingreso, QStringLiteral("cja12")},
          {QStringLiteral("Asistencia "), C::Ingreso, QStringLiteral("cja13")},
          {QStringLiteral("Alquiler de Mesas"), C::Ingreso, QStringLiteral("cja14")},
          {QStringLiteral("Conexión de Cable"), C::Ingreso, QStringLiteral("cja15")},
          {QStringLiteral("Multas de Asamblea"), C::Ingreso, QStringLiteral("cja17")},
          {QStringLiteral("Devolc. Garantía"), C::Egreso, QStringLiteral("cja23")}}},
        {QStringLiteral("Configuración Montos"),
         {{QStringLiteral("Monto Minimo a Cobrar"), C::Numero, QStringLiteral("cja16")},
          {QStringLiteral("Monto de Pago Maximo sin Comprobante "), C::Numero, QStringLiteral("cja21")},
          {QStringLiteral("Valor Porcentual del I.G.V."), C::Numero, QStringLiteral("set05")},
          {QStringLiteral("Porcentual de Recargo Pago a Destiempo"), C::Contador, QStringLiteral("cja32"), 1, 9},
          {QStringLiteral("Factor Maximo de Puestos"), C::Contador, QStringLiteral("gen10"), 1, 9},
          {QStringLiteral("MT3 a Asignar por Medidor de Agua No Funcional"), C::Entero, QStringLiteral("cja19")}}},
        {QStringLiteral("Otras Configuraciones"),
         {{QStringLiteral("Devolución Ahorros"), C::Egreso, QStringLiteral("cja25")},
          {QStringLiteral("Trampa Grasa T01"), C::Ingreso, QStringLiteral("cja30")},
          {QStringLiteral("Trampa Grasa T02"), C::Ingreso, QStringLiteral("cja33")},
          {QStringLiteral("Pago a Destiempo"), C::Ingreso, QStringLiteral("cja31")}}},
    };
}

// The writes in order: code, name in the status line, decimals of a number (-1: a text).
struct Escribe {
    // Plain ASCII, since it is decoded with fromLatin1(); the name beside it carries accents and
    // goes through fromUtf8().
    const char* codigo;
    const char* nombre;
    // Works in both directions: init() turns it into the type letter, N from 0 up and C for -1,
    // and the constructor passes it to numero_en() for the value to save.
    int decimales;
};
// The save follows this order and not the screen's: gen05 is the last row of its group on screen
// but is registered here before gen08.
const Escribe kEscrituras[] = {
    {"gen01", "R.U.C. de la Cooperativa", -1},
    {"gen02", "Razón Social", -1},
    {"gen03", "Dirección Principal", -1},
    {"gen04", "Dirección Secundaria", -1},
    {"gen06", "D.N.I. Representante Legal", -1},
    {"gen07", "Nombres y Apellidos de Representante Legal", -1},
    {"gen05", "Cargo del Representante Legal", -1},
    {"gen08", "Asiento en RRPP del Cargo", -1},
    {"gen09", "Partida de RRPP", -1},
    {"cja01", "Inscripción de Socio", -1},
    {"cja02", "Asignación de Puesto", -1},
    {"cja03", "Cobro de Garantía", -1},
    {"cja04", "Cobro de Alquiler", -1},
    {"cja05", "Consumo Eléctrico", -1},
    {"cja06", "Consumo de Agua", -1},
    {"cja08", "Cobro de Penalidades", -1},
    {"cja09", "Cobro de Aportación", -1},
    {"cja10", "Tarifa Fija Eléctrica", -1},
    {"cja11", "Tarifa Fija Agua", -1},
    {"cja12", "Mantenimiento (Socio)", -1},
    {"cja13", "Asistencia Social", -1},
    {"cja14", "Tarifa Alquiler de Mesa", -1},
    {"cja15", "Conexión de Cable", -1},
    {"cja17", "Multas de Asamblea", -1},
    {"cja23", "Devolución de Garantía", -1},
    {"cja16", "Monto Mínimo de Cobro", 6},
    {"cja21", "Monto Máximo de pago sin comprobante", 6},
    {"set05", "Valor Porcentual del I.G.V.", 2},
    {"gen10", "Factor de Puestos ", 0},
    {"cja19", "MT3 por Medidor de Agua no Funcional ", 0},
    {"cja25", "Concepto de Devolución de Ahorro", -1},
    {"cja30", "Trampa de Grasa Tarifa 01", -1},
    {"cja33", "Trampa de Grasa Tarifa 02", -1},
    {"cja31", "Concepto de Recargo por pago a destiempo", -1},
    {"cja32", "Porcentaje de Recargo por pago a destiempo", 2},
};

}  // namespace

// The controls must exist before the loop at the end asks form_ for their readers, so the columns
// are built first.
frm_parametros::frm_parametros(QWidget* padre) : frm_editor_parametros(padre) {
    setObjectName(QStringLiteral("frm_parametros"));
    setWindowTitle(QStringLiteral("Configuración de Parametros del Sistema"));
    setModal(false);

    // Two columns: the company data, amounts and other settings beside the concepts.
    const std::vector<Grupo> grupos = controles();
    auto* hoja = new QWidget(this);
    auto* h = new QHBoxLayout(hoja);
    h->setContentsMargins(0, 0, 0, 0);
    // Both calls build into the same form_, so a code is found later whichever column holds it.
    // The equal stretch shares the width between the two.
    h->addWidget(form_.construir({grupos[0], grupos[2], grupos[3]}, hoja), 1);
    h->addWidget(form_.construir({grupos[1]}, hoja), 1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(hoja, 1);
    v->addWidget(crear_boton(QStringLiteral("&Actualizar Parametros")), 0, Qt::AlignHCenter);

    for (const Escribe& e : kEscrituras) {
        const QString codigo = QString::fromLatin1(e.codigo);
        std::function<zv::Valor()> leer = form_.control(codigo).leer;
        // The lambda keeps its own copy of the plain reader before the variable is replaced, so it
        // does not call itself. Zero counts as a number here: gen10, with 0 decimals, is wrapped,
        // while gen01, with -1, is saved as its control gives it.
        if (e.decimales >= 0) leer = [leer, d = e.decimales] { return numero_en(leer(), d); };
        escritura_.agregar(codigo, leer, QString::fromUtf8(e.nombre));
    }
}

// Returns false when the listing can't be read, before any control or starting value has been
// touched.
bool frm_parametros::init(const ui::Argumentos&) {
    // Fresh from the server, not this workstation's object.
    const auto filas = datos::Seguridad().parametros_listado();
    if (!filas) return false;
    for (const Escribe& e : kEscrituras) {
        const QString codigo = QString::fromLatin1(e.codigo);
        // Codes match without regard to case or outer spaces, so a row holding "CJA16 " is found
        // for cja16.
        const int fila = filas->localizar([&codigo](const zv::Cursor& c, int f) {
            return c.valor(f, QStringLiteral("id_parametro")).texto().trimmed().compare(codigo, Qt::CaseInsensitive) == 0;
        });
        // A code without a row gives a negative index, which must not reach valor(). Its control
        // still gets an empty text, typed like the others, so nothing from an earlier load stays
        // in it.
        const QString texto = fila < 0 ? QString() : filas->valor(fila, QStringLiteral("valor_parametro")).texto();
        form_.control(codigo).poner(procedimientos::Parametros::tipar(texto, e.decimales >= 0 ? QStringLiteral("N")
                                                                                            : QStringLiteral("C")));
    }
    // Comes after the loop, so the starting values are the ones just loaded and not what the
    // controls held before.
    escritura_.fijar_iniciales();
    return true;
}

bool frm_parametros::grabar() {
    zv::ServicioAvisos* avisos = zv::ctx().avisos.get();
    // The notice service may be absent; the progress texts are then dropped and the save goes on.
    auto aviso = [avisos](const QString& t) {
        if (avisos) avisos->aviso_pasajero(t);
    };
    aviso(QStringLiteral("Actualizando Parametros del Sistema"));
    // The callback receives the field being handled and shows its nombre, which is why the
    // constructor gives agregar() a name for each code.
    const bool bien = escritura_.grabar(
        [&](const Campo& c) { aviso(QStringLiteral("Actualizando Parametros del Sistema: ") + c.nombre); });
    // A failed write: the gateway's message only.
    if (!bien) return false;
    aviso(QStringLiteral("Actualizando los Valores de los Parametros del Sistema"));
    // Reached only when the save has succeeded, so a failed write does not rebuild the parameters.
    recrear_parametros();
    zv::mensajes().aviso(QStringLiteral("Parametros del Sistema Actualizados"));
    cerrar();
    return true;
}

}  // namespace admin
