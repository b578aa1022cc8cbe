-- Menu rows of the financial statements (books/), and the demonstration's title accounts on the
-- configurable balance sheet's lines, with identifiers drawn from CTB08 as the screen draws them.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M15',   'MN', 'Libros Contables', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1580',   'SM', 'Estados Financieros', '', '', 0),
  ('M158001', 'LE', 'Estado de Pérdidas y Ganancias por Año', '', 'DO FORM frm_ctb_estado_per_gan', 0),
  ('M158002', 'LE', 'Estado de Pérdidas y Ganancias por Mes', '', 'DO FORM frm_ctb_estado_per_gan_mensual', 0),
  ('M158003', 'LE', 'Balance General por Periodos', '', 'DO FORM frm_ctb_balance_general', 0),
  ('M158004', 'LE', 'Configuración del Balance General', '', 'DO FORM frm_configbgen', 0),
  ('M158005', 'LE', 'Generación de Balance General', '', 'DO FORM frm_bgen_generar', 0),
  ('M158006', 'LE', 'Estado de Cambios en el Patrimonio', '', 'DO FORM frm_cmabios_patrimonio', 0),
  ('M158007', 'LE', 'Flujo de Efectivo', '', 'DO FORM frm_flujo_efectivo', 0),
  ('M158008', 'LE', 'Resumen de Asientos', '', 'DO FORM frm_resumen_asientos_x_periodo', 0);

DELIMITER $$
BEGIN NOT ATOMIC
  DECLARE v_ultimo BIGINT;
  DECLARE v_prefijo VARCHAR(5);
  DECLARE v_ancho INT;
  CALL gen_nuevos_indices('CTB08', 21, v_ultimo, v_prefijo, v_ancho);
  INSERT INTO ctb_bgen_config (id_registro, id_linea, id_cuenta)
  SELECT gen_formato_indice(v_prefijo, v_ancho, v_ultimo - 21 + a.n), a.id_linea, a.id_cuenta
    FROM (SELECT 1 AS n, '01' AS id_linea, '10' AS id_cuenta
          UNION ALL SELECT 2, '02', '12' UNION ALL SELECT 3, '02', '13' UNION ALL SELECT 4, '03', '14'
          UNION ALL SELECT 5, '03', '16' UNION ALL SELECT 6, '04', '20' UNION ALL SELECT 7, '05', '18'
          UNION ALL SELECT 8, '06', '30' UNION ALL SELECT 9, '07', '33' UNION ALL SELECT 10, '08', '39'
          UNION ALL SELECT 11, '09', '34' UNION ALL SELECT 12, '10', '40' UNION ALL SELECT 13, '11', '41'
          UNION ALL SELECT 14, '12', '42' UNION ALL SELECT 15, '13', '46' UNION ALL SELECT 16, '14', '45'
          UNION ALL SELECT 17, '15', '48' UNION ALL SELECT 18, '15', '49' UNION ALL SELECT 19, '16', '50'
          UNION ALL SELECT 20, '17', '58' UNION ALL SELECT 21, '18', '59') a;
END $$
DELIMITER ;
