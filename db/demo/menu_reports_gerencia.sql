-- Menu rows of the management exports (reports/): the income of a concept by stall and period and
-- the yearly service statistics.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M08',   'MN', 'Informes', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0801', 'LE', 'Emisión, Cobro y Saldo de Conceptos por Periodo', '', 'DO FORM frm_reporte_ingresos_x_conceptos', 0),
  ('M0802', 'LE', 'Estadística Anual de Servicios', '', 'DO FORM frm_gerencia_servicios', 0);
