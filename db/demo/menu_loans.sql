-- Menu rows of loans and economic aid (loans/).
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M13',   'MN', 'Créditos y Auxilios', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1305', 'LE', 'Procesar Solicitudes de Auxilio (anteriores)', '', 'DO FORM frm_solicitudes_auxilio_antiguas', 0);
