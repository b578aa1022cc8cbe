-- Manual journal lines of the demonstration: the opening balances of 2024 as the workbook load
-- leaves them ("I" in 202401) and one manual entry of last month ("IM"), numbered from CTB04;
-- menu rows of the manual-entry screens.
INSERT IGNORE INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES ('202401', 'ENERO - 2024', '2024-01-31');

DELIMITER $$
BEGIN NOT ATOMIC
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  DECLARE v_mes DATE DEFAULT LAST_DAY(CURDATE() - INTERVAL 1 MONTH);
  CALL gen_nuevos_indices('CTB04', 6, v_ultimo, v_prefijo, v_ancho);
  INSERT INTO ctb_asientos (id_registro, id_periodo, id_cuenta, debe, haber, tipo_documento, id_regasiento, estado,
                            fec_asiento, fec_registro, user_registra, tipo, torigen, id_cabecera, id_detalle)
  SELECT gen_formato_indice('', 10, v_ultimo - 6 + l.n), IF(l.tipo_documento = 'I', '202401', DATE_FORMAT(l.fecha, '%Y%m')),
         l.id_cuenta, l.debe, l.haber, l.tipo_documento, 'XXXXXXXXXX', 1, l.fecha, CURDATE(), 'US001', 'M', 'X',
         'XXXXXXXXXX', 'XXXXXXXXXX'
    FROM (SELECT 1 AS n, '101101' AS id_cuenta, 2500.00 AS debe, 0.00 AS haber, 'I' AS tipo_documento, DATE('2024-01-01') AS fecha
          UNION ALL SELECT 2, '104101', 18450.75, 0.00, 'I', DATE('2024-01-01')
          UNION ALL SELECT 3, '121201', 6320.00, 0.00, 'I', DATE('2024-01-01')
          UNION ALL SELECT 4, '421201', 0.00, 1180.00, 'I', DATE('2024-01-01')
          UNION ALL SELECT 5, '104101', 350.00, 0.00, 'IM', v_mes
          UNION ALL SELECT 6, '101101', 0.00, 350.00, 'IM', v_mes) l;
END $$
DELIMITER ;

INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0540', 'LE', '\\-', '', '', 0),
  ('M0541', 'LE', 'Registro de Asiento Manual', '', 'DO FORM frm_asiento_manual WITH "AM"', 0),
  ('M0542', 'LE', 'Registro de Saldos Iniciales', '', 'DO FORM frm_asiento_manual WITH "SI"', 0),
  ('M0543', 'LE', 'Cargar Saldos Iniciales desde Excel', '', 'DO FORM frm_cargar_saldo_iniciales_excel', 0),
  ('M0544', 'LE', 'Periodos Contabilizados y Tipos de Asiento', '', 'DO FORM ctb_asiento_manual', 0);
