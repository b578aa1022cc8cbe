/*
 * Three dialogs that each edit a part of the system parameters: the company data with its place
 * names, the office holders with the legal representative, and the concepts for automatic charges.
 * They share one path: build the controls, register the codes in an explicit save order, load the
 * current parameters and fix them as starting values. Saving checks the fields, writes them,
 * rebuilds the parameters and closes, and a failed write leaves the dialog open. The first two
 * refuse to save at the first empty field, while the third warns and carries on. In the first one
 * the place names are looked up from a code and not typed.
 */
#include "admin/frm_parametros_parciales.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "members/ctrs_personas.h"
#include "zentavo/conexion.h"
#include "zentavo/contexto.h"
#include "zentavo/gestor_bd.h"

namespace admin {

namespace {

using C = Clase;

// Adds the codes to the save in this order, each read from its control as the control gives it.
void escribir_en_orden(Escritura& e, const Formulario& f, std::initializer_list<const char*> codigos) {
    // Looks each code up in the form, so the controls must have been built before this is called.
    for (const char* c : codigos) {
        const QString codigo = QString::fromLatin1(c);
        e.agregar(codigo, f.control(codigo).leer);
    }
}

void llenar_desde_parametros(const Formulario& f, const Escritura& e) {
    // Goes through the registered fields and not the controls, so a control whose code was never
    // given to the save is left unfilled.
    for (const Campo& c : e.campos()) f.control(c.codigo).poner(parametro(c.codigo));
}

// A check that failed: its message, the focus on its control.
bool rechazar(const QString& texto, QWidget* control) {
    // The result is false in every case, so that grabar() can return this call directly. Without a
    // control only the message is shown.
    zv::mensajes().aviso(texto);
    if (control) control->setFocus();
    return false;
}

QString texto_de(const Formulario& f, const char* codigo) {
    // Uses the same reader that escribir_en_orden() registers, so a check sees the value that the
    // save would take.
    return f.control(QString::fromLatin1(codigo)).leer().texto();
}

// Gives the screen its outer layout: the sheet takes the spare height and the button stays centred
// below it. The layout belongs to the screen, so callers may ignore the result.
QVBoxLayout* con_boton(QWidget* pantalla, QWidget* hoja, ui::btn* boton) {
    auto* v = new QVBoxLayout(pantalla);
    v->addWidget(hoja, 1);
    v->addWidget(boton, 0, Qt::AlignHCenter);
    return v;
}

}  // namespace

// ---------------------------------------------------------------- frm_pargenerales

frm_pargenerales::frm_pargenerales(QWidget* padre) : frm_editor_parametros(padre) {
    setObjectName(QStringLiteral("frm_pargenerales"));
    setWindowTitle(QStringLiteral("Parametros Datos Genearles"));
    setModal(false);
    QWidget* hoja = form_.construir(
        {{QString(),
          {{QStringLiteral("R.U.C. Empresa"), C::Texto, QStringLiteral("gen01"), 11},
           {QStringLiteral("Razón Social"), C::Texto, QStringLiteral("gen02"), 90},
           {QStringLiteral("Nombre Comercial"), C::Texto, QStringLiteral("gen12"), 90},
           {QStringLiteral("Dirección Principal"), C::Texto, QStringLiteral("gen03"), 240},
           {QStringLiteral("Dirección Secundaria"), C::Texto, QStringLiteral("gen04"), 240},
           {QStringLiteral("Partida Asiento en Registros Públicos"), C::Texto, QStringLiteral("gen09"), 20},
           {QStringLiteral("Ubigeo"), C::Salida, QStringLiteral("gen13"), 6},
           {QStringLiteral("Departamento"), C::Lectura, QStringLiteral("gen14")},
           {QStringLiteral("Provincia"), C::Lectura, QStringLiteral("gen15")},
           {QStringLiteral("Distrito"), C::Lectura, QStringLiteral("gen16")}}}},
        this);
    // The cast is unchecked and relies on the control class that the table gives gen13. If that
    // row changes class, this line has to change with it.
    auto* ubigeo = static_cast<members::txtvalida*>(caja(QStringLiteral("gen13")));
    // Answers true even when the code is unknown. The names are then left empty, and grabar() is
    // what refuses the save, because it finds gen14 to gen16 without text.
    ubigeo->validar = [this] {
        resolver_ubigeo();
        return true;
    };
    con_boton(this, hoja, crear_boton(QStringLiteral("&Actualizar")));
    // The save order differs from the screen's: gen09 goes last, after the place code and its
    // three names.
    escribir_en_orden(escritura_, form_,
                      {"gen01", "gen02", "gen12", "gen03", "gen04", "gen13", "gen14", "gen15", "gen16", "gen09"});
}

// Another unchecked cast, valid just for codes whose widget is a text box. In this dialog that
// holds for the data boxes, the place code and the read-only names.
ui::txt* frm_pargenerales::caja(const QString& codigo) const {
    return static_cast<ui::txt*>(form_.control(codigo).widget);
}

bool frm_pargenerales::init(const ui::Argumentos&) {
    // gen14 to gen16 are left out on purpose: their boxes are filled by the lookup and not from
    // the stored parameters.
    for (const char* c : {"gen01", "gen02", "gen12", "gen03", "gen04", "gen09", "gen13"}) {
        const QString codigo = QString::fromLatin1(c);
        form_.control(codigo).poner(parametro(codigo));
    }
    // Must follow the loop, since it reads the place code from the gen13 box and not from the
    // parameter.
    resolver_ubigeo();
    escritura_.fijar_iniciales();
    // The names are never typed: what they held is what the table had, whatever the lookup shows.
    for (const char* c : {"gen14", "gen15", "gen16"}) {
        const QString codigo = QString::fromLatin1(c);
        // Replaces the starting value taken from the box a moment ago. If the stored name is empty
        // and the lookup shows one, the two differ, which would go unnoticed had the shown name
        // been kept as the start. The stored name is trimmed because the lookup trims too;
        // otherwise a trailing space alone would count as a difference.
        escritura_.fijar_inicial(codigo, zv::Valor(parametro(codigo).texto().trimmed()));
    }
    return true;
}

// Fills the three names from prefixes of the six-character code. For 150101 it looks for type DP
// with 15, PV with 1501 and DT with 150101. Whenever a name can't be obtained its box is emptied,
// so the names shown never belong to a code entered earlier.
void frm_pargenerales::resolver_ubigeo() {
    ui::txt* nombres[] = {caja(QStringLiteral("gen14")), caja(QStringLiteral("gen15")), caja(QStringLiteral("gen16"))};
    // Clears the boxes from position i to the last. It returns nothing, so the early exits can
    // write "return vaciar_desde(...)" in a void method.
    auto vaciar_desde = [&nombres](int i) {
        for (; i < 3; ++i) nombres[i]->clear();
    };
    const QString codigo = caja(QStringLiteral("gen13"))->text().trimmed();
    // Just the length is checked; six characters that match no row end up with empty names through
    // the queries below.
    if (codigo.size() != 6) return vaciar_desde(0);
    conexion::Ambito a;
    // Without a connection the names are emptied rather than left as they were.
    if (!a) return vaciar_desde(0);
    const struct {
        const char* tipo;
        int largo;
    } niveles[] = {{"DP", 2}, {"PV", 4}, {"DT", 6}};
    // Runs from the widest level to the narrowest, in the same order as nombres, because i indexes
    // both arrays.
    for (int i = 0; i < 3; ++i) {
        const auto c = gestor_bd::consultar(
            a.cn(), QStringLiteral("SELECT Descripcion FROM gen_ubigeo WHERE Tipo = ? AND Id_Ubigeo = ?"),
            {zv::Valor(QString::fromLatin1(niveles[i].tipo)), zv::Valor(codigo.left(niveles[i].largo))});
        // A failed read leaves no name of another code behind.
        if (!c) return vaciar_desde(i);
        // A read that works but finds no row blanks this level alone and goes on to the next,
        // unlike a failed read, which also blanks the ones after it and stops.
        nombres[i]->setText(c->vacio() ? QString() : c->valor(0, 0).texto().trimmed());
    }
}

bool frm_pargenerales::grabar() {
    const struct {
        const char* codigo;
        const char* mensaje;
        // Where the user can correct the problem. For gen14 to gen16 that is gen13, because those
        // names come from the place code.
        const char* foco;
    } pruebas[] = {
        {"gen01", "Ingrese Ruc", "gen01"},
        {"gen02", "Ingrese Razón Social", "gen02"},
        {"gen12", "Ingrese Nombre Comercial", "gen12"},
        {"gen03", "Ingrese Dirección Principal", "gen03"},
        {"gen04", "Ingrese Direccion Secundaria", "gen04"},
        {"gen13", "Ingrese Ubigeo", "gen13"},
        {"gen14", "Ingrese Ubigeo", "gen13"},
        {"gen15", "Ingrese Ubigeo", "gen13"},
        {"gen16", "Ingrese Ubigeo", "gen13"},
        {"gen09", "Ingrese Partida Asiento en Registros Públicos", "gen09"},
    };
    // Stops at the first empty field, so the table's order decides which message appears when
    // several are missing.
    for (const auto& p : pruebas) {
        if (texto_de(form_, p.codigo).isEmpty())
            return rechazar(QString::fromUtf8(p.mensaje), caja(QString::fromLatin1(p.foco)));
    }
    // On failure the dialog stays open with what was typed, and the parameters are not rebuilt.
    if (!escritura_.grabar()) return false;
    recrear_parametros();
    cerrar();
    return true;
}

// ---------------------------------------------------------------- frm_parcargos

frm_parcargos::frm_parcargos(QWidget* padre) : frm_editor_parametros(padre) {
    setObjectName(QStringLiteral("frm_parcargos"));
    setWindowTitle(QStringLiteral("Parametros de Cargos y Nombramientos"));
    QWidget* hoja = form_.construir(
        {{QString(),
          {{QStringLiteral("Presidente del Concejo Administrativo"), C::Persona, QStringLiteral("crd02")},
           {QStringLiteral("Presidente del Comite de Asistencia y Previsión Social"), C::Persona,
            QStringLiteral("crd03")}}},
         {QStringLiteral("Representante Legal"),
          {{QStringLiteral("Cargo"), C::Texto, QStringLiteral("gen05")},
           {QStringLiteral("Nombres y Apellidos"), C::Texto, QStringLiteral("gen07")},
           {QStringLiteral("D.N.I."), C::Texto, QStringLiteral("gen06"), 8},
           {QStringLiteral("Asiento  Nombramiento Registros Públicos"), C::Texto, QStringLiteral("gen08"), 25}}}},
        this);
    con_boton(this, hoja, crear_boton(QStringLiteral("&Actualizar")));
    // These codes serve the load as well: init() fills whatever is registered here. The order
    // again differs from the screen's, with gen06 ahead of gen07.
    escribir_en_orden(escritura_, form_, {"crd02", "crd03", "gen05", "gen06", "gen07", "gen08"});
}

bool frm_parcargos::init(const ui::Argumentos&) {
    llenar_desde_parametros(form_, escritura_);
    // Has to follow the fill, or the starting values would be those of the empty controls.
    escritura_.fijar_iniciales();
    return true;
}

bool frm_parcargos::grabar() {
    const struct {
        const char* codigo;
        const char* mensaje;
    } pruebas[] = {
        {"crd02", "Seleccione al Presidente del Concejo Administrativo"},
        {"crd03", "Seleccione al Presidente del Comite de Asistencia y Previsión Social"},
        {"gen05", "Ingrese Cargo del Representante Legal"},
        {"gen06", "Ingrese DNI del Representante Legal"},
        {"gen07", "Ingrese Nombres y Apellidos de Representante Legal"},
        {"gen08", "Asiento  Nombramiento Registros Públicos"},
    };
    for (const auto& p : pruebas) {
        const Control& c = form_.control(QString::fromLatin1(p.codigo));
        // A person box counts by the names it shows.
        const bool vacio = c.clase == C::Persona
                               ? static_cast<members::cntobtpersona*>(c.widget)->txtNombres->text().trimmed().isEmpty()
                               : c.leer().texto().isEmpty();
        if (vacio) {
            // For a person the focus goes to the id box inside the control, not to the names box
            // that was tested.
            QWidget* foco = c.clase == C::Persona ? static_cast<members::cntobtpersona*>(c.widget)->txtIdPersona
                                                  : c.widget;
            return rechazar(QString::fromUtf8(p.mensaje), foco);
        }
    }
    if (!escritura_.grabar()) return false;
    recrear_parametros();
    zv::mensajes().aviso(QStringLiteral("Parametros de Cargos y Nombramiento Actualizados"));
    cerrar();
    return true;
}

// ---------------------------------------------------------------- frm_parconcepauto

namespace {

// The lists in the screen's order, which is the order of the warnings.
std::vector<Fila> listas_conceptos() {
    // Used twice: the constructor builds the rows from it and grabar() walks it again for its
    // warnings, so a new row takes part in both.
    return {
        {QStringLiteral("Cobro por Alquiler"), C::Ingreso, QStringLiteral("cja04")},
        {QStringLiteral("Cobro por Garantia"), C::Ingreso, QStringLiteral("cja03")},
        {QStringLiteral("Penalidad fin Contrato"), C::Ingreso, QStringLiteral("cja08")},
        {QStringLiteral("Devolucion de Garantia"), C::Egreso, QStringLiteral("cja23")},
        {QStringLiteral("Asignación Nuevo Socio"), C::Ingreso, QStringLiteral("cja01")},
        {QStringLiteral("Permuta Familiar"), C::Ingreso, QStringLiteral("cja02")},
        {QStringLiteral("Gastos Adm. Asig. Puesto"), C::Ingreso, QStringLiteral("cja28")},
        {QStringLiteral("Aport.Incial Socio Nuevo"), C::Ingreso, QStringLiteral("cja29")},
        {QStringLiteral("Num. máximo de puestos"), C::Contador, QStringLiteral("gen10"), 0, 9},
        {QStringLiteral("Aportaciones Mensuales"), C::Ingreso, QStringLiteral("cja09")},
        {QStringLiteral("Mantenimiento Mensual"), C::Ingreso, QStringLiteral("cja12")},
        {QStringLiteral("Asistencia"), C::Ingreso, QStringLiteral("cja13")},
        {QStringLiteral("Devolución de Aportaciones"), C::Egreso, QStringLiteral("cja25")},
        {QStringLiteral("Redondeo de  Montos"), C::Ingreso, QStringLiteral("cja39")},
        {QStringLiteral("Cobro de Multas"), C::Ingreso, QStringLiteral("cja17")},
        {QStringLiteral("Consumo Eléctrico"), C::Ingreso, QStringLiteral("cja05")},
        {QStringLiteral("Cobro Fijo x Electricidad"), C::Ingreso, QStringLiteral("cja10")},
        {QStringLiteral("Consumo de Agua"), C::Ingreso, QStringLiteral("cja06")},
        {QStringLiteral("Cobro Fijo x Agua"), C::Ingreso, QStringLiteral("cja11")},
        {QStringLiteral("Cobro de Cable"), C::Ingreso, QStringLiteral("cja15")},
        {QStringLiteral("Alquiler Mesas"), C::Ingreso, QStringLiteral("cja14")},
        {QStringLiteral("Tarifa 01"), C::Ingreso, QStringLiteral("cja30")},
        {QStringLiteral("Tarifa 02"), C::Ingreso, QStringLiteral("cja33")},
    };
}

}  // namespace

frm_parconcepauto::frm_parconcepauto(QWidget* padre) : frm_editor_parametros(padre) {
    setObjectName(QStringLiteral("frm_parconcepauto"));
    setWindowTitle(QStringLiteral("Conceptos de Cargos Automáticos"));
    // Two columns of rows, the screen's order running down the first and then the second.
    const std::vector<Fila> filas = listas_conceptos();
    // Rounds up, so an odd count puts the extra row on the left. The 23 rows give (23 + 1) / 2 =
    // 12, so twelve go on the left and eleven on the right, starting with cja25.
    const auto mitad = filas.begin() + static_cast<long>((filas.size() + 1) / 2);
    auto* columnas = new QWidget(this);
    auto* h = new QHBoxLayout(columnas);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(form_.construir({{QString(), std::vector<Fila>(filas.begin(), mitad)}}, columnas));
    h->addWidget(form_.construir({{QString(), std::vector<Fila>(mitad, filas.end())}}, columnas));
    con_boton(this, columnas, crear_boton(QStringLiteral("&Actualizar")));
    // The save order, kept apart from the screen's. A code added to listas_conceptos() must be
    // added here too, or its control is shown and checked but neither loaded nor saved.
    for (const char* c : {"cja01", "cja02", "cja09", "cja12", "cja13", "cja28", "cja29", "cja25", "gen10", "cja39",
                          "cja04", "cja03", "cja08", "cja23", "cja05", "cja10", "cja06", "cja11", "cja15", "cja14",
                          "cja17", "cja30", "cja33"}) {
        const QString codigo = QString::fromLatin1(c);
        std::function<zv::Valor()> leer = form_.control(codigo).leer;
        // The counter as a whole number.
        if (form_.control(codigo).clase == C::Contador) leer = [leer] { return numero_en(leer(), 0); };
        escritura_.agregar(codigo, leer);
    }
}

bool frm_parconcepauto::init(const ui::Argumentos&) {
    llenar_desde_parametros(form_, escritura_);
    escritura_.fijar_iniciales();
    return true;
}

bool frm_parconcepauto::grabar() {
    // Only a warning per empty list; the save goes on.
    for (const Fila& f : listas_conceptos()) {
        // The counter is skipped, as the check is meant for the concept lists. Three empty lists
        // bring the same message up three times, without naming which they are.
        if (f.clase != C::Contador && form_.control(f.codigo).leer().texto().isEmpty())
            zv::mensajes().aviso(QStringLiteral("Existe un Campo sin valor registrado"));
    }
    // A failed write ends here, with the dialog still open.
    if (!escritura_.grabar()) return false;
    recrear_parametros();
    zv::mensajes().aviso(QStringLiteral("Parametros de Conceptos de Cargos Automáticos"));
    cerrar();
    return true;
}

}  // namespace admin
