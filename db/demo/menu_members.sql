-- Menu rows of the general registers: the four catalogues and the stall register.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M03',   'MN', 'Registros Generales', '', '', 0),
  ('M0301', 'LE', 'Categorías de Puestos', '', 'DO FORM frm_categoria_listado', 0),
  ('M0302', 'LE', 'Estados de Paredes', '', 'DO FORM frm_estpared_listado', 0),
  ('M0303', 'LE', 'Tipos de Pisos', '', 'DO FORM frm_estpiso_listado', 0),
  ('M0304', 'LE', 'Motivos de Altas y Bajas', '', 'DO FORM frm_motalbj_listado', 0),
  ('M0305', 'LE', 'Listado de Puestos', 'puestos.ico', 'DO FORM frm_puestos_listado', 0),
  ('M0306', 'LE', 'Catálogo de Puestos', 'puestos.ico', 'DO FORM frm_datos_pueto', 0),
  ('M0307', 'LE', 'Control de Puestos - Socios', 'puestos.ico', 'DO FORM control_asignacion_puestos', 0),
  ('M0308', 'LE', 'Asignación de Puesto - Socio', 'puestos.ico', 'DO FORM frm_asigpuesto', 0);
