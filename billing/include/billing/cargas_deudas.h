#pragma once
// The one-off debt loads, run by hand as programs (DO prg_deudas_inquilinos, DO
// prg_generar_deudas): the staging rows of dethumo and deudas_socio become collection orders.
// Each order, its lines and the marks of the rows it took are one server transaction; a marked
// row is never loaded again, so a second run writes nothing.
namespace billing {

// One 200.00 order per dethumo row; ends with "Proceso terminado".
void prg_deudas_inquilinos();
// One order per person and period of deudas_socio; ends without a message.
void prg_generar_deudas();

}  // namespace billing
