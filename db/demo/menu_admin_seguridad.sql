-- Menu rows of the user administration (under Administración), and a few past sessions of the
-- demonstration users for the session lists.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M04',   'MN', 'Administración', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0450',   'SM', 'Usuarios y Seguridad', '', '', 0),
  ('M045001', 'LE', 'Panel de Seguridad', '', 'DO FORM frm_panel_seguiridad', 0),
  ('M045002', 'LE', 'Listado de Usuarios', '', 'DO FORM frm_usuarios_listado', 0),
  ('M045003', 'LE', 'Barra de Acceso Rápido', '', 'DO FORM frm_opciones_brapida', 0);

-- The cashier sets up their own bar.
INSERT INTO seg_menu_permiso (id_usuario, id_menu) VALUES ('US002', 'M045003');

INSERT INTO seg_sesiones (id_sesion, id_user, fec_inicio, hor_inicio, fec_cierre, hor_cierre, id_equipo, estado) VALUES
  ('0000000001', 'US001', CURDATE() - INTERVAL 2 DAY, '08:02', CURDATE() - INTERVAL 2 DAY, '17:45', 'CAJA01', 0),
  ('0000000002', 'US002', CURDATE() - INTERVAL 1 DAY, '07:58', CURDATE() - INTERVAL 1 DAY, '16:30', 'CAJA02', 0),
  ('0000000003', 'US002', CURDATE(), '08:10', '1900-01-01', '', 'CAJA02', 1);
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 3) WHERE Id_Tabla = 'SEG02';
