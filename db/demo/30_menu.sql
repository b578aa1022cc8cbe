-- Menu rows of the program's own screens; every subsystem adds its rows in its own file here.
-- Ids grow by two characters per level; M0199 is the fixed last button of the quick-access bar.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M01',   'MN', 'Sistema', '', '', 0),
  ('M0101', 'LE', 'Cambiar Clave de Acceso', 'clave.ico', 'DO FORM frm_cambia_clave_usuario', 1),
  ('M0102', 'LE', 'Nueva Conexión', 'conexion.ico', 'DO FORM frm_conexiones_datos WITH "N"', 2),
  ('M0103', 'LE', 'Ventana de Inicio', 'Sistema.ico', 'DO FORM frm_iniciar', 3),
  ('M0104', 'LE', '\\-', '', '', 0),
  ('M0105', 'LE', 'Acerca de Zentavo', 'acerca.ico', 'DO FORM frm_acerca', 4),
  ('M0106', 'LE', 'Pantalla Principal', 'Sistema.ico', 'DO FORM frm_principal', 6),
  ('M0199', 'LE', 'Salir del Sistema', 'salir.ico', 'DO salir', 5);

-- The cashier's rights (a super user needs none).
INSERT INTO seg_menu_permiso (id_usuario, id_menu) VALUES
  ('US002', 'M0101'), ('US002', 'M0105'), ('US002', 'M0199');

-- Quick-access rows.
INSERT INTO prg_user_opcion_barra (id_usuario, id_menu) VALUES
  ('US001', 'M0101'), ('US001', 'M0102'), ('US001', 'M0105'), ('US001', 'M0199'),
  ('US002', 'M0101'), ('US002', 'M0105'), ('US002', 'M0199');
