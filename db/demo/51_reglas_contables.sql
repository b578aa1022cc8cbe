-- Posting rules of the demonstration cooperative: rules by entry type for the period posting,
-- rules by document type (and of collection orders, "XXX") for the postings by order and by
-- document, the concepts' own ledger links, the fixed slots of the rent concept, and the menu row
-- of the fixed-slot screen.
INSERT INTO ctb_config_conceptos (id_registro, desc_concepto, id_concepto, id_tipo_asiento, id_cuenta, columna,
                                  valor_asignar, id_user, fec_registro) VALUES
  ('0000000001', 'PROVISION ALQUILER DE PUESTO', '0004', '001', '121201', 'D', 'T', 'US001', CURDATE() - INTERVAL 30 DAY),
  ('0000000002', 'INGRESO POR ALQUILER DE PUESTO', '0004', '001', '704101', 'H', 'A', 'US001', CURDATE() - INTERVAL 30 DAY),
  ('0000000003', 'IGV ALQUILER DE PUESTO', '0004', '001', '401111', 'H', 'I', 'US001', CURDATE() - INTERVAL 30 DAY),
  ('0000000004', 'PROVISION CONSUMO DE ENERGIA', '0005', '001', '121201', 'D', 'T', 'US001', CURDATE() - INTERVAL 30 DAY),
  ('0000000005', 'INGRESO POR CONSUMO DE ENERGIA', '0005', '001', '704102', 'H', 'A', 'US001', CURDATE() - INTERVAL 30 DAY),
  ('0000000006', 'IGV CONSUMO DE ENERGIA', '0005', '001', '401111', 'H', 'I', 'US001', CURDATE() - INTERVAL 30 DAY),
  ('0000000007', 'PROVISION MANTENIMIENTO', '0012', '001', '121201', 'D', 'T', 'US001', CURDATE() - INTERVAL 30 DAY),
  ('0000000008', 'INGRESO POR MANTENIMIENTO', '0012', '001', '704101', 'H', 'T', 'US001', CURDATE() - INTERVAL 30 DAY);
-- The other charges an order carries (monthly build, surcharges, rounding, instalments, fines):
-- the receivable in full; the income at its base and the tax apart where the concept is taxed.
-- The discount (ctb01), a negative line posted at its absolute value by its own rules, takes the
-- opposite sides: it lowers the income and the receivable. (Some of these concepts are defined by
-- later files: the rules name them by code.)
INSERT INTO ctb_config_conceptos (id_registro, desc_concepto, id_concepto, id_tipo_asiento, id_cuenta, columna,
                                  valor_asignar, id_user, fec_registro)
SELECT LPAD(8 + ROW_NUMBER() OVER (ORDER BY x.id_concepto, k.n), 10, '0'),
       CONCAT(ELT(k.n, 'PROVISION ', 'INGRESO POR ', 'IGV '), x.texto), x.id_concepto, '001',
       ELT(k.n, '121201', x.ingreso, '401111'), IF(x.id_concepto = '0041', ELT(k.n, 'H', 'D', 'D'), ELT(k.n, 'D', 'H', 'H')),
       ELT(k.n, 'T', IF(x.afecto, 'A', 'T'), 'I'),
       'US001', CURDATE() - INTERVAL 30 DAY
  FROM (SELECT '0006' AS id_concepto, '704102' AS ingreso, 0 AS afecto, 'AGUA' AS texto
        UNION ALL SELECT '0009', '704103', 0, 'APORTACION' UNION ALL SELECT '0010', '704102', 1, 'LUZ FIJA'
        UNION ALL SELECT '0011', '704102', 0, 'AGUA FIJA' UNION ALL SELECT '0013', '704103', 0, 'ASIST. SOCIAL'
        UNION ALL SELECT '0014', '704101', 1, 'MESAS' UNION ALL SELECT '0015', '704104', 1, 'CABLE'
        UNION ALL SELECT '0017', '704104', 0, 'MULTA ASAMBLEA' UNION ALL SELECT '0031', '704104', 0, 'RECARGO'
        UNION ALL SELECT '0035', '704104', 0, 'CUOTA FRACC.' UNION ALL SELECT '0039', '704104', 0, 'REDONDEO'
        UNION ALL SELECT '0041', '704104', 0, 'DESCUENTO' UNION ALL SELECT '0047', '704104', 0, 'HUMO') x
  JOIN (SELECT 1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3) k ON k.n < 3 OR x.afecto = 1;
-- Entry type 002, the issued vouchers posted by their lines: every concept a voucher can carry.
-- Money received (lado I): the cash in on the cash account, the income (or the liability it
-- settles) at its base, the tax apart where the concept is taxed. Money paid out (E): the expense
-- (or the balance it settles) at its base with the tax as credit, the cash out. The discount
-- (D) lowers the income and the cash. The detraction (0042) is the share of a purchase paid into
-- the supplier's detraction account, from the same fund: part of the purchase's cost. The
-- rounding concept takes the income's rules (a negative line swaps them); on an expense receipt
-- (by document type only) it lowers the other income. One table for both rule stores.
CREATE TEMPORARY TABLE tmp_demo_reglas_002 AS
SELECT x.*, k.n,
       IF(x.lado = 'E', ELT(k.n, x.cuenta, '401111', '101101'), ELT(k.n, '101101', x.cuenta, '401111')) AS id_cuenta,
       CASE x.lado WHEN 'I' THEN ELT(k.n, 'D', 'H', 'H') WHEN 'E' THEN ELT(k.n, 'D', 'D', 'H') ELSE ELT(k.n, 'H', 'D', 'D') END
         AS columna,
       IF(x.lado = 'E', ELT(k.n, IF(x.afecto, 'A', 'T'), 'I', 'T'), ELT(k.n, 'T', IF(x.afecto, 'A', 'T'), 'I')) AS valor,
       CONCAT(ELT(k.n, IF(x.lado = 'E', 'GASTO POR ', 'CAJA '), IF(x.lado = 'E', 'IGV ', 'INGRESO POR '),
                  IF(x.lado = 'E', 'CAJA ', 'IGV ')), x.texto) AS descripcion
  FROM (SELECT '0001' AS id_concepto, 'I' AS lado, '704103' AS cuenta, 0 AS afecto, 'INSCRIPCION' AS texto,
               0 AS solo_documento
        UNION ALL SELECT '0002', 'I', '704104', 0, 'PERMUTA', 0 UNION ALL SELECT '0003', 'I', '467101', 0, 'GARANTIA', 0
        UNION ALL SELECT '0004', 'I', '704101', 1, 'ALQUILER DE PUESTO', 0 UNION ALL SELECT '0005', 'I', '704102', 1, 'ENERGIA', 0
        UNION ALL SELECT '0006', 'I', '704102', 0, 'AGUA', 0 UNION ALL SELECT '0007', 'I', '704102', 1, 'ENERGIA ANTERIOR', 0
        UNION ALL SELECT '0008', 'I', '704104', 0, 'PENALIDAD', 0 UNION ALL SELECT '0009', 'I', '704103', 0, 'APORTACION', 0
        UNION ALL SELECT '0010', 'I', '704102', 1, 'LUZ FIJA', 0 UNION ALL SELECT '0011', 'I', '704102', 0, 'AGUA FIJA', 0
        UNION ALL SELECT '0012', 'I', '704101', 0, 'MANTENIMIENTO', 0 UNION ALL SELECT '0013', 'I', '704103', 0, 'ASIST. SOCIAL', 0
        UNION ALL SELECT '0014', 'I', '704101', 1, 'MESAS', 0 UNION ALL SELECT '0015', 'I', '704104', 1, 'CABLE', 0
        UNION ALL SELECT '0017', 'I', '704104', 0, 'MULTA ASAMBLEA', 0 UNION ALL SELECT '0023', 'E', '467101', 0, 'DEV. GARANTIA', 0
        UNION ALL SELECT '0025', 'E', '704103', 0, 'DEV. APORTES', 0 UNION ALL SELECT '0027', 'E', '441101', 0, 'RETIRO CTA.', 0
        UNION ALL SELECT '0028', 'I', '704104', 0, 'GASTOS ADM.', 0 UNION ALL SELECT '0029', 'I', '704103', 0, 'APORTE INICIAL', 0
        UNION ALL SELECT '0030', 'I', '704104', 1, 'T.GRASA 01', 0 UNION ALL SELECT '0031', 'I', '704104', 0, 'RECARGO', 0
        UNION ALL SELECT '0033', 'I', '704104', 1, 'T.GRASA 02', 0 UNION ALL SELECT '0035', 'I', '704104', 0, 'CUOTA FRACC.', 0
        UNION ALL SELECT '0036', 'E', '659101', 0, 'AUX. SALUD', 0 UNION ALL SELECT '0037', 'E', '659101', 0, 'AUX. CAPITAL', 0
        UNION ALL SELECT '0038', 'E', '659101', 0, 'AUX. FALLECIM.', 0 UNION ALL SELECT '0039', 'I', '704104', 0, 'REDONDEO', 0
        UNION ALL SELECT '0039', 'E', '704104', 0, 'REDONDEO', 1
        UNION ALL SELECT '0040', 'E', '142101', 0, 'DESEMBOLSO', 0 UNION ALL SELECT '0041', 'D', '704104', 0, 'DESCUENTO', 0
        UNION ALL SELECT '0042', 'E', '656101', 0, 'DETRACCION', 0 UNION ALL SELECT '0043', 'I', '704104', 1, 'PARQUEO', 0
        UNION ALL SELECT '0044', 'E', '656101', 1, 'UTILES', 0 UNION ALL SELECT '0045', 'E', '631101', 0, 'MOVILIDAD', 0
        UNION ALL SELECT '0047', 'I', '704104', 0, 'HUMO', 0 UNION ALL SELECT '0050', 'E', '142101', 0, 'DESEMB. AUX.', 0
        UNION ALL SELECT '0051', 'I', '142101', 0, 'RECUP. AUX.', 0) x
  JOIN (SELECT 1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3) k
    ON x.afecto = 1 OR k.n = IF(x.lado = 'E', 1, 2) OR k.n = IF(x.lado = 'E', 3, 1);
INSERT INTO ctb_config_conceptos (id_registro, desc_concepto, id_concepto, id_tipo_asiento, id_cuenta, columna,
                                  valor_asignar, id_user, fec_registro)
SELECT LPAD((SELECT COUNT(*) FROM ctb_config_conceptos) + ROW_NUMBER() OVER (ORDER BY id_concepto, n), 10, '0'),
       descripcion, id_concepto, '002', id_cuenta, columna, valor, 'US001', CURDATE() - INTERVAL 30 DAY
  FROM tmp_demo_reglas_002 WHERE solo_documento = 0;
UPDATE prg_tablas SET Valor_Indice = (SELECT COUNT(*) FROM ctb_config_conceptos) WHERE Id_Tabla = 'CTB06';

INSERT INTO ctb_cnfconceptos (id_registro, id_concepto, id_tasiento, id_doctrib, id_cuenta, columna, valor_asigna,
                              id_user_config, fechaconfig, iduser_actuliza, fecactualiza, horactualiza) VALUES
  -- Collection orders.
  ('0000000001', '0004', '001', 'XXX', '121201', 'D', 'T', 'US001', CURDATE() - INTERVAL 30 DAY, 'US001', CURDATE() - INTERVAL 30 DAY, '09:15'),
  ('0000000002', '0004', '001', 'XXX', '704101', 'H', 'A', 'US001', CURDATE() - INTERVAL 30 DAY, 'US001', CURDATE() - INTERVAL 30 DAY, '09:15'),
  ('0000000003', '0004', '001', 'XXX', '401111', 'H', 'I', 'US001', CURDATE() - INTERVAL 30 DAY, 'US001', CURDATE() - INTERVAL 30 DAY, '09:16'),
  ('0000000004', '0012', '001', 'XXX', '121201', 'D', 'T', 'US001', CURDATE() - INTERVAL 30 DAY, 'US001', CURDATE() - INTERVAL 30 DAY, '09:18'),
  ('0000000005', '0012', '001', 'XXX', '704101', 'H', 'T', 'US001', CURDATE() - INTERVAL 30 DAY, 'US001', CURDATE() - INTERVAL 30 DAY, '09:18');
-- The issued vouchers by document type, with the rules of entry type 002 above: what is received on
-- the invoice, the sales receipt and the income receipt, what is paid out on the expense receipt.
INSERT INTO ctb_cnfconceptos (id_registro, id_concepto, id_tasiento, id_doctrib, id_cuenta, columna, valor_asigna,
                              id_user_config, fechaconfig, iduser_actuliza, fecactualiza, horactualiza)
SELECT LPAD((SELECT COUNT(*) FROM ctb_cnfconceptos) + ROW_NUMBER() OVER (ORDER BY r.id_concepto, t.id_doctrib, r.n), 10, '0'),
       r.id_concepto, '002', t.id_doctrib, r.id_cuenta, r.columna, r.valor, 'US001', CURDATE() - INTERVAL 29 DAY, 'US001',
       CURDATE() - INTERVAL 29 DAY, '10:00'
  FROM tmp_demo_reglas_002 r
  JOIN (SELECT '001' AS id_doctrib, 0 AS egreso UNION ALL SELECT '002', 0 UNION ALL SELECT '004', 0 UNION ALL SELECT '005', 1) t
    ON t.egreso = (r.lado = 'E');
DROP TEMPORARY TABLE tmp_demo_reglas_002;
UPDATE prg_tablas SET Valor_Indice = (SELECT COUNT(*) FROM ctb_cnfconceptos) WHERE Id_Tabla = 'CTB10';

-- The concepts' own links (provision, cash movement, income recognition).
UPDATE cja_conceptos SET db_provic = '121201', hb_provic = '704101', db_movcja = '101101', hb_movcja = '121201',
                         db_reconoc = '121201', hb_reconoc = '704101'
 WHERE id_concepto IN ('0004', '0012');
UPDATE cja_conceptos SET db_provic = '121201', hb_provic = '704102', db_movcja = '101101', hb_movcja = '121201'
 WHERE id_concepto = '0005';

INSERT INTO ctb_confg_conceptos (id_concepto, db_provic_afecto, hb_provic_afecto, hb_provic_impuesto, db_caja_afecto,
                                 hb_caja_afecto, db_cta_banco, db_reconoc, hb_reconoc)
  VALUES ('0004', '121201', '704101', '401111', '101101', '121201', '104101', '121201', '704101');

INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0509', 'LE', 'Cuentas Contables Fijas de Conceptos', '', 'DO cuentas_fijas_concepto', 0);
