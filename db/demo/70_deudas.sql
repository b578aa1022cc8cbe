-- Pending debts of members and tenants over several periods, for the debt and payment boards:
-- MARCELINO QUISPE TICONA (S0000002, B-01) owes maintenance, contribution and electricity of
-- April to June 2026 and an assembly fine; ELVIRA ROSA ROJAS PAREDES (S0000003, D-01) owes
-- June's water and table rental; RICARDO SALAZAR MENDOZA (tenant, B-02) owes rent and
-- electricity of May and June and a smoking fine without period. Identifiers and numbers are drawn.
INSERT IGNORE INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES
  ('202604', 'ABRIL - 2026', '2026-04-30'), ('202605', 'MAYO - 2026', '2026-05-31'),
  ('202606', 'JUNIO - 2026', '2026-06-30');
INSERT IGNORE INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ahorro, ingreso, egreso, estado,
                                  afecto_impuesto, afecto_recargo, exonerado) VALUES
  ('0047', 'SANCION POR FUMAR (HUMO) EN EL MERCADO', 'HUMO', 'M', 0, 1, 0, 1, 0, 0, 0);

DELIMITER $$
BEGIN NOT ATOMIC
  DECLARE v_orden, v_linea VARCHAR(20);
  DECLARE v_concepto VARCHAR(4);
  DECLARE v_monto DECIMAL(12,2);
  DECLARE v_periodo VARCHAR(6);
  DECLARE i, j INT DEFAULT 0;
  DECLARE n INT DEFAULT 9;
  WHILE i < n DO
    SET i = i + 1;
    CALL gen_nuevo_indice('CJA04', v_orden);
    CALL prg_genera_correlativo_recibo('001');
    INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                                ruc, id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
      SELECT v_orden, 'I', '001', 'R001', LPAD(LAST_INSERT_ID(), 8, '0'), d.fecha, p.id_persona, p.numdni, p.numruc,
             d.periodo, d.total, d.total, d.puesto, 'Orden de Cobro de demostración', '', '', LAST_DAY(d.fecha), 0
        FROM (SELECT 1 k, 'S0000002' persona, '00003' puesto, '202604' periodo, DATE '2026-04-03' fecha, 47.50 total
              UNION ALL SELECT 2, 'S0000002', '00003', '202605', DATE '2026-05-03', 51.20
              UNION ALL SELECT 3, 'S0000002', '00003', '202606', DATE '2026-06-03', 68.90
              UNION ALL SELECT 4, 'S0000003', '00007', '202606', DATE '2026-06-04', 42.00
              UNION ALL SELECT 5, '45879632', '00004', '202605', DATE '2026-05-05', 196.40
              UNION ALL SELECT 6, '45879632', '00004', '202606', DATE '2026-06-05', 203.10
              UNION ALL SELECT 7, '45879632', '00004', '202606', DATE '2026-06-20', 50.00
              UNION ALL SELECT 8, 'S0000002', '00003', '202606', DATE '2026-06-22', 30.00
              UNION ALL SELECT 9, 'S0000003', '00007', '202605', DATE '2026-05-04', 20.00) d
        JOIN gen_personas p ON p.id_persona = d.persona
       WHERE d.k = i;
    -- The lines of order i, one drawn identifier each; the smoking fine (order 7) has no period.
    SET j = 0;
    WHILE j < 3 DO
      SET j = j + 1, v_concepto = NULL;
      SELECT l.concepto, l.monto, l.periodo INTO v_concepto, v_monto, v_periodo
        FROM (SELECT 1 k, 1 n, '0012' concepto, 20.00 monto, '202604' periodo UNION ALL SELECT 1, 2, '0009', 15.00, '202604'
              UNION ALL SELECT 1, 3, '0005', 12.50, '202604'
              UNION ALL SELECT 2, 1, '0012', 20.00, '202605' UNION ALL SELECT 2, 2, '0009', 15.00, '202605'
              UNION ALL SELECT 2, 3, '0005', 16.20, '202605'
              UNION ALL SELECT 3, 1, '0012', 20.00, '202606' UNION ALL SELECT 3, 2, '0009', 15.00, '202606'
              UNION ALL SELECT 3, 3, '0010', 33.90, '202606'
              UNION ALL SELECT 4, 1, '0006', 18.00, '202606' UNION ALL SELECT 4, 2, '0014', 24.00, '202606'
              UNION ALL SELECT 5, 1, '0004', 180.00, '202605' UNION ALL SELECT 5, 2, '0005', 16.40, '202605'
              UNION ALL SELECT 6, 1, '0004', 180.00, '202606' UNION ALL SELECT 6, 2, '0005', 23.10, '202606'
              UNION ALL SELECT 7, 1, '0047', 50.00, ''
              UNION ALL SELECT 8, 1, '0017', 30.00, '202606'
              UNION ALL SELECT 9, 1, '0013', 20.00, '202605') l
       WHERE l.k = i AND l.n = j;
      IF v_concepto IS NOT NULL THEN
        CALL gen_nuevo_indice('CJA05', v_linea);
        INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite, fecha)
          SELECT v_linea, v_orden, v_concepto, v_monto, v_monto, v_periodo, 'US002', c.fecemision
            FROM cja_recibo_cab c WHERE c.id_registro = v_orden;
      END IF;
    END WHILE;
  END WHILE;
END $$
DELIMITER ;
