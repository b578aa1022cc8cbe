-- Demonstration billing: the concepts the parameters name, with their values in force (and an
-- older value closed the day before), two expense concepts, the default fund of cja34 with a
-- bank fund, and two orders of two payers: one open, one part paid at the cash desk.
INSERT INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ahorro, ingreso, egreso, estado,
                           afecto_impuesto, afecto_recargo, exonerado) VALUES
  ('0003', 'GARANTIA DE CONTRATO DE ALQUILER', 'GARANTIA', 'M', 1, 1, 0, 1, 0, 0, 0),
  ('0004', 'ALQUILER DE PUESTO', 'ALQUILER', 'M', 0, 1, 0, 1, 1, 1, 0),
  ('0005', 'CONSUMO DE ENERGIA ELECTRICA', 'LUZ', 'L', 0, 1, 0, 1, 1, 1, 0),
  ('0006', 'CONSUMO DE AGUA POTABLE', 'AGUA', 'L', 0, 1, 0, 1, 0, 1, 1),
  ('0007', 'ENERGIA ELECTRICA (RECIBO ANTERIOR)', 'LUZ ANT.', 'L', 0, 1, 0, 0, 1, 0, 0),
  ('0008', 'PENALIDAD POR RESOLUCION DE CONTRATO', 'PENALIDAD', 'M', 0, 1, 0, 1, 0, 0, 0),
  ('0009', 'APORTACION MENSUAL DEL SOCIO', 'APORTACION', 'F', 1, 1, 0, 1, 0, 0, 0),
  ('0010', 'CARGO FIJO DE ENERGIA ELECTRICA', 'LUZ FIJA', 'F', 0, 1, 0, 1, 1, 1, 0),
  ('0011', 'CARGO FIJO DE AGUA POTABLE', 'AGUA FIJA', 'F', 0, 1, 0, 1, 0, 1, 1),
  ('0012', 'MANTENIMIENTO MENSUAL POR PUESTO', 'MANTENIMIENTO', 'F', 0, 1, 0, 1, 0, 1, 0),
  ('0013', 'ASISTENCIA SOCIAL', 'ASIST. SOCIAL', 'F', 0, 1, 0, 1, 0, 0, 0),
  ('0014', 'ALQUILER DE MESAS POR DIA', 'MESAS', 'A', 0, 1, 0, 1, 1, 0, 0),
  ('0015', 'CONEXION DE CABLE', 'CABLE', 'F', 0, 1, 0, 1, 1, 1, 0),
  ('0030', 'LIMPIEZA DE TRAMPA DE GRASA - TARIFA 01', 'T.GRASA 01', 'F', 0, 1, 0, 1, 1, 0, 0),
  ('0031', 'RECARGO POR PAGO A DESTIEMPO', 'RECARGO', 'M', 0, 1, 0, 1, 0, 0, 0),
  ('0033', 'LIMPIEZA DE TRAMPA DE GRASA - TARIFA 02', 'T.GRASA 02', 'F', 0, 1, 0, 1, 1, 0, 0),
  ('0035', 'CUOTA DE FRACCIONAMIENTO DE DEUDA', 'CUOTA FRACC.', 'M', 0, 1, 0, 1, 0, 0, 0),
  ('0039', 'REDONDEO', 'REDONDEO', 'M', 0, 1, 0, 1, 0, 0, 0),
  ('0041', 'DESCUENTO AUTORIZADO', 'DESCUENTO', 'M', 0, 1, 0, 1, 0, 0, 0),
  ('0044', 'UTILES DE OFICINA', 'UTILES', 'M', 0, 0, 1, 1, 1, 0, 0),
  ('0045', 'MOVILIDAD LOCAL', 'MOVILIDAD', 'M', 0, 0, 1, 1, 0, 0, 0);

INSERT INTO cja_seteo_conceptos (id_registro, id_concepto, fec_inicio, fec_fin, monto, estado) VALUES
  ('0000000001', '0005', '2024-01-01', '2025-12-31', 0.850000, 0),
  ('0000000002', '0005', '2026-01-01', '1900-01-01', 0.920000, 1),
  ('0000000003', '0006', '2024-01-01', '1900-01-01', 3.500000, 1),
  ('0000000004', '0009', '2024-01-01', '1900-01-01', 15.000000, 1),
  ('0000000005', '0010', '2024-01-01', '1900-01-01', 25.000000, 1),
  ('0000000006', '0011', '2024-01-01', '1900-01-01', 12.000000, 1),
  ('0000000007', '0012', '2024-01-01', '2025-12-31', 18.000000, 0),
  ('0000000008', '0012', '2026-01-01', '1900-01-01', 20.000000, 1),
  ('0000000009', '0013', '2024-01-01', '1900-01-01', 5.000000, 1),
  ('0000000010', '0014', '2024-01-01', '1900-01-01', 2.500000, 1),
  ('0000000011', '0015', '2024-01-01', '1900-01-01', 30.000000, 1),
  ('0000000012', '0030', '2024-01-01', '1900-01-01', 40.000000, 1),
  ('0000000013', '0033', '2024-01-01', '1900-01-01', 60.000000, 1);

UPDATE prg_tablas SET Valor_Indice = 45 WHERE Id_Tabla = 'CJA01';
UPDATE prg_tablas SET Valor_Indice = 13 WHERE Id_Tabla = 'CJA02';

-- The default fund (cja34) and a bank fund, the cashier responsible for both.
INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, fec_apertura, monto_apertura, saldo_actual, user_responsable,
                                fec_cierre, estado) VALUES
  ('001', 'CAJA PRINCIPAL', '2026-01-02', 500.000000, 540.000000, 'US002', '1900-01-01', 1),
  ('002', 'CUENTA CORRIENTE BANCO DE LA NACION', '2026-01-02', 0.000000, 0.000000, 'US002', '1900-01-01', 1);
UPDATE prg_tablas SET Valor_Indice = 2 WHERE Id_Tabla = 'CJA03';

-- Two payers of the orders below (kept when the registers bring their own).
INSERT IGNORE INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, id_estado) VALUES
  ('S0000101', '40111222', '10401112221', 'MAMANI', 'QUISPE', 'JUAN CARLOS', 1, '01'),
  ('70112233', '70112233', '', 'CHAVEZ', 'ROJAS', 'MARIA ELENA', 0, '');
INSERT IGNORE INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('001', 'R001', 0, 'I', 1);
UPDATE gen_series_recibos SET correlativo = GREATEST(correlativo, 2) WHERE id_serie = '001';
INSERT IGNORE INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES ('202607', 'JULIO - 2026', '2026-07-31');

INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni, ruc,
                            id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado) VALUES
  ('0000000001', 'I', '001', 'R001', '00000001', '2026-07-01', 'S0000101', '40111222', '10401112221', '202607',
   80.000000, 40.000000, '', 'Orden de cobro mensual', 'JUAN CARLOS MAMANI QUISPE', '', '2026-07-31', 0),
  ('0000000002', 'I', '001', 'R001', '00000002', '2026-07-05', '70112233', '70112233', '', '202607',
   32.500000, 32.500000, '', 'Alquiler de mesas de julio', 'MARIA ELENA CHAVEZ ROJAS', '', '2026-07-31', 0);
INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo, id_user_emite,
                            fecha) VALUES
  ('0000000001', '0000000001', '0009', 15.000000, 0.000000, '0000000001', '202607', 'US002', '2026-07-01'),
  ('0000000002', '0000000001', '0012', 20.000000, 0.000000, '0000000002', '202607', 'US002', '2026-07-01'),
  ('0000000003', '0000000001', '0013', 5.000000, 0.000000, '0000000003', '202607', 'US002', '2026-07-01'),
  ('0000000004', '0000000001', '0010', 25.000000, 25.000000, '', '202607', 'US002', '2026-07-01'),
  ('0000000005', '0000000001', '0015', 15.000000, 15.000000, '', '202607', 'US002', '2026-07-01'),
  ('0000000006', '0000000002', '0014', 32.500000, 32.500000, '', '202607', 'US002', '2026-07-05');
-- The first order's first three lines were paid at the cash desk in one payment.
INSERT INTO cja_fondoopera_det (id_registro, id_fondocab, tipo_movim, monto, id_concepto, id_detrecibo, fecmov,
                                id_cabmov) VALUES
  ('0000000001', '001', 'I', 15.000000, '0009', '0000000001', '2026-07-10', '0000000001'),
  ('0000000002', '001', 'I', 20.000000, '0012', '0000000002', '2026-07-10', '0000000001'),
  ('0000000003', '001', 'I', 5.000000, '0013', '0000000003', '2026-07-10', '0000000001');
INSERT INTO cja_recibo_pago (id_registro, id_recibo, monto_actual, monto_recbido, monto_vuelto, id_user_rec, id_cabmov)
  VALUES ('0000000001', '0000000001', 40.000000, 50.000000, 10.000000, 'US002', '0000000001');
UPDATE prg_tablas SET Valor_Indice = 2 WHERE Id_Tabla = 'CJA04';
UPDATE prg_tablas SET Valor_Indice = 6 WHERE Id_Tabla = 'CJA05';
UPDATE prg_tablas SET Valor_Indice = 3 WHERE Id_Tabla = 'CJA06';
UPDATE prg_tablas SET Valor_Indice = 1 WHERE Id_Tabla IN ('CJA07', 'CJA09');

-- Menu rows of billing: the concept catalogues and the typed concept editor.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M07',   'MN', 'Cobranzas', '', '', 0),
  ('M0701', 'LE', 'Catálogo de Conceptos', 'caja.ico', 'DO FORM frm_conceptos_listado', 0),
  ('M0702', 'LE', 'Listado de Conceptos', '', 'DO FORM frm_concepto_listado', 0),
  ('M0705', 'LE', 'Maestro de Conceptos', '', 'DO FORM frm_conceptos_maestro', 0),
  ('M0703', 'LE', 'Nuevo Concepto de Ingreso', '', 'DO FORM frm_concep_datos WITH "I"', 0),
  ('M0704', 'LE', 'Nuevo Concepto de Egreso', '', 'DO FORM frm_concep_datos WITH "E"', 0);
