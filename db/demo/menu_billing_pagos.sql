-- Menu row of billing: taking cash for a person's collection orders.
INSERT IGNORE INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M07',   'MN', 'Cobranzas', '', '', 0);
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0735', 'LE', 'Control de Pagos de Recibos Generados', '', 'DO FORM frm_personas_deudas', 0);
