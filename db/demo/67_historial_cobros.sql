-- The person histories and comparisons: which concepts each kind of person is charged (the
-- installation's concept rows set these marks; no screen does), and a member (S0000001, stall
-- A-01) and a tenant (45879632, stall 00004) with monthly orders from November 2025 to February
-- 2026, readings on their electricity lines, most paid at the cash desk and the last ones open.
UPDATE cja_conceptos SET afcsocio = 1
 WHERE id_concepto IN ('0005', '0006', '0009', '0010', '0011', '0012', '0013', '0014', '0015');
UPDATE cja_conceptos SET afcinquilino = 1
 WHERE id_concepto IN ('0004', '0005', '0006', '0010', '0011', '0014', '0015');

INSERT IGNORE INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES
  ('202511', 'NOVIEMBRE - 2025', '2025-11-30'), ('202512', 'DICIEMBRE - 2025', '2025-12-31'),
  ('202601', 'ENERO - 2026', '2026-01-31'), ('202602', 'FEBRERO - 2026', '2026-02-28');

INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('009', 'R009', 8, 'I', 0);
INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                            id_periodo, monto, saldo, idpuesto, rsocial, fvencimiento) VALUES
  ('HC00000001', 'I', '009', 'R009', '00000001', '2025-11-03', 'S0000001', '10293847', '202511', 97.40, 0, '00001',
   'HUAMAN CONDORI JUSTINA', '2025-11-30'),
  ('HC00000002', 'I', '009', 'R009', '00000002', '2025-12-02', 'S0000001', '10293847', '202512', 101.20, 0, '00001',
   'HUAMAN CONDORI JUSTINA', '2025-12-31'),
  ('HC00000003', 'I', '009', 'R009', '00000003', '2026-01-05', 'S0000001', '10293847', '202601', 99.30, 0, '00001',
   'HUAMAN CONDORI JUSTINA', '2026-01-31'),
  ('HC00000004', 'I', '009', 'R009', '00000004', '2026-02-03', 'S0000001', '10293847', '202602', 104.10, 104.10, '00001',
   'HUAMAN CONDORI JUSTINA', '2026-02-28'),
  ('HC00000005', 'I', '009', 'R009', '00000005', '2025-11-03', '45879632', '45879632', '202511', 380.60, 0, '00004',
   'SALAZAR MENDOZA RICARDO', '2025-11-30'),
  ('HC00000006', 'I', '009', 'R009', '00000006', '2025-12-02', '45879632', '45879632', '202512', 384.20, 0, '00004',
   'SALAZAR MENDOZA RICARDO', '2025-12-31'),
  ('HC00000007', 'I', '009', 'R009', '00000007', '2026-01-05', '45879632', '45879632', '202601', 381.50, 81.50, '00004',
   'SALAZAR MENDOZA RICARDO', '2026-01-31'),
  ('HC00000008', 'I', '009', 'R009', '00000008', '2026-02-03', '45879632', '45879632', '202602', 386.90, 386.90, '00004',
   'SALAZAR MENDOZA RICARDO', '2026-02-28');

-- Lines: member maintenance 25, contribution 15, social assistance 5, fixed water 8 and the metered
-- electricity last (its reading is the period's); tenant rent 300, fixed water 8, electricity. A
-- paid line names its fund movement.
INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo,
                            id_user_emite, id_medluz, fecha) VALUES
  ('HC00000001', 'HC00000001', '0012', 25, 0, 'HC00000001', '202511', 'US002', '', '2025-11-03'),
  ('HC00000002', 'HC00000001', '0009', 15, 0, 'HC00000002', '202511', 'US002', '', '2025-11-03'),
  ('HC00000003', 'HC00000001', '0013', 5, 0, 'HC00000003', '202511', 'US002', '', '2025-11-03'),
  ('HC00000004', 'HC00000001', '0011', 8, 0, 'HC00000004', '202511', 'US002', '', '2025-11-03'),
  ('HC00000005', 'HC00000001', '0005', 44.40, 0, 'HC00000005', '202511', 'US002', 'HC00000001', '2025-11-03'),
  ('HC00000006', 'HC00000002', '0012', 25, 0, 'HC00000006', '202512', 'US002', '', '2025-12-02'),
  ('HC00000007', 'HC00000002', '0009', 15, 0, 'HC00000007', '202512', 'US002', '', '2025-12-02'),
  ('HC00000008', 'HC00000002', '0013', 5, 0, 'HC00000008', '202512', 'US002', '', '2025-12-02'),
  ('HC00000009', 'HC00000002', '0011', 8, 0, 'HC00000009', '202512', 'US002', '', '2025-12-02'),
  ('HC00000010', 'HC00000002', '0005', 48.20, 0, 'HC00000010', '202512', 'US002', 'HC00000002', '2025-12-02'),
  ('HC00000011', 'HC00000003', '0012', 25, 0, 'HC00000011', '202601', 'US002', '', '2026-01-05'),
  ('HC00000012', 'HC00000003', '0009', 15, 0, 'HC00000012', '202601', 'US002', '', '2026-01-05'),
  ('HC00000013', 'HC00000003', '0013', 5, 0, 'HC00000013', '202601', 'US002', '', '2026-01-05'),
  ('HC00000014', 'HC00000003', '0011', 8, 0, 'HC00000014', '202601', 'US002', '', '2026-01-05'),
  ('HC00000015', 'HC00000003', '0005', 46.30, 0, 'HC00000015', '202601', 'US002', 'HC00000003', '2026-01-05'),
  ('HC00000016', 'HC00000004', '0012', 25, 25, '', '202602', 'US002', '', '2026-02-03'),
  ('HC00000017', 'HC00000004', '0009', 15, 15, '', '202602', 'US002', '', '2026-02-03'),
  ('HC00000018', 'HC00000004', '0013', 5, 5, '', '202602', 'US002', '', '2026-02-03'),
  ('HC00000019', 'HC00000004', '0011', 8, 8, '', '202602', 'US002', '', '2026-02-03'),
  ('HC00000020', 'HC00000004', '0005', 51.10, 51.10, '', '202602', 'US002', 'HC00000004', '2026-02-03'),
  ('HC00000021', 'HC00000005', '0004', 300, 0, 'HC00000021', '202511', 'US002', '', '2025-11-03'),
  ('HC00000022', 'HC00000005', '0011', 8, 0, 'HC00000022', '202511', 'US002', '', '2025-11-03'),
  ('HC00000023', 'HC00000005', '0005', 72.60, 0, 'HC00000023', '202511', 'US002', 'HC00000005', '2025-11-03'),
  ('HC00000024', 'HC00000006', '0004', 300, 0, 'HC00000024', '202512', 'US002', '', '2025-12-02'),
  ('HC00000025', 'HC00000006', '0011', 8, 0, 'HC00000025', '202512', 'US002', '', '2025-12-02'),
  ('HC00000026', 'HC00000006', '0005', 76.20, 0, 'HC00000026', '202512', 'US002', 'HC00000006', '2025-12-02'),
  ('HC00000027', 'HC00000007', '0004', 300, 0, 'HC00000027', '202601', 'US002', '', '2026-01-05'),
  ('HC00000028', 'HC00000007', '0011', 8, 8, '', '202601', 'US002', '', '2026-01-05'),
  ('HC00000029', 'HC00000007', '0005', 73.50, 73.50, '', '202601', 'US002', 'HC00000007', '2026-01-05'),
  ('HC00000030', 'HC00000008', '0004', 300, 300, '', '202602', 'US002', '', '2026-02-03'),
  ('HC00000031', 'HC00000008', '0011', 8, 8, '', '202602', 'US002', '', '2026-02-03'),
  ('HC00000032', 'HC00000008', '0005', 78.90, 78.90, '', '202602', 'US002', 'HC00000008', '2026-02-03');

INSERT INTO gen_consumo_electrico (id_registro, id_puesto, cambio_medidor, id_periodo, med_anterior, medida, fec_medida,
                                   id_userreg, id_detrec, monto_tarif, calc_consumo, monto_facturar) VALUES
  ('HC00000001', '00001', 0, '202511', 1002, 1050, '2025-10-28', 'US001', 'HC00000005', 0.92, 48, 44.40),
  ('HC00000002', '00001', 0, '202512', 1050, 1102, '2025-11-27', 'US001', 'HC00000010', 0.92, 52, 48.20),
  ('HC00000003', '00001', 0, '202601', 1102, 1152, '2025-12-29', 'US001', 'HC00000015', 0.92, 50, 46.30),
  ('HC00000004', '00001', 0, '202602', 1152, 1207, '2026-01-28', 'US001', 'HC00000020', 0.92, 55, 51.10),
  ('HC00000005', '00004', 0, '202511', 3310, 3389, '2025-10-28', 'US001', 'HC00000023', 0.92, 79, 72.60),
  ('HC00000006', '00004', 0, '202512', 3389, 3472, '2025-11-27', 'US001', 'HC00000026', 0.92, 83, 76.20),
  ('HC00000007', '00004', 0, '202601', 3472, 3552, '2025-12-29', 'US001', 'HC00000029', 0.92, 80, 73.50),
  ('HC00000008', '00004', 0, '202602', 3552, 3638, '2026-01-28', 'US001', 'HC00000032', 0.92, 86, 78.90);

-- The fund movements of the paid lines (fund 001), six days after each order was issued.
INSERT INTO cja_fondoopera_det (id_registro, id_fondocab, tipo_movim, monto, id_concepto, id_detrecibo, fecmov)
SELECT d.id_registro, '001', 'I', d.monto, d.id_concepto, d.id_registro, DATE_ADD(c.fecemision, INTERVAL 6 DAY)
  FROM cja_recibo_det d JOIN cja_recibo_cab c ON c.id_registro = d.id_cabecera
 WHERE d.id_registro LIKE 'HC%' AND d.id_regmovcaja <> '';
-- The main fund's hand-written rows (these movements, the documents of its two closed sessions)
-- moved no balance, as the program's steps would have: the balance they leave.
UPDATE cja_fondoopera_cab f
   SET f.saldo_actual = f.monto_apertura
         + (SELECT IFNULL(SUM(IF(m.tipo_movim = 'I', m.monto, -m.monto)), 0) FROM cja_fondoopera_det m
             WHERE m.id_fondocab = f.id_fondo)
         + (SELECT IFNULL(SUM(d.monto), 0) FROM cja_dinero_fondo_documentos d WHERE d.id_fondo = f.id_fondo)
 WHERE f.id_fondo = '001';
