#pragma once
// The start-of-day jobs of billing, run at every start in this order (zv::inicio): the
// late-payment surcharge, the rounding of open balances to multiples of 0.10, and the billing of
// due fractioning instalments. Each order or instalment they serve is served in one server
// transaction that locks it and sets its mark only where still unset, so a stop or a second
// workstation starting at the same moment never serves it twice. The day is the workstation's;
// the rows carry the logged-in user; progress goes to the passing notices.
namespace billing {

void prg_carga_interes();
void prg_redondear_ordenes();
void genera_cuota_fracc();

}  // namespace billing
