-- Menu rows of the cash desk's look back at closings and at a fund's movements.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0908', 'LE', 'Consulta de Cierres', '', 'DO FORM frm_cierres_caja', 0),
  ('M0909', 'LE', 'Consulta de Cierres por Fondo', '', 'DO FORM frm_consulta_cierres', 0),
  ('M0910', 'LE', 'Reporte de Movimientos de Caja', '', 'DO FORM frm_gencaja', 0),
  ('M0911', 'LE', 'Cierre de Caja por Periodo', '', 'DO FORM frm_cierres_x_periodo', 0),
  ('M0912', 'LE', 'Consulta de Movimientos', '', 'DO FORM frm_reporte_movimientos', 0);
INSERT INTO seg_menu_permiso (id_usuario, id_menu) VALUES
  ('US002', 'M0908'), ('US002', 'M0909'), ('US002', 'M0910'), ('US002', 'M0911'),
  ('US002', 'M0912');
