-- Menu rows of the management exports (reports/): the income of a concept by stall and period and
-- the yearly service statistics, the list of issued documents and the amounts issued per person.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M08',   'MN', 'Informes', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0801', 'LE', 'Emisión, Cobro y Saldo de Conceptos por Periodo', '', 'DO FORM frm_reporte_ingresos_x_conceptos', 0),
  ('M0802', 'LE', 'Estadística Anual de Servicios', '', 'DO FORM frm_gerencia_servicios', 0),
  ('M0803', 'LE', 'Lista de Documentos Emitidos', '', 'DO FORM frm_lista_doc_emitidos', 0),
  ('M0804', 'LE', 'Montos Emitidos por Persona', '', 'DO FORM frm_reporte_emitidos', 0);
