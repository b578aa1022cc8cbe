-- Menu rows of the rental contracts (contracts/).
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M12',   'MN', 'Contratos', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M1201', 'LE', 'Generación de Contrato de Alquiler', '', 'DO FORM frm_contrato_nuevo', 0);
