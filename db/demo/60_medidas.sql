-- Demonstration metering: six stalls with their holders, the readings of April to June 2026 and
-- part of July's, and table rentals. A-01 takes all three services; A-02 reads electricity on an
-- external meter; B-01 has its electricity meter out of order; the April readings of A-01 are
-- billed. Stalls and persons are kept when the registers bring their own.
INSERT IGNORE INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio, inquilino, id_estado) VALUES
  ('S0000101', '40111222', '10401112221', 'MAMANI', 'QUISPE', 'JUAN CARLOS', 1, 0, '01'),
  ('S0000102', '40222333', '', 'HUAMANI', 'CCAHUANA', 'ROSA ELVIRA', 1, 0, '01'),
  ('S0000103', '40333444', '', 'SALAS', 'PUMA', 'PEDRO PABLO', 1, 0, '01'),
  ('S0000104', '40444555', '', 'CONDORI', 'APAZA', 'LUZMILA', 1, 0, '01'),
  ('70112233', '70112233', '', 'CHAVEZ', 'ROJAS', 'MARIA ELENA', 0, 1, '');

INSERT IGNORE INTO gen_puestos (id_puesto, codinterno, descripcion, cnxelect, medluz, mlfunciona, cnxagua, medagua,
                                mafunciona, alqmesa, numpuesto, estado, codmedluz, codmedagua) VALUES
  ('00001', 'A-01', 'ABARROTES', 1, 'MP', 1, 1, 'MP', 1, 1, 1, 1, 'ML-1001', 'MA-2001'),
  ('00002', 'A-02', 'ABARROTES', 1, 'ME', 1, 1, 'MP', 1, 0, 1, 1, '', 'MA-2002'),
  ('00003', 'A-03', 'VERDURAS', 1, 'MP', 1, 0, '', 0, 1, 1, 1, 'ML-1003', ''),
  ('00004', 'B-01', 'CARNES', 1, 'MP', 0, 1, 'MP', 1, 0, 2, 1, 'ML-1004', 'MA-2004'),
  ('00005', 'B-02', 'JUGOS', 1, 'MP', 1, 1, 'MP', 1, 0, 1, 1, 'ML-1005', 'MA-2005'),
  ('00006', 'C-01', 'COMIDAS', 1, 'MP', 1, 1, 'SM', 0, 1, 1, 1, 'ML-1006', '');

INSERT IGNORE INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, estado) VALUES
  ('0000000101', '2024-03-01', 'S', 'S0000101', '00001', 1),
  ('0000000102', '2024-03-01', 'A', '70112233', '00002', 1),
  ('0000000103', '2024-03-01', 'S', 'S0000102', '00003', 1),
  ('0000000104', '2024-03-01', 'S', 'S0000103', '00004', 1),
  ('0000000105', '2024-03-01', 'S', 'S0000104', '00005', 1),
  ('0000000106', '2024-05-01', 'A', '70112233', '00006', 1);

INSERT IGNORE INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES
  ('202604', 'ABRIL - 2026', '2026-04-30'), ('202605', 'MAYO - 2026', '2026-05-31'),
  ('202606', 'JUNIO - 2026', '2026-06-30'), ('202607', 'JULIO - 2026', '2026-07-31');

-- Electricity at 0.92 the unit, water at 3.50 the cubic metre (the values in force of cja05, cja06).
INSERT INTO gen_consumo_electrico (id_registro, id_puesto, cambio_medidor, id_periodo, med_anterior, medida, fec_medida,
                                   id_userreg, id_detrec, monto_tarif, calc_consumo, monto_facturar) VALUES
  ('0000000001', '00001', 0, '202604', 1180, 1262, '2026-04-27', 'US001', '', 0.92, 82, 75.44),
  ('0000000002', '00001', 0, '202605', 1262, 1351, '2026-05-27', 'US001', '', 0.92, 89, 81.88),
  ('0000000003', '00001', 0, '202606', 1351, 1433, '2026-06-26', 'US001', '', 0.92, 82, 75.44),
  ('0000000004', '00003', 0, '202605', 402, 441, '2026-05-27', 'US001', '', 0.92, 39, 35.88),
  ('0000000005', '00003', 0, '202606', 441, 478, '2026-06-26', 'US001', '', 0.92, 37, 34.04),
  ('0000000006', '00005', 0, '202605', 2210, 2305, '2026-05-27', 'US001', '', 0.92, 95, 87.40),
  ('0000000007', '00005', 1, '202606', 0, 64, '2026-06-26', 'US001', '', 0.92, 64, 58.88),
  ('0000000008', '00006', 0, '202606', 880, 1012, '2026-06-26', 'US001', '', 0.92, 132, 121.44),
  ('0000000009', '00001', 0, '202607', 1433, 1520, '2026-07-25', 'US002', '', 0.92, 87, 80.04);
INSERT INTO gen_consumo_agua (id_registro, id_puesto, cambio_medidor, id_periodo, med_anterior, medida, fec_medida,
                              id_userreg, id_detrec, monto_tarif, calc_consumo, monto_facturar) VALUES
  ('0000000001', '00001', 0, '202604', 310, 318, '2026-04-27', 'US001', '', 3.5, 8, 28.00),
  ('0000000002', '00001', 0, '202605', 318, 327, '2026-05-27', 'US001', '', 3.5, 9, 31.50),
  ('0000000003', '00001', 0, '202606', 327, 335, '2026-06-26', 'US001', '', 3.5, 8, 28.00),
  ('0000000004', '00002', 0, '202606', 96, 101, '2026-06-26', 'US001', '', 3.5, 5, 17.50),
  ('0000000005', '00004', 0, '202606', 1540, 1562, '2026-06-26', 'US001', '', 3.5, 22, 77.00),
  ('0000000006', '00005', 0, '202606', 71, 77, '2026-06-26', 'US001', '', 3.5, 6, 21.00);
-- Table rentals at 2.50 a table a day.
INSERT INTO gen_consumo_alquiler_mesas (id_registro, id_puesto, num_mesas, desde, hasta, numdias, monto_calculo,
                                        id_perfactura, id_recibo) VALUES
  ('0000000001', '00001', 2, '1900-01-01', '1900-01-01', 8, 40.00, '202604', ''),
  ('0000000002', '00001', 2, '1900-01-01', '1900-01-01', 10, 50.00, '202606', ''),
  ('0000000003', '00006', 3, '1900-01-01', '1900-01-01', 12, 90.00, '202606', '');

-- A-01's April order billed its readings and rental; its lines name them. Its number is drawn
-- from the series (a series' counter only moves by drawing).
CALL prg_genera_correlativo_recibo('001');
INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni, ruc,
                            id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado) VALUES
  ('0000000003', 'I', '001', 'R001', LPAD(LAST_INSERT_ID(), 8, '0'), '2026-05-02', 'S0000101', '40111222', '10401112221', '202604',
   143.440000, 0.000000, '00001', 'Orden de Cobro Mensual generada el: 02/05/2026 por: US001',
   'JUAN CARLOS MAMANI QUISPE', '', '2026-04-30', 0);
INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite, id_medluz,
                            id_medagua, id_alqmesa, fecha) VALUES
  ('0000000007', '0000000003', '0005', 75.440000, 0.000000, '202604', 'US001', '0000000001', '', '', '2026-05-02'),
  ('0000000008', '0000000003', '0006', 28.000000, 0.000000, '202604', 'US001', '', '0000000001', '', '2026-05-02'),
  ('0000000009', '0000000003', '0014', 40.000000, 0.000000, '202604', 'US001', '', '', '0000000001', '2026-05-02');
INSERT INTO ope_recmens_puesto (id_registro, id_periodo, id_persona, id_puesto, id_recibo) VALUES
  ('0000000001', '202604', 'S0000101', '00001', '0000000003');

UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 3) WHERE Id_Tabla = 'CJA04';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 9) WHERE Id_Tabla = 'CJA05';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 6) WHERE Id_Tabla = 'GEN04';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 106) WHERE Id_Tabla = 'GEN06';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 9) WHERE Id_Tabla = 'OPE01';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 6) WHERE Id_Tabla = 'OPE02';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 3) WHERE Id_Tabla = 'OPE03';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 1) WHERE Id_Tabla = 'OPE04';
