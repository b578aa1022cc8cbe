-- Menu rows of the member roll and the summons list (their builders are in reports/).
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M03',   'MN', 'Registros Generales', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0340', 'LE', 'Padrón de Socios', '', 'DO FORM frm_padron_socios', 0),
  ('M0341', 'LE', 'Listado para Cargo de Citaciones', '', 'DO FORM frm_generar_citacion', 0);
