-- Menu rows of the person histories and the management comparisons (reports/). The period-income
-- gathering (frm_ingresos_egresos_x_periodo) shows nothing and has no row.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M08',   'MN', 'Reportes', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0860', 'LE', 'Cuadro Comparativo Recibos Persona', '', 'DO FORM frm_resumenpersona', 0),
  ('M0861', 'LE', 'Control de Pagos por Persona', '', 'DO FORM frm_resumenpersona2', 0),
  ('M0862', 'LE', 'Comparativo de Ingresos y Egresos', '', 'DO FORM frm_compara', 0),
  ('M0863', 'LE', 'Analitico de Movimientos de Caja', '', 'DO FORM frm_analitico_movimientos', 0),
  ('M0864', 'LE', 'Reporte de Conceptos por Periodo', '', 'DO FORM frm_ctb_proviciones', 0);
