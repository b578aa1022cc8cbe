#pragma once
// The start-of-day job of loans and aid.
namespace loans {

// Bills every aid instalment that falls due as one collection order, each in its own server
// transaction that marks it "G"; an instalment another workstation billed first is skipped. Shows
// nothing; stops at the first failure (reported by the gateway), leaving the rest to a later start.
void genera_cuota_prestamo();

}  // namespace loans
