-- Menu rows of administration.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M04',   'MN', 'Administración', '', '', 0),
  ('M0401', 'LE', 'Parámetros por Grupo', '', 'DO FORM frm_set_paramtros', 0),
  ('M0402', 'LE', 'Mensajes', '', 'DO FORM lista_mensajes', 0);

-- The cashier reads and sends messages.
INSERT INTO seg_menu_permiso (id_usuario, id_menu) VALUES ('US002', 'M0402');
