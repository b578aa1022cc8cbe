-- Demonstration metering over the stalls of 45_registros.sql: readings of April to June 2026 and
-- part of July's, and table rentals. B-01 takes all three services (it rents market tables from
-- here on, as does D-01); B-02 reads water on its own meter out of order; A-01's April readings
-- are billed by the April order of its holder. Electricity at 0.92 the unit, water at 3.50 the
-- cubic metre and a table at 2.50 a day: the values in force of cja05, cja06 and cja14.
UPDATE gen_puestos SET alqmesa = 1 WHERE id_puesto IN ('00003', '00007');

INSERT IGNORE INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES
  ('202604', 'ABRIL - 2026', '2026-04-30'), ('202605', 'MAYO - 2026', '2026-05-31'),
  ('202606', 'JUNIO - 2026', '2026-06-30'), ('202607', 'JULIO - 2026', '2026-07-31');

INSERT INTO gen_consumo_electrico (id_registro, id_puesto, cambio_medidor, id_periodo, med_anterior, medida, fec_medida,
                                   id_userreg, id_detrec, monto_tarif, calc_consumo, monto_facturar) VALUES
  ('0000000001', '00001', 0, '202604', 1180, 1262, '2026-04-27', 'US001', '', 0.92, 82, 75.44),
  ('0000000002', '00001', 0, '202605', 1262, 1351, '2026-05-27', 'US001', '', 0.92, 89, 81.88),
  ('0000000003', '00001', 0, '202606', 1351, 1433, '2026-06-26', 'US001', '', 0.92, 82, 75.44),
  ('0000000004', '00003', 0, '202605', 402, 441, '2026-05-27', 'US001', '', 0.92, 39, 35.88),
  ('0000000005', '00003', 0, '202606', 441, 478, '2026-06-26', 'US001', '', 0.92, 37, 34.04),
  ('0000000006', '00007', 0, '202605', 2210, 2305, '2026-05-27', 'US001', '', 0.92, 95, 87.40),
  ('0000000007', '00007', 1, '202606', 0, 64, '2026-06-26', 'US001', '', 0.92, 64, 58.88),
  ('0000000008', '00001', 0, '202607', 1433, 1520, '2026-07-25', 'US002', '', 0.92, 87, 80.04);
INSERT INTO gen_consumo_agua (id_registro, id_puesto, cambio_medidor, id_periodo, med_anterior, medida, fec_medida,
                              id_userreg, id_detrec, monto_tarif, calc_consumo, monto_facturar) VALUES
  ('0000000001', '00003', 0, '202604', 310, 318, '2026-04-27', 'US001', '', 3.5, 8, 28.00),
  ('0000000002', '00003', 0, '202605', 318, 327, '2026-05-27', 'US001', '', 3.5, 9, 31.50),
  ('0000000003', '00003', 0, '202606', 327, 335, '2026-06-26', 'US001', '', 3.5, 8, 28.00),
  ('0000000004', '00004', 0, '202606', 96, 101, '2026-06-26', 'US001', '', 3.5, 5, 17.50);
INSERT INTO gen_consumo_alquiler_mesas (id_registro, id_puesto, num_mesas, desde, hasta, numdias, monto_calculo,
                                        id_perfactura, id_recibo) VALUES
  ('0000000001', '00003', 2, '1900-01-01', '1900-01-01', 8, 40.00, '202605', ''),
  ('0000000002', '00003', 2, '1900-01-01', '1900-01-01', 10, 50.00, '202606', ''),
  ('0000000003', '00007', 3, '1900-01-01', '1900-01-01', 12, 90.00, '202606', '');

-- A-01's April order; its electricity line names the reading. Its number is drawn from the series
-- (a series' counter only moves by drawing).
CALL prg_genera_correlativo_recibo('001');
INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni, ruc,
                            id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
  SELECT '0000000003', 'I', '001', 'R001', LPAD(LAST_INSERT_ID(), 8, '0'), '2026-05-02', p.id_persona, p.numdni,
         p.numruc, '202604', 75.440000, 75.440000, '00001', 'Orden de Cobro Mensual generada el: 02/05/2026 por: US001',
         TRIM(CONCAT(p.nombres, ' ', p.apepat, ' ', p.apemat)), '', '2026-04-30', 0
    FROM gen_personas p WHERE p.id_persona = 'S0000001';
INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite, id_medluz,
                            fecha) VALUES
  ('0000000007', '0000000003', '0005', 75.440000, 75.440000, '202604', 'US001', '0000000001', '2026-05-02');
INSERT INTO ope_recmens_puesto (id_registro, id_periodo, id_persona, id_puesto, id_recibo) VALUES
  ('0000000001', '202604', 'S0000001', '00001', '0000000003');

UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 3) WHERE Id_Tabla = 'CJA04';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 7) WHERE Id_Tabla = 'CJA05';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 8) WHERE Id_Tabla = 'OPE01';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 4) WHERE Id_Tabla = 'OPE02';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 3) WHERE Id_Tabla = 'OPE03';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 1) WHERE Id_Tabla = 'OPE04';
