#pragma once
// A person's charges per period as a spreadsheet (the comparison sheet of frm_personas_deudas):
// one row per period, in the order the periods are first met among the person's charged lines.
//
//   const auto lineas = datos::Caja().control_pagos_x_periodo_persona(id);
//   const auto cols = ColumnasConcepto::desde_tabla(cuadro_comparativo::tabla_conceptos(socio), *zv::ctx().oparametros);
//   const zv::Cursor t = cuadro_comparativo::tabla(*lineas, socio, cols);
//   cuadro_comparativo::escribir(libro, t, socio, {id, dni, ruc, nombre});
//
// The concept columns of a member are mantenim, aportacion, asistsoc, conselec, consagua, cable
// and mesas; anyone else has alquiler after mantenim and neither aportacion nor asistsoc. Then
// kwini, kwfin, agini, agfin, cancelado, fecpago, recibo, saldo and id_periodo (a period's
// readings, date paid and order are those of its last charged line that fed a column).
#include <QString>
#include <QStringList>

#include "billing/columnas_concepto.h"
#include "plataforma/excel.h"
#include "zentavo/cursor.h"

namespace billing::cuadro_comparativo {

// The working table's columns that concepts feed; the entries of tabla_conceptos name them by
// their index here.
const QStringList& columnas_concepto();  // mantenim, aportacion, asistsoc, alquiler, conselec, ...
// The sheet's concept table for a member or anyone else, lowest row first, so that the first
// entry that names a code (ColumnasConcepto) is the sheet's lower row when two parameters share
// it; the row the person's kind lacks (rent for a member, contribution for anyone else) is left
// out. No concept feeds asistsoc.
const TablaColumnas& tabla_conceptos(bool socio);

// The working table from the rows of control_pagos_x_periodo_persona (id_periodo, nomperiodo,
// id_concepto, monto, saldo, sernum_rec, feccobro and the four readings), with the concept
// columns of ColumnasConcepto::desde_tabla(tabla_conceptos(socio), parameters). A line whose
// concept feeds no column adds nothing, but its period is still listed.
zv::Cursor tabla(const zv::Cursor& lineas, bool socio, const ColumnasConcepto& conceptos);

struct Persona {
    QString id, dni, ruc, nombre;
};

// Fills the opened workbook's sheet: C3, F3, I3 and C5, the headings of row 8 from column B
// (filled, white, bordered), the rows from row 9 (every cell bordered, readings "#,##0"), the
// readings' columns 8 wide and the order's 15. False with the workbook's error.
bool escribir(excel::Libro& libro, const zv::Cursor& tabla, bool socio, const Persona& persona);

}  // namespace billing::cuadro_comparativo
