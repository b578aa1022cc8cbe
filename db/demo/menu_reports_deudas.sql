-- Menu rows of the debt and payment boards (reports/).
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M08',   'MN', 'Informes', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0811', 'LE', 'Cuadro de Pagos Pendientes', '', 'DO FORM cdr_pendiente_pago', 0),
  ('M0812', 'LE', 'Cuadro de Pendientes de Pago por Socio', '', 'DO FORM cdr_socio_periodo', 0),
  ('M0813', 'LE', 'Deudas a Periodo', '', 'DO FORM frm_hist_deudas', 0),
  ('M0814', 'LE', 'Analitico de Deudas', '', 'DO FORM frm_analitico_deudas', 0),
  ('M0815', 'LE', 'Reportes de Deudas al Periodo', '', 'DO FORM frm_rptdeudas_al_periodo', 0),
  ('M0816', 'LE', 'Deudas por Concepto', '', 'DO FORM frm_deudas_conceptos', 0),
  ('M0817', 'LE', 'Deudas Pendientes por Persona', '', 'DO FORM frm_rptdeudas', 0);
