-- Menu rows of the report dispatcher's five lists and the small print screens (reports/).
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M08',   'MN', 'Reportes', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0820', 'LE', 'Deuda Acumulada por Persona', '', 'DO prgreportes WITH "DXP"', 0),
  ('M0821', 'LE', 'Deuda Acumulada por Concepto', '', 'DO prgreportes WITH "DXC"', 0),
  ('M0822', 'LE', 'Contratos Vigentes', '', 'DO prgreportes WITH "CCT"', 0),
  ('M0823', 'LE', 'Historial de Contratos por Persona', '', 'DO prgreportes WITH "CHC"', 0),
  ('M0824', 'LE', 'Padrón de Puestos (Excel)', '', 'DO prgreportes WITH "PPT"', 0),
  ('M0825', 'LE', 'Asignación de Puestos Socio - Arrendatario', '', 'DO FORM frm_rpt_socio_puesto', 0),
  ('M0826', 'LE', 'Recibos Emitidos por Persona', '', 'DO FORM frm_rpt_cuentas_persona', 0),
  ('M0827', 'LE', 'Reporte de Asistencia del Personal', '', 'DO FORM frm_repasistencia', 0);
