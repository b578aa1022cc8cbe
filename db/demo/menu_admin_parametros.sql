-- Menu rows of the parameter editors (under Administración).
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M04',   'MN', 'Administración', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0420', 'LE', 'Parámetros del Sistema', '', 'DO FORM frm_parametros_sistema', 0),
  ('M0421', 'LE', 'Configuración de Parámetros (Anterior)', '', 'DO FORM frm_parametros', 0),
  ('M0422', 'LE', 'Datos Generales de la Cooperativa', '', 'DO FORM frm_pargenerales', 0),
  ('M0423', 'LE', 'Cargos y Nombramientos', '', 'DO FORM frm_parcargos', 0),
  ('M0424', 'LE', 'Conceptos de Cargos Automáticos', '', 'DO FORM frm_parconcepauto', 0);
