/*
 * Shows the system parameters on a tabbed screen and saves them together. A table of pages
 * describes the controls, but which of them take part in the save is decided at load time by the
 * codes in the server's listing. Loading therefore uses two sources: the listing gives the codes
 * and their order, and the workstation's own parameters give the values. The form and the save are
 * shared by all the tabs, so one button covers every page. After a successful save the parameters
 * are rebuilt and the screen closes; after a failed one it stays open.
 */
#include "admin/frm_parametros_sistema.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <set>

#include "zentavo/contexto.h"
#include "zentavo/seguridad.h"

namespace admin {

namespace {

using C = Clase;

// One tab: its caption and the groups that are handed to the form in a single call.
struct Pagina {
    QString titulo;
    std::vector<Grupo> grupos;
};

// The tabs appear in this order. A new row needs no registration elsewhere, since cargar_datos()
// takes up a control as soon as the listing has its code. Codes must be written in lower case
// here, because listed codes are lowered before they are looked up.
std::vector<Pagina> paginas() {
    return {
        {QStringLiteral("Datos Generales"),
         {{QStringLiteral("Datos de la Cooperativa"),
           {{QStringLiteral("R.U.C."), C::Texto, QStringLiteral("gen01"), 11},
            {QStringLiteral("Razón Social"), C::Texto, QStringLiteral("gen02")},
            {QStringLiteral("Dirección Principal"), C::Texto, QStringLiteral("gen03"), 240},
            {QStringLiteral("Dirección Secundaria"), C::Texto, QStringLiteral("gen04"), 240},
            {QStringLiteral("Partida Asiento R.R.H.H."), C::Texto, QStringLiteral("gen09"), 25}}},
          {QStringLiteral("Representante Legal"),
           {{QStringLiteral("Nombres y Apellidos"), C::Texto, QStringLiteral("gen07"), 90},
            {QStringLiteral("D.N.I."), C::Texto, QStringLiteral("gen06"), 8},
            {QStringLiteral("Asiento R.R.H.H. Cargo "), C::Texto, QStringLiteral("gen08"), 25},
            {QStringLiteral("Cargo "), C::Texto, QStringLiteral("gen05"), 60}}}}},
        {QStringLiteral("Conceptos Cargos Automáticos 01"),
         {{QStringLiteral("Cobros de Asignaciones Fijas Mensuales"),
           {{QStringLiteral("Aportaciones Mensuales"), C::Ingreso, QStringLiteral("cja09")},
            {QStringLiteral("Mantenimiento Mensual"), C::Ingreso, QStringLiteral("cja12")},
            {QStringLiteral("Asistencia"), C::Ingreso, QStringLiteral("cja13")}}},
          {QStringLiteral("Asignación de Puestos"),
           {{QStringLiteral("Asignación Nuevo Socio"), C::Ingreso, QStringLiteral("cja01")},
            {QStringLiteral("Permuta Familiar"), C::Ingreso, QStringLiteral("cja02")},
            {QStringLiteral("Gastos Adm. Asig. Puesto"), C::Ingreso, QStringLiteral("cja28")},
            {QStringLiteral("Aport.Incial Socio Nuevo"), C::Ingreso, QStringLiteral("cja29")},
            {QStringLiteral("Devolución de Aportaciones"), C::Egreso, QStringLiteral("cja25")},
            {QStringLiteral("Num. máximo de puestos"), C::Contador, QStringLiteral("gen10"), 0, 9},
            {QStringLiteral("Redondeo de  Montos"), C::Egreso, QStringLiteral("cja39")}}}}},
        {QStringLiteral("Conceptos Cargos Automáticos 02"),
         {{QStringLiteral("Arriendo de Puestos"),
           {{QStringLiteral("Cobro de Alquiler"), C::Ingreso, QStringLiteral("cja04")},
            {QStringLiteral("Garantia"), C::Ingreso, QStringLiteral("cja03")},
            {QStringLiteral("Penalidad fin Contrato"), C::Ingreso, QStringLiteral("cja08")},
            {QStringLiteral("Devolucion de Garantia"), C::Egreso, QStringLiteral("cja23")}}},
          {QStringLiteral("Multas"), {{QStringLiteral("Cobro de Multas"), C::Ingreso, QStringLiteral("cja17")}}},
          {QStringLiteral("Cobros de Servicos para Recibos Mensuales"),
           {{QStringLiteral("Consumo Eléctrico"), C::Ingreso, QStringLiteral("cja05")},
            {QStringLiteral("Cobro Fijo x Electricidad"), C::Ingreso, QStringLiteral("cja10")},
            {QStringLiteral("Consumo de Agua"), C::Ingreso, QStringLiteral("cja06")},
            {QStringLiteral("Cobro Fijo x Agua"), C::Ingreso, QStringLiteral("cja11")},
            {QStringLiteral("Cobro de Cable"), C::Ingreso, QStringLiteral("cja15")},
            {QStringLiteral("Alquiler Mesas"), C::Ingreso, QStringLiteral("cja14")}}},
          {QStringLiteral("Trampa de Grasa"),
           {{QStringLiteral("Tarifa 01"), C::Ingreso, QStringLiteral("cja30")},
            {QStringLiteral("Tarifa 02"), C::Ingreso, QStringLiteral("cja33")}}}}},
        {QStringLiteral("Auxilios Económicos"),
         {{QString(),
           {{QStringLiteral("Desembolso"), C::Egreso, QStringLiteral("cdr06")},
            {QStringLiteral("Asistencia Social por Salud"), C::Egreso, QStringLiteral("cja36")},
            {QStringLiteral("Inyección de Capital"), C::Egreso, QStringLiteral("cja37")},
            {QStringLiteral("Apoyo por Fallecimiento"), C::Egreso, QStringLiteral("cja38")},
            {QStringLiteral("Presidente del Concejo Administrativo"), C::Persona, QStringLiteral("crd02")},
            {QStringLiteral("Presidente del Comite de Asistencia y Previsión Social"), C::Persona,
             QStringLiteral("crd03")},
            {QStringLiteral("% Interes por Auxilio Económico "), C::Porcentaje, QStringLiteral("crd05")},
            {QStringLiteral("Máximo Auxilio Inyeción Capital"), C::Monto, QStringLiteral("crd01"), 5},
            {QStringLiteral("Máximo Auxilio Fallecimiento"), C::Monto, QStringLiteral("crd08"), 5},
            {QStringLiteral("Máximo Asistencia Social"), C::Monto, QStringLiteral("crd07"), 5}}}}},
        {QStringLiteral("Facturación Electrónica"),
         {{QString(),
           {{QStringLiteral("Código de Sunat para tipo de Operación"), C::Texto, QStringLiteral("fac01"), 4},
            {QStringLiteral("Código de Local Emisor"), C::Texto, QStringLiteral("fac02"), 4},
            {QStringLiteral("Código de Moneda "), C::Texto, QStringLiteral("fac03"), 3},
            {QStringLiteral("Unidad de Medida para Servicios (Sunat)"), C::Texto, QStringLiteral("fac07"), 2},
            {QStringLiteral("Código del Tributo (I.G.V.)"), C::Texto, QStringLiteral("fac08"), 4},
            {QStringLiteral("Versión de UBL generado"), C::Texto, QStringLiteral("fac04"), 4},
            {QStringLiteral("Versión Customizado"), C::Texto, QStringLiteral("fac05"), 4},
            {QStringLiteral("Ruta de Ubicación de Archivo de Base de Datos Facturador Sunat"), C::Archivo,
             QStringLiteral("fac09")},
            {QStringLiteral("Carpeta en la que esta instalado el Facturador Sunat"), C::Carpeta,
             QStringLiteral("fac10"), 0, 0, QStringLiteral("Seleccione donde se instalo el Facturador Sunat")},
            {QStringLiteral("Ruta de Creación de Archivos"), C::Carpeta, QStringLiteral("fac06"), 0, 0,
             QStringLiteral("Seleccione donde se crearán los archivos de Facturación")}}}}},
        {QStringLiteral("Parametros de Caja"),
         {{QString(),
           {{QStringLiteral("Documento para Egresos"), C::DocEmitido, QStringLiteral("cja20")},
            {QStringLiteral("Monto Minimo de cobro para servicios fijos"), C::Numero, QStringLiteral("cja16")},
            {QStringLiteral("Monto Máximo para pagos sin Doc. Sustento"), C::Numero, QStringLiteral("cja21")},
            {QStringLiteral("MT3 a asignar por medidor de agua no funcional"), C::Contador, QStringLiteral("cja19"), 0,
             99},
            {QStringLiteral("MT3 a asignar por medidor de agua no funcional"), C::Contador, QStringLiteral("cja26"), 0,
             99},
            {QStringLiteral("Recago por Pago Extemporaneo"), C::Ingreso, QStringLiteral("cja31")},
            {QStringLiteral("Porcentaje a Aplicar por pagos destiempo"), C::Numero, QStringLiteral("cja32")},
            {QStringLiteral("Fraccionamiento por Deuda"), C::Ingreso, QStringLiteral("cja35")},
            {QStringLiteral("Porcentaje de Impuesto General de Ventas"), C::Numero, QStringLiteral("set05")}}}}},
        {QStringLiteral("Contabilidad"),
         {{QString(),
           {{QStringLiteral("Concepto de Descuento de Items en Orden de Cobro o Recibo de Pago"), C::Ingreso,
             QStringLiteral("ctb01")},
            {QStringLiteral("Tipo de Cambio a Utilizar en Registros"), C::TipoCambio, QStringLiteral("ctb02")}}}}},
    };
}

}  // namespace

// Builds the controls but registers nothing for the save, since the codes and their order are
// known only once the listing has been read. Until cargar_datos() has succeeded there is nothing
// loaded to save.
frm_parametros_sistema::frm_parametros_sistema(QWidget* padre) : ui::form_base(padre) {
    setObjectName(QStringLiteral("frm_parametros_sistema"));
    setWindowTitle(QStringLiteral("Parametros del Sistema"));
    setModal(false);
    set_sin_cierre(true);

    // The tab widget may start with pages of its own, so they are taken out before ours are added.
    // Index 0 is removed again and again because the remaining tabs shift down after each removal.
    pgfparametros = new ui::pf_gen(this);
    pgfparametros->setObjectName(QStringLiteral("pgfparametros"));
    while (pgfparametros->count() > 0) pgfparametros->removeTab(0);
    // Every page's caption in sight: the screen is as wide as its seven tabs.
    pgfparametros->setUsesScrollButtons(false);
    // The vector returned by paginas() lives until the loop ends, so holding each page by
    // reference is valid.
    for (const Pagina& p : paginas()) {
        // Each page has its own call but the same form_, so a code is found without knowing which
        // tab it is on.
        QWidget* hoja = form_.construir(p.grupos, pgfparametros);
        pgfparametros->addTab(hoja, p.titulo);
    }
    btngrabar = new ui::btn(QStringLiteral("&Grabar Parametros"), this);
    btngrabar->setObjectName(QStringLiteral("btngrabar"));
    // The screen is the context object, so the connection ends with it. The result of the save is
    // not needed here, because grabar_parametros() shows its own messages.
    connect(btngrabar, &QPushButton::clicked, this, [this] { grabar_parametros(); });

    auto* v = new QVBoxLayout(this);
    v->addWidget(pgfparametros, 1);
    v->addWidget(btngrabar, 0, Qt::AlignHCenter);
}

// The arguments are not used; opening the screen amounts to a load, and a load that fails makes
// this false.
bool frm_parametros_sistema::init(const ui::Argumentos&) { return cargar_datos(); }

bool frm_parametros_sistema::cargar_datos() {
    // The listing is read before anything is changed, so when it fails the fields registered
    // earlier, their starting values and the controls stay as they were.
    const auto filas = datos::Seguridad().parametros_listado();
    if (!filas) return false;
    // The map follows the listing's order; a listed code that no control shows is dropped, and a
    // shown code without a row is never written.
    std::set<QString> vistos;
    // Starts from an empty save, so that a second load does not register the same codes again on
    // top of the first.
    escritura_ = Escritura();
    for (int i = 0; i < filas->num_filas(); ++i) {
        // Trimmed and lowered to match the codes in paginas(): a row holding "CJA16 " becomes
        // cja16.
        const QString codigo = filas->valor(i, QStringLiteral("id_parametro")).texto().trimmed().toLower();
        // The order of the two tests matters. A code without a control is dropped before it can
        // enter vistos, so the fill below can ask the form for every code in the set. A repeated
        // code is taken once, at its first row: with gen01, an unknown code and GEN01 in the
        // listing, gen01 alone is registered.
        if (!form_.tiene(codigo) || !vistos.insert(codigo).second) continue;
        escritura_.agregar(codigo, form_.control(codigo).leer);
    }
    // The values are this workstation's, not the rows just read.
    for (const QString& codigo : vistos) form_.control(codigo).poner(parametro(codigo));
    // Comes after both loops: the fields must be registered and the controls filled before their
    // values can serve as the starting point. The fill itself runs in the set's alphabetical
    // order, which does not affect the save order fixed by the first loop.
    escritura_.fijar_iniciales();
    return true;
}

QStringList frm_parametros_sistema::codigos_cambiados() const {
    QStringList r;
    // The fields come as pointers, so their codes are copied out; the list stays valid even if a
    // later load replaces escritura_.
    for (const Campo* c : escritura_.cambiados()) r << c->codigo;
    return r;
}

// Lists the registered codes whether or not their values have changed. A control whose code was
// not in the listing is missing from it, and before the first successful load the list is empty.
QStringList frm_parametros_sistema::codigos_en_uso() const {
    QStringList r;
    for (const Campo& c : escritura_.campos()) r << c.codigo;
    return r;
}

// Makes no check for empty fields: whatever the registered controls give goes to the save.
bool frm_parametros_sistema::grabar_parametros() {
    // Not owned here, and possibly null, so each use below tests it first. The dialog messages do
    // not depend on it.
    zv::ServicioAvisos* avisos = zv::ctx().avisos.get();
    if (avisos) avisos->aviso_pasajero(QStringLiteral("Actualizado Parametros del Sistema"));
    // On failure the user is told and the screen stays open with its values, without rebuilding
    // the parameters.
    if (!escritura_.grabar()) {
        zv::mensajes().aviso(QStringLiteral("No se Grabo un paramatro"));
        return false;
    }
    // Done before closing because the next load takes its values from the workstation's parameters
    // and not from the listing; without this step the screen could open again with the values from
    // before the save.
    recrear_parametros();
    const QString hecho = QStringLiteral("Parametros Grabados Satisfactoriamente");
    // The same text goes to the passing notice and to the message, but the message is shown even
    // when there is no notice service.
    if (avisos) avisos->aviso_pasajero(hecho, 1);
    zv::mensajes().aviso(hecho);
    cerrar();
    return true;
}

}  // namespace admin
